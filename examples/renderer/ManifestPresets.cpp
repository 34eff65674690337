// The one file that includes the generated header: it turns the header's
// tables into the renderer's own records, as the application's catalogue
// turns them into its render graphs. Nothing else of the renderer knows the
// header's types.
#include "ManifestPresets.h"

#include "RenderGraphManifest.h"

#include <cstring>

namespace {

using RenderGraphManifestData::PassEntry;
using RenderGraphManifestData::PresetEntry;

// The header names a preset only by the resource path of its preset text,
// ":/shaders/NAME.EXT".
QString presetName(const char *qrcPath)
{
    // Section -1 is the text after the last slash.
    QString name = QString::fromUtf8(qrcPath).section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Cuts at the last dot, so "a.b.json" gives "a.b". A name that starts with its one dot is kept
    // whole.
    return dot > 0 ? name.left(dot) : name;
}

// Unlike presetName, keeps the extension: ":/shaders/blur.spv" gives "blur.spv".
QString programFile(const char *resourcePath)
{
    return QString::fromUtf8(resourcePath).section(QLatin1Char('/'), -1);
}

// The starting value of the preset's parameter with this id.
bool startingValue(const PresetEntry &preset, const char *id, float *value)
{
    // The first entry with the id wins. If none matches, *value is left alone and the caller
    // reports the problem.
    for (int i = 0; i < preset.presetParamCount; ++i) {
        if (std::strcmp(preset.presetParams[i].id, id) == 0) {
            *value = preset.presetParams[i].initialValue;
            return true;
        }
    }
    return false;
}

// An unknown code is refused rather than mapped to a default, so loadPass can name it in its
// message.
bool scaleRule(int code, ScaleRule *rule)
{
    switch (code) {
    case 0: *rule = ScaleRule::Source; return true;
    case 1: *rule = ScaleRule::Viewport; return true;
    case 2: *rule = ScaleRule::Absolute; return true;
    default: return false;
    }
}

// Pass 2 may sample passes 0 and 1, but not itself or a later one. The feedback input is open to
// feedback targets, and the source to pass 0.
bool isInputOf(int input, int passIndex, bool feedbackTarget)
{
    return (input >= 0 && input < passIndex) || (input == kFeedbackInput && feedbackTarget)
        || (input == kSourceInput && passIndex == 0);
}

// Puts each parameter's starting value at its float offset in pass->params. Floats that no slot
// names are not touched.
bool fillSlots(const PresetEntry &preset, const PassEntry &entry, PresetPass *pass, QString *problem)
{
    for (int i = 0; i < entry.paramCount; ++i) {
        const auto &slot = entry.params[i];
        // Must come before the lookup, which writes straight into params at this offset. Offsets
        // count floats, so the last one allowed is kParamFloats - 1.
        if (slot.floatOffset >= static_cast<unsigned>(kParamFloats)) {
            *problem = QStringLiteral("slot %1 of '%2' lies past the %3 parameter floats")
                           .arg(slot.floatOffset).arg(QString::fromUtf8(slot.id)).arg(kParamFloats);
            return false;
        }
        if (!startingValue(preset, slot.id, &pass->params[slot.floatOffset])) {
            *problem = QStringLiteral("slot %1 carries '%2', which is not in the preset's parameter table")
                           .arg(slot.floatOffset).arg(QString::fromUtf8(slot.id));
            return false;
        }
    }
    return true;
}

// An empty id means the pass has no such parameter, which is no error: the constant-black fields
// then keep their initial values.
bool constantBlack(const PresetEntry &preset, const PassEntry &entry, PresetPass *pass, QString *problem)
{
    if (entry.constantBlackWhenZero[0] == '\0')
        return true;
    float value = 0.0f;
    if (!startingValue(preset, entry.constantBlackWhenZero, &value)) {
        *problem = QStringLiteral("its constant-black parameter '%1' is not in the preset's parameter table")
                       .arg(QString::fromUtf8(entry.constantBlackWhenZero));
        return false;
    }
    // An exact comparison with the starting value: 0.0 sets the flag, 0.01 does not.
    pass->constantBlack = value == 0.0f;
    pass->constantBlackAlpha = entry.constantBlackAlpha;
    pass->shareConstantBlack = entry.shareConstantBlack;
    return true;
}

// Copies and checks one pass. On failure the pass is left half filled and problem says why;
// loadManifestPresets adds the preset and pass to the text and drops the pass.
bool loadPass(const PresetEntry &preset, int index, PresetPass *pass, QString *problem)
{
    const PassEntry &entry = preset.passes[index];
    pass->name = QString::fromUtf8(entry.debugName);
    pass->fragmentProgram = programFile(entry.fragmentSpirvResource);
    pass->vertexProgram = programFile(entry.vertexSpirvResource);
    pass->format = entry.format;
    if (!scaleRule(entry.scaleSource, &pass->scaleRule)) {
        *problem = QStringLiteral("its size-rule code %1 is none of 0, 1 and 2").arg(entry.scaleSource);
        return false;
    }
    pass->scaleX = entry.scaleX;
    pass->scaleY = entry.scaleY;
    pass->absoluteWidth = entry.absoluteWidth;
    pass->absoluteHeight = entry.absoluteHeight;
    // Lets through -1 and the passes before this one, so pass 0 can hold only -1.
    if (entry.scaleInputPassIndex < -1 || entry.scaleInputPassIndex >= index) {
        *problem = QStringLiteral("its size reference %1 is no earlier pass").arg(entry.scaleInputPassIndex);
        return false;
    }
    pass->scaleInputPassIndex = entry.scaleInputPassIndex;
    pass->linearFilter = entry.linearFilter;
    pass->mipmap = entry.mipmap;
    pass->cacheByParameters = entry.cacheByParameters;
    pass->wrapMode = entry.wrapMode;
    pass->feedbackTarget = entry.isFeedbackTarget;
    pass->finalPass = entry.isFinalPass;
    // Checked both ways: a last pass without the flag fails, and so does an earlier pass that has
    // it.
    if (entry.isFinalPass != (index == preset.passCount - 1)) {
        *problem = QStringLiteral("only the last pass writes the final image");
        return false;
    }
    // The order of the inputs is kept as the header lists them.
    for (int i = 0; i < entry.sampledInputCount; ++i) {
        const int input = entry.sampledInputs[i];
        if (!isInputOf(input, index, entry.isFeedbackTarget)) {
            *problem = QStringLiteral("its sampled input %1 is no earlier pass, no feedback of its own and no source")
                           .arg(input);
            return false;
        }
        pass->sampledInputs.push_back(input);
    }
    // Stops at the first failure, so problem describes the check that failed.
    return fillSlots(preset, entry, pass, problem) && constantBlack(preset, entry, pass, problem);
}

} // namespace

// Stops at the first bad pass or empty preset. The presets loaded before it stay in the list, so a
// caller must go by the return value.
bool loadManifestPresets(std::vector<RenderPreset> *presets, QString *error)
{
    presets->clear();
    for (const PresetEntry &entry : RenderGraphManifestData::kPresets) {
        RenderPreset preset;
        preset.name = presetName(entry.presetQrcPath);
        for (int i = 0; i < entry.passCount; ++i) {
            PresetPass pass;
            QString problem;
            if (!loadPass(entry, i, &pass, &problem)) {
                *error = QStringLiteral("preset '%1' pass %2 ('%3'): %4")
                             .arg(preset.name).arg(i).arg(QString::fromUtf8(entry.passes[i].debugName), problem);
                return false;
            }
            preset.passes.push_back(std::move(pass));
        }
        // With no passes the loop above checks nothing, so this case needs its own test.
        if (preset.passes.empty()) {
            *error = QStringLiteral("preset '%1' has no passes").arg(preset.name);
            return false;
        }
        // Reached after all of the preset's passes have loaded, so the list holds no partly loaded
        // preset.
        presets->push_back(std::move(preset));
    }
    return true;
}
