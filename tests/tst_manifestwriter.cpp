#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "ManifestWriter.h"
#include "PresetCompiler.h"
#include "PresetParameters.h"
#include "RunOutputs.h"
#include "MemorySourceFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using passbake::EmittedPreset;
using passbake::PresetParamMeta;
using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;
using Format = VulkanRenderGraph::Format;
using ScaleSource = VulkanRenderGraph::ScaleSource;

namespace {

// The run's output step with nothing asked for but the header.
bool writeHeader(const QString &path, const QList<EmittedPreset> &presets, passbake::Diagnostic *error)
{
    passbake::CommandLine commandLine;
    commandLine.outputPath = path;
    passbake::RunRecord run;
    run.presets = presets;
    return passbake::writeRunOutputs(testsupport::systemFiles(), commandLine, run, error);
}

// The header's text, or the message of a refusal, which no expected header holds.
QString manifestText(const QList<EmittedPreset> &presets)
{
    QByteArray bytes;
    passbake::Diagnostic error;
    if (!passbake::manifestBytes(presets, bytes, &error))
        return passbake::plainForm(error);
    return QString::fromUtf8(bytes);
}

constexpr char kTailClose[] = "};\n\n}  // namespace RenderGraphManifestData\n";

QString fixtureText(const char *name)
{
    return QString::fromUtf8(
        testsupport::readFile(QStringLiteral(PASSBAKE_FIXTURES_DIR "/manifest/") + QLatin1String(name)));
}

// The kPresets array and the closing namespace line for these identifiers.
QString presetTable(const QStringList &identifiers)
{
    QString text = QStringLiteral("inline constexpr PresetEntry kPresets[] = {\n");
    for (const QString &identifier : identifiers)
        text += QStringLiteral("  kPreset_") + identifier + QStringLiteral(",\n");
    return text + QLatin1String(kTailClose);
}

// Empty when equal; otherwise names the first line that differs, which reads
// far better than two truncated blobs.
QString firstDifference(const QString &actual, const QString &expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QString got = i < a.size() ? a.at(i) : QStringLiteral("<end of text>");
        const QString want = i < e.size() ? e.at(i) : QStringLiteral("<end of text>");
        if (got != want)
            return QStringLiteral("line %1:\n   got: [%2]\n  want: [%3]").arg(i + 1).arg(got, want);
    }
    return actual == expected ? QString() : QStringLiteral("texts differ");
}

#define COMPARE_TEXT(actual, expected)                                            \
    do {                                                                          \
        const QString diff_ = firstDifference((actual), (expected));              \
        QVERIFY2(diff_.isEmpty(), qPrintable(diff_));                             \
    } while (false)

Pass makePass(const QString &component, QList<int> inputs)
{
    Pass pass;
    pass.fragmentSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/%1.frag.spv").arg(component);
    pass.vertexSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
    pass.debugName = component;
    pass.format = Format::RGBA16F;
    pass.scaleSource = ScaleSource::Viewport;
    for (int input : inputs)
        pass.sampledInputs.append(ResourceRef{input});
    return pass;
}

PresetParamMeta meta(const QString &id, const QString &description, float initial, float defaultValue,
                     float min, float max, float step)
{
    PresetParamMeta m;
    m.id = id;
    m.description = description;
    m.initialValue = initial;
    m.defaultValue = defaultValue;
    m.min = min;
    m.max = max;
    m.step = step;
    return m;
}

// A single plain pass and no preset parameters; its block is zeta-block.txt.
EmittedPreset zetaPreset()
{
    EmittedPreset preset;
    preset.name = QStringLiteral("zeta");
    preset.vulkanOnly = true;
    preset.usesFrameCount = false;
    preset.graph.presetQrcPath = QStringLiteral(":/shaders/zeta.glsl");
    preset.graph.feedbackPassIndex = -1;
    preset.graph.finalRealPassRespondsToHdr = false;
    Pass pass = makePass(QStringLiteral("z"), {ResourceRef::SourceImage});
    pass.isFinalPass = true;
    preset.graph.passes = {pass};
    return preset;
}

