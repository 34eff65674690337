// End-to-end: the option pairs of the command line, --help and --version, run
// against the built tool over the bundled sample tree; every option the tool
// knows listed by --help and the man page the build made from the manual.
#include "CommandLine.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::runPassbake;

namespace {

const QByteArray kUsage = "usage: passbake --shaders-dir <path> --out <path>\n";
// Empty when the build made none (a Windows target without the converter).
const QString kManPage = QStringLiteral(PASSBAKE_MAN_PAGE);

QStringList argumentsIn(QStringList arguments, const QString &outPath, const QString &out2Path)
{
    for (QString &argument : arguments) {
        argument.replace(QStringLiteral("@DIR@"), testsupport::sampleShadersDir());
        argument.replace(QStringLiteral("@OUT2@"), out2Path);
        argument.replace(QStringLiteral("@OUT@"), outPath);
    }
    return arguments;
}

// The option names on the lines of --help that list one, "  -h, --help  ...".
QSet<QString> optionsListedByHelp(const QByteArray &help)
{
    QSet<QString> names;
    for (const QString &line : QString::fromUtf8(help).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("  -")))
            continue;
        const QString synopsis = line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}"))).first();
        for (QString word : synopsis.split(QLatin1Char(' '))) {
            if (word.startsWith(QLatin1Char('-')))
                names.insert(word.remove(QLatin1Char(',')));
        }
    }
    return names;
}

// The option names in the tags of the man page's OPTIONS section: the line
// after each .TP, without its font changes (\fB, \fC, \fR, ...), where roff
// may write a hyphen as \-.
QSet<QString> optionsListedByManPage(const QByteArray &page)
{
    static const QRegularExpression fontChange(QStringLiteral("\\\\f."));
    QSet<QString> names;
    bool inOptions = false;
    bool tagLine = false;
    for (const QString &line : QString::fromUtf8(page).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")))
            inOptions = line == QLatin1String(".SH OPTIONS");
        if (inOptions && tagLine) {
            QString tag = line;
            tag.remove(fontChange).replace(QLatin1String("\\-"), QLatin1String("-"));
            for (QString word : tag.split(QLatin1Char(' '))) {
                if (word.startsWith(QLatin1Char('-')))
                    names.insert(word.remove(QLatin1Char(',')));
            }
        }
        tagLine = line == QLatin1String(".TP");
    }
    return names;
}

QStringList knownOptionNames()
{
    QStringList names;
    for (const passbake::CommandLineOption &option : passbake::commandLineOptions()) {
        names.append(QLatin1String(option.name));
        if (option.shortName)
            names.append(QLatin1String(option.shortName));
    }
    return names;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void standalone_data();
    void standalone();
    void documented_data();
    void documented();
    void documentedOptionsAreKnown_data();
    void documentedOptionsAreKnown();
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
    QTest::newRow("help in capitals is no option")
        << QStringList{"--HELP", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out << 9;
    QTest::newRow("help with a value joined is no option")
        << QStringList{"--help=1", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out << 9;
    QTest::newRow("single-dash version is no option")
        << QStringList{"-version", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out << 9;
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

    const testsupport::RunResult result = runPassbake(argumentsIn(arguments, outPath, out2Path));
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
    const QByteArray golden = testsupport::goldenHeader();
    QVERIFY(!golden.isEmpty());
    QCOMPARE(readFile(outDir.filePath(expectedName)), golden);
}

// --help, -h and --version print to standard output and succeed wherever they
// stand, whatever else the command line holds, and nothing is written.
// standardOutput names the golden text expected.
void CommandLineTest::standalone_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("standardOutput");

    const QString help = QStringLiteral("help");
    const QString version = QStringLiteral("version");
    QTest::newRow("--help alone") << QStringList{"--help"} << help;
    QTest::newRow("-h alone") << QStringList{"-h"} << help;
    QTest::newRow("--version alone") << QStringList{"--version"} << version;
    QTest::newRow("--help after both pairs")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--help"} << help;
    QTest::newRow("--help in a value's place") << QStringList{"--shaders-dir", "@DIR@", "--out", "--help"} << help;
    QTest::newRow("-h after a stray word") << QStringList{"stray", "-h"} << help;
    QTest::newRow("--version before both pairs")
        << QStringList{"--version", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << version;
    QTest::newRow("--version with a missing shaders dir")
        << QStringList{"--shaders-dir", "@OUT2@", "--out", "@OUT@", "--version"} << version;
    QTest::newRow("--help with an unknown diagnostics format")
        << QStringList{"--diagnostics", "msvc", "--help"} << help;
    QTest::newRow("--version first decides") << QStringList{"--version", "--help"} << version;
    QTest::newRow("-h first decides") << QStringList{"-h", "--version"} << help;
}

void CommandLineTest::standalone()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, standardOutput);

    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    const QString outPath = outDir.filePath(QStringLiteral("first.h"));
    const QString out2Path = outDir.filePath(QStringLiteral("second.h"));
    const QByteArray expected = standardOutput == QLatin1String("version")
        ? QByteArray("passbake " PASSBAKE_VERSION "\n")
        : readFile(QStringLiteral(PASSBAKE_SOURCE_DIR "/tests/golden/help.txt"));
    QVERIFY(!expected.isEmpty());

    const testsupport::RunResult result = runPassbake(argumentsIn(arguments, outPath, out2Path));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.standardOutput, expected);
    QCOMPARE(QDir(outDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// One row per spelling of every option the tool knows.
void CommandLineTest::documented_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : knownOptionNames())
        QTest::newRow(qPrintable(name)) << name;
}

void CommandLineTest::documented()
{
    QFETCH(QString, name);

    const testsupport::RunResult help = runPassbake({QStringLiteral("--help")});
    QVERIFY(help.finished);
    QVERIFY2(optionsListedByHelp(help.standardOutput).contains(name), "not listed by --help");
    if (kManPage.isEmpty())
        QSKIP("the build made no man page");
    const QByteArray page = readFile(kManPage);
    QVERIFY(!page.isEmpty());
    QVERIFY2(optionsListedByManPage(page).contains(name), "not listed in the man page's OPTIONS");
}

// A listed option the tool does not know is a stale or misspelt one.
void CommandLineTest::documentedOptionsAreKnown_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("--help") << QStringLiteral("help");
    QTest::newRow("man page") << QStringLiteral("man page");
}

void CommandLineTest::documentedOptionsAreKnown()
{
    QFETCH(QString, source);

    QSet<QString> listed;
    if (source == QLatin1String("help")) {
        const testsupport::RunResult help = runPassbake({QStringLiteral("--help")});
        QVERIFY(help.finished);
        listed = optionsListedByHelp(help.standardOutput);
    } else {
        if (kManPage.isEmpty())
            QSKIP("the build made no man page");
        listed = optionsListedByManPage(readFile(kManPage));
    }
    QVERIFY(!listed.isEmpty());
    const QStringList known = knownOptionNames();
    for (const QString &name : listed)
        QVERIFY2(known.contains(name), qPrintable(name + QStringLiteral(" is not an option of the tool")));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
