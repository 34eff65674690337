#include "ManifestWriter.h"

#include "WriterText.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The header is written straight into the array that is returned, through a
// cursor whose spare room is checked inline. It is made of many thousands of
// short pieces, and a library call for each would cost more than copying
// their bytes.
struct HeaderBuffer {
    QByteArray bytes;      // the bytes written so far, then spare room
    char *end = nullptr;   // one past the last byte written
    char *limit = nullptr; // one past the spare room
};

HeaderBuffer headerBuffer(qsizetype capacity)
{
    HeaderBuffer out;
    out.bytes.resize(capacity);
    out.end = out.bytes.data();
    out.limit = out.end + out.bytes.size();
    return out;
}

// Doubling keeps a header longer than foreseen to a few reallocations.
void growRoom(HeaderBuffer &out, qsizetype count)
{
    const qsizetype written = out.end - out.bytes.constData();
    out.bytes.resize(std::max(2 * out.bytes.size(), written + count));
    out.end = out.bytes.data() + written;
    out.limit = out.bytes.data() + out.bytes.size();
}

// Where the next count bytes go; they are counted as written by moving end.
char *room(HeaderBuffer &out, qsizetype count)
{
    if (out.limit - out.end < count)
        growRoom(out, count);
    return out.end;
}

QByteArray writtenBytes(HeaderBuffer &out)
{
    out.bytes.resize(out.end - out.bytes.constData());
    return std::move(out.bytes);
}

void appendBytes(HeaderBuffer &out, const char *data, qsizetype count)
{
    std::memcpy(room(out, count), data, static_cast<std::size_t>(count));
    out.end += count;
}

// Inlined, the length of a string literal is known where it is appended.
HeaderBuffer &operator+=(HeaderBuffer &out, std::string_view text)
{
    appendBytes(out, text.data(), static_cast<qsizetype>(text.size()));
    return out;
}

HeaderBuffer &operator+=(HeaderBuffer &out, QLatin1String text)
{
    appendBytes(out, text.data(), text.size());
    return out;
}

HeaderBuffer &operator+=(HeaderBuffer &out, char c)
{
    *room(out, 1) = c;
    ++out.end;
    return out;
}

void appendBool(HeaderBuffer &out, bool value)
{
    out += value ? std::string_view("true") : std::string_view("false");
}

void appendNumber(HeaderBuffer &out, long long value)
{
    constexpr qsizetype kLongestNumber = 20; // "-9223372036854775808"
    char *at = room(out, kLongestNumber);
    out.end = std::to_chars(at, at + kLongestNumber, value).ptr;
}

// Text the header carries without escaping, such as an exponent literal.
void appendText(HeaderBuffer &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    appendBytes(out, utf8.constData(), utf8.size());
}

// Nearly all of the header's strings are ASCII with nothing to escape, and
// ASCII units are their own UTF-8 bytes. So each unit is copied as it is
// checked, and the copy only counts as written when every unit passed; without
// an early exit the compiler handles many units at once.
bool appendPlainAscii(HeaderBuffer &out, QStringView text)
{
    char *to = room(out, text.size());
    char16_t allBits = 0; // the units or'ed together, below 0x80 only when all are ASCII
    char16_t escapes = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        allBits |= unit;
        escapes |= char16_t(unit == u'"') | char16_t(unit == u'\\');
        *to++ = static_cast<char>(unit);
    }
    if (allBits >= 0x80 || escapes != 0)
        return false;
    out.end = to;
    return true;
}

// The header's text as UTF-8, escaped.
void appendEscaped(HeaderBuffer &out, const QString &text)
{
    if (!appendPlainAscii(out, text))
        appendText(out, cEscape(text));
}