// Three passes that between them take every branch of a pass entry: no
// sampled inputs, the pair 0/-1, parameter arrays with escaping, three format
// names and all three scale-source names, and two preset parameters. Its block
// is abc-block.txt.
EmittedPreset abcPreset()
{
    EmittedPreset preset;
    preset.name = QStringLiteral("a-b-c");
    preset.vulkanOnly = false;
    preset.usesFrameCount = true;
    preset.graph.presetQrcPath = QStringLiteral(":/shaders/a-b-c.glslp");
    preset.graph.feedbackPassIndex = 1;
    preset.graph.finalRealPassRespondsToHdr = true;

    Pass first = makePass(QStringLiteral("a-b-c-first"), {});
    first.format = Format::R11G11B10F;
    first.scaleSource = ScaleSource::Source;
    first.scaleX = 0.5f;
    first.scaleY = 3.0f;
    first.linearFilter = false;
    first.mipmap = true;
    first.cacheByParameters = true;
    first.constantBlackWhenZero = QStringLiteral("gain");
    first.constantBlackAlpha = 0.5f;
    first.shareConstantBlack = true;
    first.wrapMode = 2;
    first.isFeedbackReader = true;
    first.params = {{QStringLiteral("gain"), 0}, {QStringLiteral("mask"), 1}};

    Pass second = makePass(QStringLiteral("a-b-c-second"), {0, ResourceRef::FeedbackImage});
    second.format = Format::RGBA32F;
    second.scaleSource = ScaleSource::Absolute;
    second.absoluteWidth = 320;
    second.absoluteHeight = 240;
    second.scaleInputPassIndex = 0;
    second.isFeedbackTarget = true;
    second.isFeedbackReader = true;

    Pass last = makePass(QStringLiteral("hdr-color-boost"), {1});
    last.format = Format::RGBA8;
    last.scaleSource = ScaleSource::Viewport;
    last.scaleX = 0.1f;
    last.scaleY = 1e9f;
    last.constantBlackAlpha = 0.0001f;
    last.wrapMode = -3;
    last.isFinalPass = true;
    last.params = {{QStringLiteral("lum\\a"), 14}};

    preset.graph.passes = {first, second, last};
    preset.presetParams = {
        meta(QStringLiteral("gain"), QStringLiteral("Gain \"boost\""), 0.5f, 1.0f, 0.0f, 2.0f, 0.05f),
        meta(QStringLiteral("mask"), QStringLiteral("Masque \\ grille"), 0.1f, 0.15f, -1.0f, 240.0f, 0.01f),
    };
    return preset;
}

// The block of zetaPreset() with the debug name "P\u00e4sse \u20ac" and one
// preset parameter, as UTF-8.
const char kNonAsciiZetaBlock[] =
    "inline constexpr int kSampledInputs_zeta_0[] = {-2};\n"
    "inline constexpr PassEntry kPass_zeta_0 = {\n"
    "  \":/shaders/vulkan/spirv/z.frag.spv\",\n"
    "  \":/shaders/vulkan/spirv/fullscreen.vert.spv\",\n"
    "  \"P\xc3\xa4sse \xe2\x82\xac\",\n"
    "  1, // RGBA16F\n"
    "  1, // Viewport\n"
    "  1.0f, 1.0f,\n"
    "  0, 0,\n"
    "  -1,\n"
    "  true, false,\n"
    "  false,\n"
    "  \"\", 1.0f,\n"
    "  false,\n"
    "  0,\n"
    "  false, false, true,\n"
    "  kSampledInputs_zeta_0, 1,\n"
    "  nullptr, 0,\n"
    "};\n"
    "\n"
    "inline constexpr PassEntry kPasses_zeta[] = {kPass_zeta_0};\n"
    "\n"
    "inline constexpr PresetParamEntry kPresetParams_zeta[] = {\n"
    "  { \"size\", \"Gr\xc3\xb6\xc3\x9f" "e \\\"\xe2\x9c\x93\\\"\", 1.0f, 1.0f, 0.0f, 2.0f, 0.5f },\n"
    "};\n"
    "\n"
    "inline constexpr PresetEntry kPreset_zeta = { \":/shaders/zeta.glsl\", kPasses_zeta, 1, -1, false, "
    "kPresetParams_zeta, 1, true, false };\n"
    "\n";

enum NonFiniteField { ScaleX, ScaleY, ConstantBlackAlpha, Initial, Default, Min, Max, Step };

