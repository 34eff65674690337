/*
 * Checks the Graphviz text made from a preset's render graph and the files that the output step
 * writes from it. The text tests hand small presets, built by the helpers here, to
 * passbake::presetGraphDot and compare one node or the whole text. The file tests go through
 * passbake::writeRunOutputs instead: a scratch directory is filled from a table row, the step
 * runs, and the directory is read back as a map of paths to bytes. initTestCase loads both
 * fixtures first, because the byte comparison and the row tables read them.
 */
#include "EmittedPreset.h"
#include "GraphvizWriter.h"
#include "RunOutputs.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using passbake::EmittedPreset;
using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;
using Format = VulkanRenderGraph::Format;
using ScaleSource = VulkanRenderGraph::ScaleSource;

namespace {

// Builds a pass sized by the viewport; fields not set here keep the defaults of Pass. Callers
// overwrite what differs, so a change to these values also changes the text that the fixtures and
// formatNames expect.
Pass makePass(const QString &debugName, Format format, QList<int> inputs)
{
    Pass pass;
    pass.debugName = debugName;
    pass.format = format;
    pass.scaleSource = ScaleSource::Viewport;
    // The order given is kept, so {1, 0} samples pass 1 first and pass 0 second.
    for (int input : inputs)
        pass.sampledInputs.append(ResourceRef{input});
    return pass;
}

// Four passes covering every part of a picture: the source image, parameter
// slots, an extent reference, feedback, a second input, the final pass, and a
// quote and a backslash in the preset, pass and parameter names.
EmittedPreset tinyRig()
{
    EmittedPreset preset;
    preset.name = QStringLiteral("tiny \"rig\"");
    // This is an index into the passes list assembled at the end, where echo stands second.
    // Reordering that list means changing this, the input numbers and scaleInputPassIndex as well.
    preset.graph.feedbackPassIndex = 1;

    Pass blur = makePass(QStringLiteral("blur\\wide"), Format::RGBA8, {ResourceRef::SourceImage});
    blur.scaleSource = ScaleSource::Absolute;
    blur.absoluteWidth = 640;
    blur.absoluteHeight = 480;
    blur.params = {{QStringLiteral("smear"), 0}, {QStringLiteral("wiggle"), 1}};

    Pass echo = makePass(QStringLiteral("say \"hi\""), Format::RGBA16F, {0, ResourceRef::FeedbackImage});
    echo.scaleSource = ScaleSource::Source;
    echo.scaleX = 3.0f;
    echo.scaleY = 3.0f;
    // Makes the factors relative to the output of blur, so the size rule reads "Source 3×3 of pass
    // 0".
    echo.scaleInputPassIndex = 0;
    echo.isFeedbackTarget = true;
    echo.isFeedbackReader = true;

    // Keeps the Viewport rule from makePass with two different factors, so swapped axes would show
    // in the picture.
    Pass mix = makePass(QStringLiteral("mix"), Format::R11G11B10F, {1, 0});
    mix.scaleX = 0.5f;
    mix.scaleY = 0.25f;
    mix.params = {{QStringLiteral("gain\\x"), 0}};

    Pass boost = makePass(QStringLiteral("hdr-color-boost"), Format::RGBA16F, {2});
    boost.isFinalPass = true;

    preset.graph.passes = {blur, echo, mix, boost};
    return preset;
}

// The expected pictures, typed from the format's rules: tiny-rig.dot is
// tinyRig(), one-pass.dot is onePassPreset("a-b").
QByteArray fixture(const char *name)
{
    return testsupport::readFile(QStringLiteral(PASSBAKE_FIXTURES_DIR "/graphviz/") + QLatin1String(name));
}

// The smallest complete preset: one pass that reads the source image and is also the final one.
// The preset name varies while the pass name stays "only", which formatNames relies on.
EmittedPreset onePassPreset(const QString &name)
{
    EmittedPreset preset;
    preset.name = name;
    Pass pass = makePass(QStringLiteral("only"), Format::RGBA16F, {ResourceRef::SourceImage});
    pass.isFinalPass = true;
    preset.graph.passes = {pass};
    return preset;
}

// A directory's whole content: each file by its path below the directory with
// its bytes, each directory by its path and a final '/'.
using Tree = QMap<QString, QByteArray>;

// Walks depth first. root ends with '/', and below is either empty or ends with '/', so joining
// them gives a directory path and below plus an entry's name gives the map key.
void addTree(const QString &root, const QString &below, Tree &tree)
{
    const QDir dir(root + below);
    // Hidden and system entries are listed too, so a stray file left by the output step makes the
    // comparison fail.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString path = below + entry.fileName();
        if (entry.isDir()) {
            // The final '/' keeps an empty directory visible and tells a directory "second.dot/"
            // from a file "second.dot".
            tree.insert(path + QLatin1Char('/'), QByteArray());
            addTree(root, path + QLatin1Char('/'), tree);
        } else {
            tree.insert(path, testsupport::readFile(entry.filePath()));
        }
    }
}

