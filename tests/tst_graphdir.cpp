// End-to-end: --graph-dir over the sample tree writes one picture per preset
// that Graphviz accepts, the same bytes every run, and a failed run leaves the
// directory as it was.
#include "FirstPartyPresets.h"
#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::runPassbake;

namespace {

QStringList entriesOf(const QString &dirPath)
{
    return QDir(dirPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList catalogueDotFiles()
{
    QStringList names;
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets)
        names.append(QString::fromLatin1(preset.name) + QStringLiteral(".dot"));
    names.sort();
    return names;
}

testsupport::RunResult runWithGraphDir(const QString &shadersDir, const QString &outPath, const QString &graphDir)
{
    return runPassbake({QStringLiteral("--shaders-dir"), shadersDir, QStringLiteral("--out"), outPath,
                        QStringLiteral("--graph-dir"), graphDir});
}

} // namespace

class GraphDirTest : public QObject {
    Q_OBJECT

private slots:
    void sampleTreeGraphsAreStable();
    void sampleTreeGraphsRenderWithDot();
    void failedRunWritesNoGraph_data();
    void failedRunWritesNoGraph();
};

void GraphDirTest::sampleTreeGraphsAreStable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString firstDir = dir.filePath(QStringLiteral("first/graphs"));
    const QString secondDir = dir.filePath(QStringLiteral("second"));
    for (const QString &graphDir : {firstDir, secondDir}) {
        const testsupport::RunResult result = runWithGraphDir(
            testsupport::sampleShadersDir(), dir.filePath(QStringLiteral("RenderGraphManifest.h")), graphDir);
        QVERIFY(result.finished);
        QCOMPARE(result.standardError, QByteArray());
        QCOMPARE(result.exitCode, 0);
    }

    const QStringList expected = catalogueDotFiles();
    QCOMPARE(expected.size(), 13);
    QCOMPARE(entriesOf(firstDir), expected);
    QCOMPARE(entriesOf(secondDir), expected);
    for (const QString &name : expected) {
        const QByteArray bytes = readFile(firstDir + QLatin1Char('/') + name);
        QVERIFY2(bytes.startsWith("digraph \"" + name.chopped(4).toLatin1() + "\" {\n"), qPrintable(name));
        QVERIFY2(bytes.contains("final pass"), qPrintable(name));
        QCOMPARE(readFile(secondDir + QLatin1Char('/') + name), bytes);
    }
}

void GraphDirTest::sampleTreeGraphsRenderWithDot()
{
    const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (dot.isEmpty())
        QSKIP("Graphviz's dot is not installed (scripts/test.sh installs it)");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString graphDir = dir.filePath(QStringLiteral("graphs"));
    const testsupport::RunResult result = runWithGraphDir(
        testsupport::sampleShadersDir(), dir.filePath(QStringLiteral("RenderGraphManifest.h")), graphDir);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);

    const QStringList names = entriesOf(graphDir);
    QCOMPARE(names, catalogueDotFiles());
    for (const QString &name : names) {
        QProcess process;
        process.start(dot, {QStringLiteral("-Tsvg"), QStringLiteral("-o"), QProcess::nullDevice(),
                            graphDir + QLatin1Char('/') + name});
        QVERIFY2(process.waitForFinished(60000), qPrintable(name));
        // Graphviz reports syntax errors and bad attributes as warnings with status 0.
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
}

void GraphDirTest::failedRunWritesNoGraph_data()
{
    QTest::addColumn<bool>("breakPreset");
    QTest::addColumn<QByteArray>("standardError");

    // gba-lcd comes after the six CRT presets, whose pictures were complete by then.
    QTest::newRow("a preset fails")
        << true
        << QByteArray("passbake: preset 'gba-lcd' pass 0 ('gba-color') has no shaders/vulkan/components source\n");
    QTest::newRow("the header cannot be written") << false << QByteArray();
}

void GraphDirTest::failedRunWritesNoGraph()
{
    QFETCH(bool, breakPreset);
    QFETCH(QByteArray, standardError);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shadersDir = dir.filePath(QStringLiteral("shaders"));
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), shadersDir));
    if (breakPreset)
        QVERIFY(QFile::remove(shadersDir + QStringLiteral("/vulkan/components/gba-color.slang")));
    const QString outPath = breakPreset ? dir.filePath(QStringLiteral("RenderGraphManifest.h"))
                                        : dir.filePath(QStringLiteral("missing/RenderGraphManifest.h"));
    if (!breakPreset)
        standardError = "passbake: failed to open '" + outPath.toLocal8Bit() + "' for writing\n";

    const QString graphDir = dir.filePath(QStringLiteral("graphs"));
    const QByteArray oldPicture = "digraph \"crt-pvm\" { old }\n";
    QVERIFY(testsupport::writeFile(graphDir + QStringLiteral("/crt-pvm.dot"), oldPicture));

    const testsupport::RunResult result = runWithGraphDir(shadersDir, outPath, graphDir);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.standardError, standardError);
    QCOMPARE(entriesOf(graphDir), QStringList{QStringLiteral("crt-pvm.dot")});
    QCOMPARE(readFile(graphDir + QStringLiteral("/crt-pvm.dot")), oldPicture);
}

QTEST_GUILESS_MAIN(GraphDirTest)
#include "tst_graphdir.moc"