QStringList entriesOf(const QString &dirPath)
{
    return QDir(dirPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class ManifestWriterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void floatLiteral_data();
    void floatLiteral();

    void prologueOnlyForNoPresets();
    void stockPresetFromCatalogue();
    void handBuiltPresetsInListOrder();
    void formatAndScaleSourceNames_data();
    void formatAndScaleSourceNames();

    void writtenFileIsTheTextAsUtf8();
    void longerExistingFileIsReplacedWhole();
    void missingDirectoryFailsAndCreatesNothing();
    void nonFiniteValueIsRefused_data();
    void nonFiniteValueIsRefused();

private:
    QString m_prologue;
    QString m_stockBlock;
    QString m_zetaBlock; // the block of zetaPreset()
    QString m_abcBlock;  // the block of abcPreset()
};

void ManifestWriterTest::initTestCase()
{
    m_prologue = fixtureText("prologue.txt");
    m_stockBlock = fixtureText("stock-block.txt");
    m_zetaBlock = fixtureText("zeta-block.txt");
    m_abcBlock = fixtureText("abc-block.txt");
    // Guards against an editor trimming the trailing blank lines of the fixtures.
    QCOMPARE(m_prologue.count(QLatin1Char('\n')), 76);
    QVERIFY(m_prologue.endsWith(QStringLiteral("};\n\n")));
    QCOMPARE(m_stockBlock.count(QLatin1Char('\n')), 44);
    QVERIFY(m_stockBlock.endsWith(QStringLiteral("false };\n\n")));
    QVERIFY(m_zetaBlock.endsWith(QStringLiteral("false };\n\n")));
    QVERIFY(m_abcBlock.endsWith(QStringLiteral("true };\n\n")));
}

void ManifestWriterTest::floatLiteral_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1") << 1.0f << QStringLiteral("1.0f");
    QTest::newRow("0.5") << 0.5f << QStringLiteral("0.5f");
    QTest::newRow("3") << 3.0f << QStringLiteral("3.0f");
    QTest::newRow("-1") << -1.0f << QStringLiteral("-1.0f");
    QTest::newRow("0") << 0.0f << QStringLiteral("0.0f");
    QTest::newRow("240") << 240.0f << QStringLiteral("240.0f");
    QTest::newRow("0.1") << 0.1f << QStringLiteral("0.100000001f");
    QTest::newRow("0.15") << 0.15f << QStringLiteral("0.150000006f");
    QTest::newRow("0.01") << 0.01f << QStringLiteral("0.00999999978f");
    QTest::newRow("0.0001") << 0.0001f << QStringLiteral("9.99999975e-05f");
    QTest::newRow("1e9") << 1e9f << QStringLiteral("1e+09f");
    QTest::newRow("123456789") << 123456789.0f << QStringLiteral("123456792.0f");
    // Qt's number formatting drops the sign of zero; both literals read back as zero.
    QTest::newRow("-0") << -0.0f << QStringLiteral("0.0f");
    QTest::newRow("1e-5") << 1e-5f << QStringLiteral("9.99999975e-06f");
    QTest::newRow("0.9896908") << 0.9896908f << QStringLiteral("0.989690781f");
    QTest::newRow("53.333332") << 53.333332f << QStringLiteral("53.3333321f");
    QTest::newRow("1e10") << 1e10f << QStringLiteral("1e+10f");
    // Exactly halfway between two nine-digit texts: Qt rounds up, printf would round to even.
    QTest::newRow("1234567.125") << 1234567.125f << QStringLiteral("1234567.13f");
}

void ManifestWriterTest::floatLiteral()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(passbake::floatLiteral(value), expected);
}

void ManifestWriterTest::prologueOnlyForNoPresets()
{
    COMPARE_TEXT(manifestText({}), m_prologue + presetTable({}));
}