// Adds the '/' that addTree expects at the end of its root.
Tree treeOf(const QString &dirPath)
{
    Tree tree;
    addTree(dirPath + QLatin1Char('/'), QString(), tree);
    return tree;
}

// The reverse of treeOf: keys ending in '/' become directories, the others files. QMap iterates in
// key order, so "graphs/" is made before "graphs/nested/". Stops at the first entry that fails and
// leaves the earlier ones in place.
bool makeTree(const QString &dirPath, const Tree &tree)
{
    for (auto entry = tree.cbegin(); entry != tree.cend(); ++entry) {
        const QString path = dirPath + QLatin1Char('/') + entry.key();
        const bool made = entry.key().endsWith(QLatin1Char('/')) ? QDir().mkpath(path)
                                                                 : testsupport::writeFile(path, entry.value());
        if (!made)
            return false;
    }
    return true;
}

// The presets of a row by name: "tiny \"rig\"" is tinyRig(), any other name
// onePassPreset(name).
QList<EmittedPreset> presetsNamed(const QStringList &names)
{
    QList<EmittedPreset> presets;
    for (const QString &name : names)
        presets.append(name == tinyRig().name ? tinyRig() : onePassPreset(name));
    return presets;
}

// The run's output step asked for pictures, its header written elsewhere; err
// is the returned message as the tool prints it.
bool writePictures(const QString &graphDir, const QList<EmittedPreset> &presets, QByteArray &err)
{
    // A separate directory that is removed on return, so the header never appears in the tree the
    // test compares.
    QTemporaryDir headerDir;
    passbake::CommandLine commandLine;
    commandLine.outputPath = headerDir.filePath(QStringLiteral("RenderGraphManifest.h"));
    commandLine.graphDir = graphDir;
    passbake::RunRecord run;
    run.presets = presets;
    passbake::Diagnostic error;
    const bool written = passbake::writeRunOutputs(testsupport::systemFiles(), commandLine, run, &error);
    // An empty diagnostic gives empty bytes, without the line end, so a successful run can be
    // compared with an empty expected error.
    err = error.isEmpty() ? QByteArray() : passbake::plainForm(error).toLocal8Bit() + '\n';
    return written;
}

} // namespace

// The two byte arrays are shared by the tests and are not changed after initTestCase. If a check
// fails there, Qt Test runs none of the test functions.
class GraphvizWriterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void sizeRuleText_data();
    void sizeRuleText();
    void formatNames_data();
    void formatNames();

    void smallPresetByteForByte();
    void writePresetGraphs_data();
    void writePresetGraphs();

private:
    QByteArray m_tinyRigDot;
    QByteArray m_onePassDot;
};

void GraphvizWriterTest::initTestCase()
{
    m_tinyRigDot = fixture("tiny-rig.dot");
    m_onePassDot = fixture("one-pass.dot");
    // Guards against a missing fixture or an editor dropping the final line end.
    QVERIFY(m_tinyRigDot.endsWith("  pass2 -> pass3 [label=\"0\"];\n}\n"));
    QVERIFY(m_onePassDot.endsWith("  source -> pass0 [label=\"0\"];\n}\n"));
}

