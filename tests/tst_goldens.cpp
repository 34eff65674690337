// End-to-end: a run over the bundled sample tree writes the checked-in golden
// header, depfile and pictures byte for byte, announces exactly the retired
// presets and leaves everything else in its output directory as it was. After
// an intended change to an output, regenerate the goldens with
// scripts/update-golden.sh and review the diff.
#include "FirstPartyPresets.h"
#include "SnapshotRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::Snapshot;

namespace {

const char kGoldenDir[] = PASSBAKE_SOURCE_DIR "/tests/golden";
const QByteArray kUnrelatedFile = "not a picture\n";

QString golden(const QString &name)
{
    return QLatin1String(kGoldenDir) + QLatin1Char('/') + name;
}

// One picture per preset of the catalogue, by file name.
QStringList cataloguePictures()
{
    QStringList names;
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets)
        names.append(QString::fromLatin1(preset.name) + QStringLiteral(".dot"));
    names.sort();
    return names;
}

QStringList entriesOf(const QString &dirPath)
{
    return QDir(dirPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What a run leaves in its output directory: each output named in the row with
// its golden bytes, and the file that stood in the picture directory before.
Snapshot expectedOutputs(const QStringList &outputs, const QString &graphDir, int permissions)
{
    Snapshot expected;
    for (const QString &output : outputs) {
        if (output == QLatin1String("RenderGraphManifest.h"))
            expected.insert(output, testsupport::fileEntry(permissions, testsupport::goldenHeader()));
        else if (output == QLatin1String("RenderGraphManifest.h.d"))
            expected.insert(output, testsupport::fileEntry(permissions, readFile(golden(output))));
        else if (output == QLatin1String("notes.txt"))
            expected.insert(graphDir + QLatin1Char('/') + output, testsupport::fileEntry(permissions, kUnrelatedFile));
    }
    if (graphDir.isEmpty())
        return expected;
    for (QString dir = graphDir; dir != QLatin1String("."); dir = QFileInfo(dir).path())
        expected.insert(dir, "dir");
    for (const QString &name : cataloguePictures()) {
        expected.insert(graphDir + QLatin1Char('/') + name,
                        testsupport::fileEntry(permissions, readFile(golden(QStringLiteral("graphs/") + name))));
    }
    return expected;
}

} // namespace

class GoldensTest : public QObject {
    Q_OBJECT

private slots:
    void goldensAreOfTheCatalogue();
    void outputsMatchGoldens_data();
    void outputsMatchGoldens();
    void picturesRenderWithDot();
};

// The checked-in files are what their names say, one picture per preset.
void GoldensTest::goldensAreOfTheCatalogue()
{
    QVERIFY(!testsupport::goldenHeader().isEmpty());
    QVERIFY(readFile(golden(QStringLiteral("RenderGraphManifest.h.d")))
                .startsWith("generated/RenderGraphManifest.h: \\\n  shaders/"));
    const QStringList pictures = cataloguePictures();
    QCOMPARE(pictures.size(), FirstPartyPresetSource::kPresetCount);
    QCOMPARE(entriesOf(golden(QStringLiteral("graphs"))), pictures);
    for (const QString &name : pictures) {
        const QByteArray bytes = readFile(golden(QStringLiteral("graphs/") + name));
        QVERIFY2(bytes.startsWith("digraph \"" + name.chopped(4).toLatin1() + "\" {\n"), qPrintable(name));
        QVERIFY2(bytes.contains("final pass"), qPrintable(name));
    }
}

// Each row runs the tool over the sample tree with its outputs in a scratch
// directory, @OUT@ in the arguments, and lists the outputs the run writes
// there; the pictures go to the graph directory the row names. The header and
// the pictures do not depend on how the tree is named, so every row's match
// the goldens; two rows with pictures show that a second run writes the same.
void GoldensTest::outputsMatchGoldens_data()
{
    QTest::addColumn<QString>("workingDirectory");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("graphDir"); // relative to the scratch directory; empty for none
    QTest::addColumn<QStringList>("outputs");

    const QString header = QStringLiteral("RenderGraphManifest.h");
    const QString depfile = QStringLiteral("RenderGraphManifest.h.d");
    // The depfile names its target, so its text does not depend on where the
    // header is written; the picture directory already holds a file of its
    // own, which the run must leave as it is.
    QTest::newRow("every output, as scripts/update-golden.sh writes them")
        << QStringLiteral(PASSBAKE_SOURCE_DIR)
        << QStringList{QStringLiteral("--shaders-dir"),    QStringLiteral("shaders"),
                       QStringLiteral("--out"),            QStringLiteral("@OUT@/") + header,
                       QStringLiteral("--depfile"),        QStringLiteral("@OUT@/") + depfile,
                       QStringLiteral("--depfile-target"), QStringLiteral("generated/RenderGraphManifest.h"),
                       QStringLiteral("--graph-dir"),      QStringLiteral("@OUT@/graphs")}
        << QStringLiteral("graphs") << QStringList{header, depfile, QStringLiteral("notes.txt")};
    QTest::newRow("the header alone, the tree named by its absolute path")
        << QString()
        << QStringList{QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"),
                       QStringLiteral("@OUT@/") + header}
        << QString() << QStringList{header};
    QTest::newRow("pictures into a new directory")
        << QString()
        << QStringList{QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"),
                       QStringLiteral("@OUT@/") + header, QStringLiteral("--graph-dir"), QStringLiteral("@OUT@/second")}
        << QStringLiteral("second") << QStringList{header};
    QTest::newRow("pictures into a new directory two levels down")
        << QString()
        << QStringList{QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"),
                       QStringLiteral("@OUT@/") + header, QStringLiteral("--graph-dir"),
                       QStringLiteral("@OUT@/first/graphs")}
        << QStringLiteral("first/graphs") << QStringList{header};
}

void GoldensTest::outputsMatchGoldens()
{
    QFETCH(QString, workingDirectory);
    QFETCH(QStringList, arguments);
    QFETCH(QString, graphDir);
    QFETCH(QStringList, outputs);

    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    if (outputs.contains(QStringLiteral("notes.txt")))
        QVERIFY(testsupport::writeFile(outDir.filePath(graphDir + QStringLiteral("/notes.txt")), kUnrelatedFile));
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("@OUT@"), outDir.path());
    const testsupport::RunResult result = testsupport::runPassbake(arguments, workingDirectory);
    QVERIFY(result.finished);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // The CRT and LCD presets have retired their .glslp files; rewind,
    // gc-player-signal and no-pixels still have theirs, and stock has none to look for.
    QCOMPARE(result.standardOutput, testsupport::retiredNotices(9));

    const Snapshot after = testsupport::snapshotOf(outDir.path());
    const Snapshot expected =
        expectedOutputs(outputs, graphDir, testsupport::newFilePermissions(outDir.path()));
    QCOMPARE(after.keys(), expected.keys());
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
        QVERIFY2(after.value(entry.key()) == entry.value(), qPrintable(testsupport::entryDifference(entry.key(), after, expected)));
}

void GoldensTest::picturesRenderWithDot()
{
    const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (dot.isEmpty())
        QSKIP("Graphviz's dot is not installed (scripts/test.sh installs it)");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString graphDir = dir.filePath(QStringLiteral("graphs"));
    const testsupport::RunResult result = testsupport::runPassbake(
        {QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"),
         dir.filePath(QStringLiteral("RenderGraphManifest.h")), QStringLiteral("--graph-dir"), graphDir});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);

    const QStringList names = entriesOf(graphDir);
    QCOMPARE(names, cataloguePictures());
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

QTEST_GUILESS_MAIN(GoldensTest)
#include "tst_goldens.moc"