// Between 1e-4 and 1e9 'g' writes no exponent, and nine significant digits are
// found exactly in double arithmetic: a float's mantissa has 24 bits and 10^p
// for p up to 12 is 5^p (28 bits) times a power of two, so magnitude * 10^p is
// the exact scaled value and splitting it at the point is exact too. No float
// lies within half a unit of the ninth digit below a power of ten, so rounding
// never carries into a tenth digit. Gives the nine digits as one integer and
// the decimal exponent of the first; false outside that range.
bool nineSignificantDigits(double magnitude, std::uint32_t &digits, int &exponent)
{
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    for (int p = 0; p < static_cast<int>(std::size(kPowersOfTen)); ++p) {
        const double scaled = magnitude * kPowersOfTen[p];
        if (scaled < 1e8)
            continue;
        if (scaled >= 1e9)
            return false;
        double whole = std::floor(scaled);
        // Qt rounds an exact tie away from zero, where printf would round to even.
        if (scaled - whole >= 0.5)
            whole += 1.0;
        digits = static_cast<std::uint32_t>(whole);
        exponent = 8 - p;
        return true;
    }
    return false;
}

// The digits as 'g' writes them without an exponent, trailing zeros dropped,
// and "f". The value is not whole: a float with a fraction keeps part of it at
// nine significant digits, as its spacing is more than a unit of the ninth.
void appendPlainLiteral(HeaderBuffer &out, bool negative, std::uint32_t digits, int exponent)
{
    // digits has nine digits, so they fill significant exactly.
    char significant[9];
    std::to_chars(significant, significant + sizeof significant, digits);
    int count = 9;
    while (significant[count - 1] == '0')
        --count;
    constexpr qsizetype kLongestLiteral = 16; // "-0.000123456789f"
    char *end = room(out, kLongestLiteral);
    if (negative)
        *end++ = '-';
    const int wholeDigits = exponent + 1;
    if (wholeDigits <= 0) {
        *end++ = '0';
        *end++ = '.';
        end = std::fill_n(end, -wholeDigits, '0');
        end = std::copy_n(significant, count, end);
    } else {
        end = std::copy_n(significant, wholeDigits, end);
        *end++ = '.';
        end = std::copy(significant + wholeDigits, significant + count, end);
    }
    *end++ = 'f';
    out.end = end;
}

// With nine significant digits 'g' writes a whole number below 1e9 digit for
// digit, as the integer is written; most values in the catalogue are such
// numbers.
bool isSmallWholeNumber(float value)
{
    return std::fabs(value) < 1e9f && value == static_cast<float>(static_cast<std::int32_t>(value));
}

void appendFloat(HeaderBuffer &out, float value)
{
    std::uint32_t digits = 0;
    int exponent = 0;
    // Qt writes negative zero as "0", so zero takes no sign here either.
    if (value == 0.0f) {
        out += "0.0f";
    } else if (isSmallWholeNumber(value)) {
        appendNumber(out, static_cast<std::int32_t>(value));
        out += ".0f";
    } else if (nineSignificantDigits(std::fabs(static_cast<double>(value)), digits, exponent)) {
        appendPlainLiteral(out, value < 0.0f, digits, exponent);
    } else {
        // Exponent notation, which needs no ".0", is rare in the catalogue; Qt
        // formats it.
        appendText(out, QString::number(static_cast<double>(value), 'g', 9));
        out += 'f';
    }
}

// "<prefix><identifier>_<index>", the name of one of a pass's tables.
void appendPassTableName(HeaderBuffer &out, std::string_view prefix, const std::string &identifier, qsizetype passIndex)
{
    out += prefix;
    out += identifier;
    out += '_';
    appendNumber(out, passIndex);
}

void appendSampledInputsArray(const std::string &identifier, qsizetype passIndex, const Pass &pass, HeaderBuffer &out)
{
    out += "inline constexpr int ";
    appendPassTableName(out, "kSampledInputs_", identifier, passIndex);
    out += "[] = {";
    if (pass.sampledInputs.isEmpty())
        out += '0';
    for (qsizetype i = 0; i < pass.sampledInputs.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendNumber(out, pass.sampledInputs.at(i).passIndex);
    }
    out += "};\n";
}

