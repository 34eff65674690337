// End-to-end: the option pairs of the command line, run against the built tool
// over the bundled sample tree.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::runPassbake;

namespace {

const QByteArray kUsage = "usage: passbake --shaders-dir <path> --out <path>\n";

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void options_data();
    void options();
};

// Arguments use @DIR@ for the sample tree and @OUT@ / @OUT2@ for two output
// paths in a fresh directory; writtenOutput names which of them gets the header,
// and notices how many retired-preset notices standard output holds.
void CommandLineTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<QString>("writtenOutput");
    QTest::addColumn<int>("notices");

    const QString none;
    const QString out = QStringLiteral("@OUT@");
    const QString out2 = QStringLiteral("@OUT2@");

    QTest::newRow("no arguments") << QStringList{} << 1 << kUsage << none << 0;
    QTest::newRow("only shaders dir") << QStringList{"--shaders-dir", "@DIR@"} << 1 << kUsage << none << 0;
    QTest::newRow("only out") << QStringList{"--out", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("both, shaders first")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out << 9;
    QTest::newRow("both, out first")
        << QStringList{"--out", "@OUT@", "--shaders-dir", "@DIR@"} << 0 << QByteArray() << out << 9;
    QTest::newRow("unknown pair skipped")
        << QStringList{"--verbose", "yes", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out << 9;
    QTest::newRow("stray word swallows its neighbour")
        << QStringList{"stray", "--out", "@OUT@", "--shaders-dir", "@DIR@"} << 1 << kUsage << none << 0;
    QTest::newRow("option as last argument is never read")
        << QStringList{"--shaders-dir", "@DIR@", "--out"} << 1 << kUsage << none << 0;
    QTest::newRow("trailing option after both pairs")
        << QStringList{"--out", "@OUT@", "--shaders-dir", "@DIR@", "--out"} << 0 << QByteArray() << out << 9;
    QTest::newRow("repeated option, last wins")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--out", "@OUT2@"} << 0 << QByteArray() << out2 << 9;
    QTest::newRow("equals form is no option")
        << QStringList{"--shaders-dir=@DIR@", "--out=@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("equals form beside a real pair")
        << QStringList{"--shaders-dir", "@DIR@", "--out=@OUT@", "x"} << 1 << kUsage << none << 0;
    QTest::newRow("capitals are no option")
        << QStringList{"--Shaders-Dir", "@DIR@", "--out", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("OUT in capitals")
        << QStringList{"--shaders-dir", "@DIR@", "--OUT", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("empty out") << QStringList{"--shaders-dir", "@DIR@", "--out", ""} << 1 << kUsage << none << 0;
    QTest::newRow("empty shaders dir") << QStringList{"--shaders-dir", "", "--out", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("empty value after a good one")
        << QStringList{"--out", "@OUT@", "--shaders-dir", "@DIR@", "--out", ""} << 1 << kUsage << none << 0;
    QTest::newRow("quiet before the pairs")
        << QStringList{"--quiet", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out << 0;
    QTest::newRow("quiet as the last argument")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--quiet"} << 0 << QByteArray() << out << 0;
    QTest::newRow("quiet between the pairs")
        << QStringList{"--out", "@OUT@", "--quiet", "--shaders-dir", "@DIR@"} << 0 << QByteArray() << out << 0;
    QTest::newRow("quiet as a value is that value")
        << QStringList{"--verbose", "--quiet", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out
        << 9;
    QTest::newRow("quiet in capitals is no option")
        << QStringList{"--QUIET", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("quiet keeps the usage line") << QStringList{"--quiet", "--out", "@OUT@"} << 1 << kUsage << none << 0;
}

void CommandLineTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, standardError);
    QFETCH(QString, writtenOutput);
    QFETCH(int, notices);

    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    const QString outPath = outDir.filePath(QStringLiteral("first.h"));
    const QString out2Path = outDir.filePath(QStringLiteral("second.h"));
    for (QString &argument : arguments) {
        argument.replace(QStringLiteral("@DIR@"), testsupport::sampleShadersDir());
        argument.replace(QStringLiteral("@OUT2@"), out2Path);
        argument.replace(QStringLiteral("@OUT@"), outPath);
    }

    const testsupport::RunResult result = runPassbake(arguments);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.standardError, standardError);
    QCOMPARE(result.standardOutput, testsupport::retiredNotices(notices));

    const QStringList leftInDir = QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden);
    if (writtenOutput.isEmpty()) {
        QCOMPARE(leftInDir, QStringList());
        return;
    }
    const QString expectedName = writtenOutput == QLatin1String("@OUT@") ? QStringLiteral("first.h")
                                                                         : QStringLiteral("second.h");
    QCOMPARE(leftInDir, QStringList{expectedName});
    const QByteArray golden = readFile(QStringLiteral(PASSBAKE_SOURCE_DIR "/tests/golden/RenderGraphManifest.h"));
    QVERIFY(!golden.isEmpty());
    QCOMPARE(readFile(outDir.filePath(expectedName)), golden);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