void ManifestWriterTest::stockPresetFromCatalogue()
{
    const FirstPartyPresetSource::PresetDecl &decl = FirstPartyPresetSource::kPresets[12];
    QCOMPARE(QByteArray(decl.name), QByteArray("stock"));

    passbake::MemorySourceFiles shaders;
    shaders.addFile(QStringLiteral("shaders/vulkan/components/stock.slang"),
                    "#version 450\n"
                    "\n"
                    "layout(location = 0) in vec2 vTexCoord;\n"
                    "layout(location = 0) out vec4 FragColor;\n"
                    "layout(set = 0, binding = 1) uniform sampler2D Source;\n"
                    "\n"
                    "void main()\n"
                    "{\n"
                    "    FragColor = texture(Source, vTexCoord);\n"
                    "}\n");

    EmittedPreset emitted;
    emitted.name = QString::fromLatin1(decl.name);
    emitted.vulkanOnly = decl.vulkanOnly;
    passbake::Diagnostic error;
    QStringList notices;
    passbake::SourceCache sources(shaders);
    QVERIFY(passbake::compilePreset(QStringLiteral("shaders"), decl, sources, emitted.graph, emitted.usesFrameCount,
                                    &error));
    QVERIFY(passbake::collectPresetParameters(QStringLiteral("shaders"), decl, sources, emitted.presetParams, notices,
                                              &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(notices, QStringList()); // "glsl" preset: no legacy file, so no retired notice

    const QString expected = m_prologue + m_stockBlock + presetTable({QStringLiteral("stock")});
    const QString text = manifestText({emitted});
    COMPARE_TEXT(text, expected);

    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    const QString outPath = outDir.filePath(QStringLiteral("RenderGraphManifestData.h"));
    QVERIFY(writeHeader(outPath, {emitted}, &error));
    QCOMPARE(testsupport::readFile(outPath), testsupport::headerLines(expected.toUtf8()));
}

void ManifestWriterTest::handBuiltPresetsInListOrder()
{
    const QString expected = m_prologue + m_zetaBlock + m_abcBlock
        + presetTable({QStringLiteral("zeta"), QStringLiteral("a_b_c")});
    COMPARE_TEXT(manifestText({zetaPreset(), abcPreset()}), expected);

    // The order follows the list, not the names.
    const QString swapped = m_prologue + m_abcBlock + m_zetaBlock
        + presetTable({QStringLiteral("a_b_c"), QStringLiteral("zeta")});
    COMPARE_TEXT(manifestText({abcPreset(), zetaPreset()}), swapped);
}

void ManifestWriterTest::formatAndScaleSourceNames_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("scaleSource");
    QTest::addColumn<QString>("formatLine");
    QTest::addColumn<QString>("scaleSourceLine");

    QTest::newRow("0/0") << 0 << 0 << QStringLiteral("  0, // R11G11B10F") << QStringLiteral("  0, // Source");
    QTest::newRow("1/1") << 1 << 1 << QStringLiteral("  1, // RGBA16F") << QStringLiteral("  1, // Viewport");
    QTest::newRow("2/2") << 2 << 2 << QStringLiteral("  2, // RGBA8") << QStringLiteral("  2, // Absolute");
    QTest::newRow("3/0") << 3 << 0 << QStringLiteral("  3, // RGBA32F") << QStringLiteral("  0, // Source");
    QTest::newRow("unnamed 7/3") << 7 << 3 << QStringLiteral("  7, // R11G11B10F")
                                 << QStringLiteral("  3, // Source");
    QTest::newRow("unnamed 255/255") << 255 << 255 << QStringLiteral("  255, // R11G11B10F")
                                     << QStringLiteral("  255, // Source");
}

void ManifestWriterTest::formatAndScaleSourceNames()
{
    QFETCH(int, format);
    QFETCH(int, scaleSource);
    QFETCH(QString, formatLine);
    QFETCH(QString, scaleSourceLine);

    EmittedPreset preset = zetaPreset();
    preset.name = QStringLiteral("t");
    preset.graph.passes[0].format = static_cast<Format>(format);
    preset.graph.passes[0].scaleSource = static_cast<ScaleSource>(scaleSource);

    const QString text = manifestText({preset});
    const QString head = QStringLiteral("inline constexpr PassEntry kPass_t_0 = {\n");
    const qsizetype start = text.indexOf(head);
    QVERIFY(start >= 0);
    const QStringList entry = text.mid(start + head.size()).split(QLatin1Char('\n'));
    QVERIFY(entry.size() > 5);
    QCOMPARE(entry.at(2), QStringLiteral("  \"z\","));
    QCOMPARE(entry.at(3), formatLine);
    QCOMPARE(entry.at(4), scaleSourceLine);
}

void ManifestWriterTest::writtenFileIsTheTextAsUtf8()
{
    EmittedPreset preset = zetaPreset();
    preset.graph.passes[0].debugName = QString::fromUtf16(u"P\u00e4sse \u20ac");
    preset.presetParams = {meta(QStringLiteral("size"), QString::fromUtf16(u"Gr\u00f6\u00dfe \"\u2713\""), 1.0f,
                                1.0f, 0.0f, 2.0f, 0.5f)};
    const QList<EmittedPreset> presets = {preset, abcPreset()};

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.h"));
    passbake::Diagnostic error;
    QVERIFY(writeHeader(path, presets, &error));
    QVERIFY(error.isEmpty());

    const QByteArray bytes = testsupport::readFile(path);
    QCOMPARE(bytes, testsupport::headerLines((m_prologue + QString::fromUtf8(kNonAsciiZetaBlock) + m_abcBlock
                                              + presetTable({QStringLiteral("zeta"), QStringLiteral("a_b_c")}))
                                                 .toUtf8()));
    // No byte-order mark.
    QVERIFY(bytes.startsWith(testsupport::headerLines("// GENERATED FILE -- do not edit by hand.\n")));
    QVERIFY(bytes.contains(testsupport::headerLines("\n  \"P\xc3\xa4sse \xe2\x82\xac\",\n")));
    QVERIFY(bytes.contains(testsupport::headerLines("\n  { \"size\", \"Gr\xc3\xb6\xc3\x9f" "e \\\"\xe2\x9c\x93\\\"\", "
                                                    "1.0f, 1.0f, 0.0f, 2.0f, 0.5f },\n")));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("out.h")});
}