void appendParamArray(const std::string &identifier, qsizetype passIndex, const Pass &pass, HeaderBuffer &out)
{
    out += "inline constexpr ParamEntry ";
    appendPassTableName(out, "kParams_", identifier, passIndex);
    out += "[] = {\n";
    for (const VulkanRenderGraph::PushConstantParam &param : pass.params) {
        out += "  { \"";
        appendEscaped(out, param.id);
        out += "\", ";
        appendNumber(out, param.floatOffset);
        out += "u },\n";
    }
    out += "};\n";
}

void appendStringLine(HeaderBuffer &out, const QString &text)
{
    out += "  \"";
    appendEscaped(out, text);
    out += "\",\n";
}

void appendPassEntry(const std::string &identifier, qsizetype passIndex, const Pass &pass, HeaderBuffer &out)
{
    out += "inline constexpr PassEntry ";
    appendPassTableName(out, "kPass_", identifier, passIndex);
    out += " = {\n";
    appendStringLine(out, pass.fragmentSpirvResource);
    appendStringLine(out, pass.vertexSpirvResource);
    appendStringLine(out, pass.debugName);
    out += "  ";
    appendNumber(out, static_cast<int>(pass.format));
    out += ", // ";
    out += formatName(pass.format);
    out += "\n  ";
    appendNumber(out, static_cast<int>(pass.scaleSource));
    out += ", // ";
    out += scaleSourceName(pass.scaleSource);
    out += "\n  ";
    appendFloat(out, pass.scaleX);
    out += ", ";
    appendFloat(out, pass.scaleY);
    out += ",\n  ";
    appendNumber(out, pass.absoluteWidth);
    out += ", ";
    appendNumber(out, pass.absoluteHeight);
    out += ",\n  ";
    appendNumber(out, pass.scaleInputPassIndex);
    out += ",\n  ";
    appendBool(out, pass.linearFilter);
    out += ", ";
    appendBool(out, pass.mipmap);
    out += ",\n  ";
    appendBool(out, pass.cacheByParameters);
    out += ",\n  \"";
    appendEscaped(out, pass.constantBlackWhenZero);
    out += "\", ";
    appendFloat(out, pass.constantBlackAlpha);
    out += ",\n  ";
    appendBool(out, pass.shareConstantBlack);
    out += ",\n  ";
    appendNumber(out, pass.wrapMode);
    out += ",\n  ";
    appendBool(out, pass.isFeedbackTarget);
    out += ", ";
    appendBool(out, pass.isFeedbackReader);
    out += ", ";
    appendBool(out, pass.isFinalPass);
    out += ",\n  ";
    appendPassTableName(out, "kSampledInputs_", identifier, passIndex);
    out += ", ";
    appendNumber(out, pass.sampledInputs.size());
    out += ",\n  ";
    if (pass.params.isEmpty()) {
        out += "nullptr, 0";
    } else {
        appendPassTableName(out, "kParams_", identifier, passIndex);
        out += ", ";
        appendNumber(out, pass.params.size());
    }
    out += ",\n};\n\n";
}

void appendPresetParamArray(const std::string &identifier, const QList<PresetParamMeta> &params, HeaderBuffer &out)
{
    out += "inline constexpr PresetParamEntry kPresetParams_";
    out += identifier;
    out += "[] = {\n";
    for (const PresetParamMeta &meta : params) {
        out += "  { \"";
        appendEscaped(out, meta.id);
        out += "\", \"";
        appendEscaped(out, meta.description);
        out += "\", ";
        appendFloat(out, meta.initialValue);
        for (const float value : {meta.defaultValue, meta.min, meta.max, meta.step}) {
            out += ", ";
            appendFloat(out, value);
        }
        out += " },\n";
    }
    out += "};\n\n";
}

