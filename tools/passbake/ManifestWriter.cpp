#include "ManifestWriter.h"

#include "OutputFile.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

namespace passbake {

namespace {

using Pass = VulkanRenderGraph::Pass;

const char kPrologue[] =
    "// GENERATED FILE -- do not edit by hand.\n"
    "//\n"
    "// Produced by tools/passbake from the hand-authored literal preset data in\n"
    "// tools/passbake/FirstPartyPresets, at build time -- running the same\n"
    "// transform logic VulkanRenderGraphCompiler::compile() used to run at runtime (see main's\n"
    "// compilePreset()). Included only by src/platform/common/vulkan/VulkanRenderGraphCatalog. See\n"
    "// docs/vulkan-shader-render-graph-design.md.\n"
    "#pragma once\n"
    "\n"
    "namespace RenderGraphManifestData {\n"
    "\n"
    "struct ParamEntry {\n"
    "  const char* id;\n"
    "  unsigned int floatOffset;\n"
    "};\n"
    "\n"
    "// Per-preset UI parameter metadata (id/description/defaultValue/min/max/step from the\n"
    "// authored #pragma-parameter dictionary; initialValue = the preset's own tuned .glslp\n"
    "// value) -- the runtime source for OpenGLShaderPipeline::ShaderData::parameters now that\n"
    "// Vulkan-only presets ship no .glslp text to parse.\n"
    "struct PresetParamEntry {\n"
    "  const char* id;\n"
    "  const char* description;\n"
    "  float initialValue;\n"
    "  float defaultValue;\n"
    "  float min;\n"
    "  float max;\n"
    "  float step;\n"
    "};\n"
    "\n"
    "struct PassEntry {\n"
    "  const char* fragmentSpirvResource;\n"
    "  const char* vertexSpirvResource;\n"
    "  const char* debugName;\n"
    "  int format;         // VulkanRenderGraph::Format\n"
    "  int scaleSource;    // VulkanRenderGraph::ScaleSource\n"
    "  float scaleX;\n"
    "  float scaleY;\n"
    "  int absoluteWidth;\n"
    "  int absoluteHeight;\n"
    "  int scaleInputPassIndex;\n"
    "  bool linearFilter;\n"
    "  bool mipmap;\n"
    "  bool cacheByParameters;\n"
    "  const char* constantBlackWhenZero;\n"
    "  float constantBlackAlpha;\n"
    "  bool shareConstantBlack;\n"
    "  int wrapMode;\n"
    "  bool isFeedbackTarget;\n"
    "  bool isFeedbackReader;\n"
    "  bool isFinalPass;\n"
    "  const int* sampledInputs;\n"
    "  int sampledInputCount;\n"
    "  const ParamEntry* params;\n"
    "  int paramCount;\n"
    "};\n"
    "\n"
    "struct PresetEntry {\n"
    "  const char* presetQrcPath;\n"
    "  const PassEntry* passes;\n"
    "  int passCount;\n"
    "  int feedbackPassIndex;\n"
    "  bool finalRealPassRespondsToHdr;\n"
    "  const PresetParamEntry* presetParams;\n"
    "  int presetParamCount;\n"
    "  // True == no GL text for this preset ships in res/qrc/shaders.qrc; the app can only\n"
    "  // render it through this manifest's Vulkan graph (see FirstPartyPresets's\n"
    "  // PresetDecl::vulkanOnly).\n"
    "  bool vulkanOnly;\n"
    "  // True == some pass's Slang source genuinely reads pc.frameCount/pc.frameDirection\n"
    "  // (build-time scan, see main's sourceUsesFrameCount()) -- the Vulkan-native\n"
    "  // stand-in for the GL path's resolved-uniform animation detection\n"
    "  // (OpenGLShaderPipeline::isAnimated()).\n"
    "  bool usesFrameCount;\n"
    "};\n"
    "\n";

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString scaleSourceName(VulkanRenderGraph::ScaleSource scaleSource)
{
    switch (static_cast<int>(scaleSource)) {
    case 1:
        return QStringLiteral("Viewport");
    case 2:
        return QStringLiteral("Absolute");
    default:
        return QStringLiteral("Source");
    }
}

QString sampledInputsText(const Pass &pass)
{
    if (pass.sampledInputs.isEmpty())
        return QStringLiteral("0");
    QStringList elements;
    for (const VulkanRenderGraph::ResourceRef &input : pass.sampledInputs)
        elements.append(QString::number(input.passIndex));
    return elements.join(QStringLiteral(", "));
}

void appendParamArray(const QString &arrayName, const Pass &pass, QString &out)
{
    out += QStringLiteral("inline constexpr ParamEntry ") + arrayName + QStringLiteral("[] = {\n");
    for (const VulkanRenderGraph::PushConstantParam &param : pass.params) {
        out += QStringLiteral("  { \"") + cEscape(param.id) + QStringLiteral("\", ")
            + QString::number(param.floatOffset) + QStringLiteral("u },\n");
    }
    out += QStringLiteral("};\n");
}

void appendPassEntry(const QString &entryName, const QString &inputsName, const QString &paramsName,
                     const Pass &pass, QString &out)
{
    const QString params = pass.params.isEmpty()
        ? QStringLiteral("nullptr, 0")
        : paramsName + QStringLiteral(", ") + QString::number(pass.params.size());
    out += QStringLiteral("inline constexpr PassEntry ") + entryName + QStringLiteral(" = {\n");
    out += QStringLiteral("  \"") + cEscape(pass.fragmentSpirvResource) + QStringLiteral("\",\n");
    out += QStringLiteral("  \"") + cEscape(pass.vertexSpirvResource) + QStringLiteral("\",\n");
    out += QStringLiteral("  \"") + cEscape(pass.debugName) + QStringLiteral("\",\n");
    out += QStringLiteral("  %1, // %2\n").arg(static_cast<int>(pass.format)).arg(formatName(pass.format));
    out += QStringLiteral("  %1, // %2\n")
               .arg(static_cast<int>(pass.scaleSource))
               .arg(scaleSourceName(pass.scaleSource));
    out += QStringLiteral("  ") + floatLiteral(pass.scaleX) + QStringLiteral(", ") + floatLiteral(pass.scaleY)
        + QStringLiteral(",\n");
    out += QStringLiteral("  %1, %2,\n").arg(pass.absoluteWidth).arg(pass.absoluteHeight);
    out += QStringLiteral("  %1,\n").arg(pass.scaleInputPassIndex);
    out += QStringLiteral("  ") + boolText(pass.linearFilter) + QStringLiteral(", ") + boolText(pass.mipmap)
        + QStringLiteral(",\n");
    out += QStringLiteral("  ") + boolText(pass.cacheByParameters) + QStringLiteral(",\n");
    out += QStringLiteral("  \"") + cEscape(pass.constantBlackWhenZero) + QStringLiteral("\", ")
        + floatLiteral(pass.constantBlackAlpha) + QStringLiteral(",\n");
    out += QStringLiteral("  ") + boolText(pass.shareConstantBlack) + QStringLiteral(",\n");
    out += QStringLiteral("  %1,\n").arg(pass.wrapMode);
    out += QStringLiteral("  ") + boolText(pass.isFeedbackTarget) + QStringLiteral(", ")
        + boolText(pass.isFeedbackReader) + QStringLiteral(", ") + boolText(pass.isFinalPass)
        + QStringLiteral(",\n");
    out += QStringLiteral("  ") + inputsName + QStringLiteral(", ") + QString::number(pass.sampledInputs.size())
        + QStringLiteral(",\n");
    out += QStringLiteral("  ") + params + QStringLiteral(",\n");
    out += QStringLiteral("};\n\n");
}

void appendPresetParamArray(const QString &arrayName, const QList<PresetParamMeta> &params, QString &out)
{
    out += QStringLiteral("inline constexpr PresetParamEntry ") + arrayName + QStringLiteral("[] = {\n");
    for (const PresetParamMeta &meta : params) {
        out += QStringLiteral("  { \"") + cEscape(meta.id) + QStringLiteral("\", \"") + cEscape(meta.description)
            + QStringLiteral("\", ") + floatLiteral(meta.initialValue) + QStringLiteral(", ")
            + floatLiteral(meta.defaultValue) + QStringLiteral(", ") + floatLiteral(meta.min)
            + QStringLiteral(", ") + floatLiteral(meta.max) + QStringLiteral(", ") + floatLiteral(meta.step)
            + QStringLiteral(" },\n");
    }
    out += QStringLiteral("};\n\n");
}

void appendPresetBlock(const EmittedPreset &preset, const QString &identifier, QString &out)
{
    const VulkanRenderGraph &graph = preset.graph;
    QStringList passEntryNames;
    for (qsizetype n = 0; n < graph.passes.size(); ++n) {
        const Pass &pass = graph.passes.at(n);
        const QString suffix = identifier + QLatin1Char('_') + QString::number(n);
        const QString inputsName = QStringLiteral("kSampledInputs_") + suffix;
        const QString paramsName = QStringLiteral("kParams_") + suffix;
        const QString entryName = QStringLiteral("kPass_") + suffix;
        passEntryNames.append(entryName);
        out += QStringLiteral("inline constexpr int ") + inputsName + QStringLiteral("[] = {")
            + sampledInputsText(pass) + QStringLiteral("};\n");
        if (!pass.params.isEmpty())
            appendParamArray(paramsName, pass, out);
        appendPassEntry(entryName, inputsName, paramsName, pass, out);
    }
    const QString passesName = QStringLiteral("kPasses_") + identifier;
    out += QStringLiteral("inline constexpr PassEntry ") + passesName + QStringLiteral("[] = {")
        + passEntryNames.join(QStringLiteral(", ")) + QStringLiteral("};\n\n");

    const QString presetParamsName = QStringLiteral("kPresetParams_") + identifier;
    if (!preset.presetParams.isEmpty())
        appendPresetParamArray(presetParamsName, preset.presetParams, out);

    out += QStringLiteral("inline constexpr PresetEntry kPreset_") + identifier + QStringLiteral(" = { \"")
        + cEscape(graph.presetQrcPath) + QStringLiteral("\", ") + passesName + QStringLiteral(", ")
        + QString::number(graph.passes.size()) + QStringLiteral(", ") + QString::number(graph.feedbackPassIndex)
        + QStringLiteral(", ") + boolText(graph.finalRealPassRespondsToHdr) + QStringLiteral(", ")
        + (preset.presetParams.isEmpty() ? QStringLiteral("nullptr") : presetParamsName) + QStringLiteral(", ")
        + QString::number(preset.presetParams.size()) + QStringLiteral(", ") + boolText(preset.vulkanOnly)
        + QStringLiteral(", ") + boolText(preset.usesFrameCount) + QStringLiteral(" };\n\n");
}

bool presetValuesAreFinite(const EmittedPreset &preset)
{
    for (const Pass &pass : preset.graph.passes) {
        if (!std::isfinite(pass.scaleX) || !std::isfinite(pass.scaleY) || !std::isfinite(pass.constantBlackAlpha))
            return false;
    }
    for (const PresetParamMeta &meta : preset.presetParams) {
        for (const float value : {meta.initialValue, meta.defaultValue, meta.min, meta.max, meta.step}) {
            if (!std::isfinite(value))
                return false;
        }
    }
    return true;
}

// Infinity and NaN have no portable C++ literal; refusing them keeps every
// header that is written compilable.
bool allValuesAreFinite(const QList<EmittedPreset> &presets)
{
    for (const EmittedPreset &preset : presets) {
        if (!presetValuesAreFinite(preset)) {
            std::fprintf(stderr, "passbake: preset '%s' carries a non-finite value, which has no C++ literal\n",
                         qPrintable(preset.name));
            return false;
        }
    }
    return true;
}

} // namespace

QString cEscape(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar unit : text) {
        if (unit == QLatin1Char('"') || unit == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(unit);
    }
    return escaped;
}

QString floatLiteral(float value)
{
    QString text = QString::number(static_cast<double>(value), 'g', 9);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('E')))
        text += QStringLiteral(".0");
    return text + QLatin1Char('f');
}