// The scaleSource column holds raw numbers so that a value outside the enum can be tested: 0 is
// Source, 1 Viewport, 2 Absolute and 3 has no name. A scaleInput of -1 means no reference pass.
void GraphvizWriterTest::sizeRuleText_data()
{
    QTest::addColumn<int>("scaleSource");
    QTest::addColumn<float>("scaleX");
    QTest::addColumn<float>("scaleY");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scaleInput");
    QTest::addColumn<QString>("expected");

    const QString times(QChar(0x00D7));
    QTest::newRow("absolute") << 2 << 1.0f << 1.0f << 640 << 480 << -1 << "Absolute 640" + times + "480";
    QTest::newRow("absolute ignores factors and reference")
        << 2 << 0.5f << 3.0f << 4096 << 0 << 1 << "Absolute 4096" + times + "0";
    QTest::newRow("viewport") << 1 << 1.0f << 1.0f << 0 << 0 << -1 << "Viewport 1" + times + "1";
    QTest::newRow("viewport ignores reference and sizes")
        << 1 << 0.5f << 2.0f << 640 << 480 << 0 << "Viewport 0.5" + times + "2";
    QTest::newRow("source") << 0 << 1.0f << 1.0f << 0 << 0 << -1 << "Source 1" + times + "1";
    QTest::newRow("source of pass 0") << 0 << 3.0f << 3.0f << 0 << 0 << 0 << "Source 3" + times + "3 of pass 0";
    // The graph under test has a single pass, so the index is expected in the text as given, even
    // where no such pass exists.
    QTest::newRow("source of pass 12") << 0 << 1.0f << 2.0f << 0 << 0 << 12 << "Source 1" + times + "2 of pass 12";
    QTest::newRow("unnamed source value reads as Source")
        << 3 << 1.0f << 1.0f << 0 << 0 << -1 << "Source 1" + times + "1";
    // Six significant digits: float noise such as 0.100000001 does not show.
    QTest::newRow("0.1 and 1/3") << 1 << 0.1f << (1.0f / 3.0f) << 0 << 0 << -1
                                 << "Viewport 0.1" + times + "0.333333";
    QTest::newRow("1.5 and 0.0625") << 0 << 1.5f << 0.0625f << 0 << 0 << -1 << "Source 1.5" + times + "0.0625";
    // Both leave plain notation at six digits: 1e9 needs ten digits before the point, and 1e-5,
    // stored as about 9.99999975e-06, rounds up to 1e-05.
    QTest::newRow("large and tiny") << 1 << 1e9f << 1e-5f << 0 << 0 << -1
                                    << "Viewport 1e+09" + times + "1e-05";
    QTest::newRow("123456.7 rounds") << 1 << 123456.7f << 2.0f << 0 << 0 << -1
                                     << "Viewport 123457" + times + "2";
}

void GraphvizWriterTest::sizeRuleText()
{
    QFETCH(int, scaleSource);
    QFETCH(float, scaleX);
    QFETCH(float, scaleY);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, scaleInput);
    QFETCH(QString, expected);

    Pass pass;
    pass.scaleSource = static_cast<ScaleSource>(scaleSource);
    pass.scaleX = scaleX;
    pass.scaleY = scaleY;
    pass.absoluteWidth = width;
    pass.absoluteHeight = height;
    pass.scaleInputPassIndex = scaleInput;
    EmittedPreset preset;
    preset.graph.passes = {pass};
    // The name is empty and the format is the default of Pass, so only the size rule varies. The
    // node is matched up to its closing bracket; an unwanted " of pass 1" after "Absolute 4096×0"
    // would therefore fail. The doubled backslashes stand for the two characters \n that dot reads
    // as a line break.
    const QString node = QStringLiteral("  pass0 [label=\"0: \\nRGBA16F\\n%1\"];\n").arg(expected);
    QVERIFY2(passbake::presetGraphDot(preset).contains(node), qPrintable(passbake::presetGraphDot(preset)));
}

void GraphvizWriterTest::formatNames_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");

    QTest::newRow("0") << 0 << QStringLiteral("R11G11B10F");
    QTest::newRow("1") << 1 << QStringLiteral("RGBA16F");
    QTest::newRow("2") << 2 << QStringLiteral("RGBA8");
    QTest::newRow("3") << 3 << QStringLiteral("RGBA32F");
    // The generated header names an unknown value the same way.
    QTest::newRow("unnamed 7") << 7 << QStringLiteral("R11G11B10F");
}

void GraphvizWriterTest::formatNames()
{
    QFETCH(int, format);
    QFETCH(QString, name);

    EmittedPreset preset = onePassPreset(QStringLiteral("f"));
    preset.graph.passes[0].format = static_cast<Format>(format);
    // Stops after "Viewport 1", since the rest of the size rule is checked by sizeRuleText.
    const QString expectedNode =
        QStringLiteral("  pass0 [label=\"0: only\\n") + name + QStringLiteral("\\nViewport 1");
    QVERIFY2(passbake::presetGraphDot(preset).contains(expectedNode), qPrintable(expectedNode));
}