void appendPresetEntry(const EmittedPreset &preset, const std::string &identifier, HeaderBuffer &out)
{
    const VulkanRenderGraph &graph = preset.graph;
    out += "inline constexpr PresetEntry kPreset_";
    out += identifier;
    out += " = { \"";
    appendEscaped(out, graph.presetQrcPath);
    out += "\", kPasses_";
    out += identifier;
    out += ", ";
    appendNumber(out, graph.passes.size());
    out += ", ";
    appendNumber(out, graph.feedbackPassIndex);
    out += ", ";
    appendBool(out, graph.finalRealPassRespondsToHdr);
    out += ", ";
    if (preset.presetParams.isEmpty()) {
        out += "nullptr";
    } else {
        out += "kPresetParams_";
        out += identifier;
    }
    out += ", ";
    appendNumber(out, preset.presetParams.size());
    out += ", ";
    appendBool(out, preset.vulkanOnly);
    out += ", ";
    appendBool(out, preset.usesFrameCount);
    out += " };\n\n";
}

void appendPresetBlock(const EmittedPreset &preset, const std::string &identifier, HeaderBuffer &out)
{
    const QList<Pass> &passes = preset.graph.passes;
    for (qsizetype n = 0; n < passes.size(); ++n) {
        appendSampledInputsArray(identifier, n, passes.at(n), out);
        if (!passes.at(n).params.isEmpty())
            appendParamArray(identifier, n, passes.at(n), out);
        appendPassEntry(identifier, n, passes.at(n), out);
    }
    out += "inline constexpr PassEntry kPasses_";
    out += identifier;
    out += "[] = {";
    for (qsizetype n = 0; n < passes.size(); ++n) {
        if (n > 0)
            out += ", ";
        appendPassTableName(out, "kPass_", identifier, n);
    }
    out += "};\n\n";

    if (!preset.presetParams.isEmpty())
        appendPresetParamArray(identifier, preset.presetParams, out);
    appendPresetEntry(preset, identifier, out);
}

bool presetValuesHaveLiterals(const EmittedPreset &preset)
{
    for (const Pass &pass : preset.graph.passes) {
        if (!hasCppLiteral(pass.scaleX) || !hasCppLiteral(pass.scaleY) || !hasCppLiteral(pass.constantBlackAlpha))
            return false;
    }
    for (const PresetParamMeta &meta : preset.presetParams) {
        for (const float value : {meta.initialValue, meta.defaultValue, meta.min, meta.max, meta.step}) {
            if (!hasCppLiteral(value))
                return false;
        }
    }
    return true;
}

bool allValuesHaveLiterals(const QList<EmittedPreset> &presets, Diagnostic *error)
{
    for (const EmittedPreset &preset : presets) {
        if (!presetValuesHaveLiterals(preset)) {
            *error = diagnostic(QString::asprintf("preset '%s' carries a non-finite value, which has no C++ literal",
                                                  qUtf8Printable(preset.name)));
            return false;
        }
    }
    return true;
}

} // namespace

QString floatLiteral(float value)
{
    HeaderBuffer text = headerBuffer(32);
    appendFloat(text, value);
    return QString::fromLatin1(writtenBytes(text));
}

bool manifestBytes(const QList<EmittedPreset> &presets, QByteArray &bytes, Diagnostic *error)
{
    if (!allValuesHaveLiterals(presets, error))
        return false;
    // About 8 KiB per preset in the catalogue; growing the buffer step by step
    // would copy the header several times over.
    HeaderBuffer out = headerBuffer(qsizetype(sizeof kPrologue) + presets.size() * 10 * 1024);
    out += kPrologue;
    std::vector<std::string> identifiers;
    for (const EmittedPreset &preset : presets) {
        QString identifier = preset.name;
        identifier.replace(QLatin1Char('-'), QLatin1Char('_'));
        identifiers.push_back(identifier.toStdString());
        appendPresetBlock(preset, identifiers.back(), out);
    }
    out += "inline constexpr PresetEntry kPresets[] = {\n";
    for (const std::string &identifier : identifiers) {
        out += "  kPreset_";
        out += identifier;
        out += ",\n";
    }
    out += "};\n\n}  // namespace RenderGraphManifestData\n";
    bytes = writtenBytes(out);
    return true;
}

} // namespace passbake