QString formatName(VulkanRenderGraph::Format format)
{
    switch (static_cast<int>(format)) {
    case 1:
        return QStringLiteral("RGBA16F");
    case 2:
        return QStringLiteral("RGBA8");
    case 3:
        return QStringLiteral("RGBA32F");
    default:
        return QStringLiteral("R11G11B10F");
    }
}

QString manifestText(const QList<EmittedPreset> &presets)
{
    QString out = QString::fromLatin1(kPrologue);
    QStringList identifiers;
    for (const EmittedPreset &preset : presets) {
        QString identifier = preset.name;
        identifier.replace(QLatin1Char('-'), QLatin1Char('_'));
        appendPresetBlock(preset, identifier, out);
        identifiers.append(identifier);
    }
    out += QStringLiteral("inline constexpr PresetEntry kPresets[] = {\n");
    for (const QString &identifier : identifiers)
        out += QStringLiteral("  kPreset_") + identifier + QStringLiteral(",\n");
    out += QStringLiteral("};\n\n}  // namespace RenderGraphManifestData\n");
    return out;
}

bool writeManifest(const QString &outputPath, const QList<EmittedPreset> &presets)
{
    if (!allValuesAreFinite(presets))
        return false;
    // A header that is already in place is left alone: a new modification time
    // alone would recompile everything that includes it.
    const QByteArray header = manifestText(presets).toUtf8();
    if (fileHoldsBytes(outputPath, header))
        return true;
    OutputFailure failure = OutputFailure::None;
    if (replaceFileContents(outputPath, header, failure))
        return true;
    const QByteArray pathText = outputPath.toLocal8Bit();
    if (failure == OutputFailure::Open)
        std::fprintf(stderr, "passbake: failed to open '%s' for writing\n", pathText.constData());
    else
        std::fprintf(stderr, "passbake: failed to write '%s'\n", pathText.constData());
    return false;
}

} // namespace passbake