void GraphvizWriterTest::smallPresetByteForByte()
{
    const QByteArray dot = passbake::presetGraphDot(tinyRig()).toUtf8();
    QCOMPARE(dot, m_tinyRigDot);
    // The literal is split because a hex escape takes every hex digit that follows; joined, \x97
    // would swallow the 480.
    QVERIFY(dot.contains("Absolute 640\xc3\x97" "480")); // U+00D7 as UTF-8, whatever the source encoding
}

// Each tree must name its directories as well as its files, because treeOf reports both. An empty
// graphDir puts the pictures straight into the scratch directory.
void GraphvizWriterTest::writePresetGraphs_data()
{
    QTest::addColumn<Tree>("before");
    QTest::addColumn<QString>("graphDir"); // below the scratch directory
    QTest::addColumn<QStringList>("presets");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("error"); // %1 stands for the scratch directory
    QTest::addColumn<Tree>("after");

    const QString tinyRigName = QStringLiteral("tiny \"rig\"");
    QTest::newRow("one file per preset, missing directories created")
        << Tree() << QStringLiteral("graphs/nested") << QStringList{tinyRigName, QStringLiteral("a-b")} << true
        << QString()
        << Tree{{QStringLiteral("graphs/"), QByteArray()},
                {QStringLiteral("graphs/nested/"), QByteArray()},
                {QStringLiteral("graphs/nested/a-b.dot"), m_onePassDot},
                {QStringLiteral("graphs/nested/tiny \"rig\".dot"), m_tinyRigDot}};
    // If the old file were overwritten without being cut to length, leftover x bytes would follow
    // the picture.
    QTest::newRow("a longer existing file is replaced whole")
        << Tree{{QStringLiteral("tiny \"rig\".dot"), QByteArray(4096, 'x')}} << QString() << QStringList{tinyRigName}
        << true << QString() << Tree{{QStringLiteral("tiny \"rig\".dot"), m_tinyRigDot}};
    // The second file cannot be written (a directory holds its name), so the
    // first, already complete, must not replace the old one either.
    const Tree blockedSecond{{QStringLiteral("first.dot"), "old picture\n"}, {QStringLiteral("second.dot/"), QByteArray()}};
    // The same tree stands before and after: first.dot keeps its old bytes and third.dot must not
    // appear. The error names second.dot, the one that is blocked.
    QTest::newRow("a file that fails commits none")
        << blockedSecond << QString()
        << QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")} << false
        << QStringLiteral("passbake: failed to write '%1/second.dot'\n") << blockedSecond;
    // A regular file stands where a parent directory is needed, so the path below it cannot be
    // made.
    const Tree blockingFile{{QStringLiteral("file"), "not a directory\n"}};
    QTest::newRow("a directory that cannot be created")
        << blockingFile << QStringLiteral("file/graphs") << QStringList{QStringLiteral("a")} << false
        << QStringLiteral("passbake: failed to create '%1/file/graphs'\n") << blockingFile;
}

void GraphvizWriterTest::writePresetGraphs()
{
    QFETCH(Tree, before);
    QFETCH(QString, graphDir);
    QFETCH(QStringList, presets);
    QFETCH(bool, written);
    QFETCH(QString, error);
    QFETCH(Tree, after);

    if (testsupport::onWindows() && presets.join(QString()).contains(QLatin1Char('"')))
        QSKIP("a preset name with '\"' names no file on Windows");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(makeTree(dir.path(), before));
    // Proves that the starting state is what the row says, so a row expecting no change cannot
    // pass because of a faulty setup.
    QCOMPARE(treeOf(dir.path()), before);

    const QString path = graphDir.isEmpty() ? dir.path() : dir.filePath(graphDir);
    QByteArray err;
    QCOMPARE(writePictures(path, presetsNamed(presets), err), written);
    // The placeholder is filled only for a row with an error, as arg() on a string without one
    // prints a warning. Both sides use the local 8-bit encoding, so a scratch path with other
    // characters still matches.
    QCOMPARE(err, (error.isEmpty() ? QString() : error.arg(dir.path())).toLocal8Bit());
    QCOMPARE(treeOf(dir.path()), after);
}

QTEST_GUILESS_MAIN(GraphvizWriterTest)
#include "tst_graphvizwriter.moc"