void ManifestWriterTest::longerExistingFileIsReplacedWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.h"));
    const QList<EmittedPreset> presets = {zetaPreset()};
    const QByteArray expected =
        testsupport::headerLines((m_prologue + m_zetaBlock + presetTable({QStringLiteral("zeta")})).toUtf8());

    QByteArray old = QByteArray("// an older, much longer header\n");
    while (old.size() < 4 * expected.size())
        old += "static const int kLeftover = 1; // tail of the previous run\n";
    QVERIFY(testsupport::writeFile(path, old));

    passbake::Diagnostic error;
    QVERIFY(writeHeader(path, presets, &error));
    const QByteArray bytes = testsupport::readFile(path);
    QCOMPARE(bytes.size(), expected.size());
    QCOMPARE(bytes, expected);
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("out.h")});
}

void ManifestWriterTest::missingDirectoryFailsAndCreatesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing/deeper/out.h"));

    passbake::Diagnostic error;
    QVERIFY(!writeHeader(path, {zetaPreset(), abcPreset()}, &error));
    QCOMPARE(passbake::plainForm(error), QStringLiteral("passbake: failed to open '%1' for writing").arg(path));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(entriesOf(dir.path()), QStringList());
}

void ManifestWriterTest::nonFiniteValueIsRefused_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("existing");

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("scaleX +inf") << int(ScaleX) << inf << true;
    QTest::newRow("scaleY -inf") << int(ScaleY) << -inf << true;
    QTest::newRow("constantBlackAlpha NaN") << int(ConstantBlackAlpha) << nan << true;
    QTest::newRow("initialValue NaN") << int(Initial) << nan << true;
    QTest::newRow("defaultValue +inf") << int(Default) << inf << true;
    QTest::newRow("min -inf") << int(Min) << -inf << true;
    QTest::newRow("max NaN") << int(Max) << nan << true;
    QTest::newRow("step +inf") << int(Step) << inf << true;
    QTest::newRow("scaleX NaN, no file yet") << int(ScaleX) << nan << false;
    QTest::newRow("step -inf, no file yet") << int(Step) << -inf << false;
}

void ManifestWriterTest::nonFiniteValueIsRefused()
{
    QFETCH(int, field);
    QFETCH(float, value);
    QFETCH(bool, existing);
    QVERIFY(!std::isfinite(value));

    // The offending value sits in the second preset, in its last pass and last
    // parameter row, so the whole list has to be looked at.
    EmittedPreset bad = abcPreset();
    bad.name = QStringLiteral("bad-one");
    Pass &pass = bad.graph.passes.last();
    PresetParamMeta &row = bad.presetParams.last();
    switch (field) {
    case ScaleX: pass.scaleX = value; break;
    case ScaleY: pass.scaleY = value; break;
    case ConstantBlackAlpha: pass.constantBlackAlpha = value; break;
    case Initial: row.initialValue = value; break;
    case Default: row.defaultValue = value; break;
    case Min: row.min = value; break;
    case Max: row.max = value; break;
    case Step: row.step = value; break;
    default: QFAIL("unknown field");
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.h"));
    const QByteArray old("// header of an earlier run\ninline constexpr int kOld = 1;\n");
    if (existing)
        QVERIFY(testsupport::writeFile(path, old));

    passbake::Diagnostic error;
    QVERIFY(!writeHeader(path, {zetaPreset(), bad}, &error));
    QCOMPARE(passbake::plainForm(error),
             QStringLiteral("passbake: preset 'bad-one' carries a non-finite value, which has no C++ literal"));
    if (existing) {
        QCOMPARE(testsupport::readFile(path), old);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("out.h")});
    } else {
        QVERIFY(!QFile::exists(path));
        QCOMPARE(entriesOf(dir.path()), QStringList());
    }
}

QTEST_GUILESS_MAIN(ManifestWriterTest)
#include "tst_manifestwriter.moc"
