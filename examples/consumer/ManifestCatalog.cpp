/*
 * Turns the constant tables of the generated manifest back into render graphs and parameter lists.
 * loadAllPresets walks kPresets and hands its entries to loadPreset, which resets its output,
 * converts the passes through passFromEntry, adds the parameters and ends with the graph's own
 * validity check. Text is read as UTF-8, and the integers for format and scale source are
 * range-checked before they become enumerators. The first failure ends the walk.
 */
#include "ManifestCatalog.h"

namespace {

using namespace RenderGraphManifestData;
using Pass = VulkanRenderGraph::Pass;

bool formatFromEntry(int value, VulkanRenderGraph::Format &format)
{
    // The check comes before the cast, and format keeps its old value on failure. RGBA32F is the
    // upper bound, so an enumerator with a higher value is rejected until the bound moves with it.
    if (value < 0 || value > static_cast<int>(VulkanRenderGraph::Format::RGBA32F))
        return false;
    format = static_cast<VulkanRenderGraph::Format>(value);
    return true;
}

bool scaleSourceFromEntry(int value, VulkanRenderGraph::ScaleSource &scaleSource)
{
    // Same rule as for the format, with Absolute as the highest value accepted.
    if (value < 0 || value > static_cast<int>(VulkanRenderGraph::ScaleSource::Absolute))
        return false;
    scaleSource = static_cast<VulkanRenderGraph::ScaleSource>(value);
    return true;
}

// Appends without clearing, so the pass must arrive with empty lists; passFromEntry sees to that
// by resetting it first. A count of zero never indexes the array.
void copyLists(const PassEntry &entry, Pass &pass)
{
    for (int i = 0; i < entry.sampledInputCount; ++i)
        pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{entry.sampledInputs[i]});
    for (int i = 0; i < entry.paramCount; ++i)
        pass.params.append(VulkanRenderGraph::PushConstantParam{QString::fromUtf8(entry.params[i].id),
                                                                entry.params[i].floatOffset});
}

// The fields the manifest does not carry keep their defaults.
bool passFromEntry(const PassEntry &entry, Pass &pass)
{
    pass = Pass();
    pass.fragmentSpirvResource = QString::fromUtf8(entry.fragmentSpirvResource);
    pass.vertexSpirvResource = QString::fromUtf8(entry.vertexSpirvResource);
    pass.debugName = QString::fromUtf8(entry.debugName);
    // A value out of range leaves the pass half filled, and loadPreset then drops it instead of
    // appending it.
    if (!formatFromEntry(entry.format, pass.format) || !scaleSourceFromEntry(entry.scaleSource, pass.scaleSource))
        return false;
    pass.scaleX = entry.scaleX;
    pass.scaleY = entry.scaleY;
    pass.absoluteWidth = entry.absoluteWidth;
    pass.absoluteHeight = entry.absoluteHeight;
    pass.scaleInputPassIndex = entry.scaleInputPassIndex;
    pass.linearFilter = entry.linearFilter;
    pass.mipmap = entry.mipmap;
    pass.cacheByParameters = entry.cacheByParameters;
    pass.constantBlackWhenZero = QString::fromUtf8(entry.constantBlackWhenZero);
    pass.constantBlackAlpha = entry.constantBlackAlpha;
    pass.shareConstantBlack = entry.shareConstantBlack;
    pass.wrapMode = entry.wrapMode;
    pass.isFeedbackTarget = entry.isFeedbackTarget;
    pass.isFeedbackReader = entry.isFeedbackReader;
    pass.isFinalPass = entry.isFinalPass;
    copyLists(entry, pass);
    return true;
}

PresetParameter parameterFromEntry(const PresetParamEntry &entry)
{
    PresetParameter parameter;
    parameter.id = QString::fromUtf8(entry.id);
    parameter.description = QString::fromUtf8(entry.description);
    parameter.initialValue = entry.initialValue;
    parameter.defaultValue = entry.defaultValue;
    parameter.min = entry.min;
    parameter.max = entry.max;
    parameter.step = entry.step;
    return parameter;
}

} // namespace

bool loadPreset(const PresetEntry &entry, LoadedPreset &preset)
{
    preset = LoadedPreset();
    VulkanRenderGraph &graph = preset.graph;
    graph.presetQrcPath = QString::fromUtf8(entry.presetQrcPath);
    graph.feedbackPassIndex = entry.feedbackPassIndex;
    graph.finalRealPassRespondsToHdr = entry.finalRealPassRespondsToHdr;
    for (int i = 0; i < entry.passCount; ++i) {
        Pass pass;
        if (!passFromEntry(entry.passes[i], pass))
            return false;
        graph.passes.append(pass);
    }
    for (int i = 0; i < entry.presetParamCount; ++i)
        preset.parameters.append(parameterFromEntry(entry.presetParams[i]));
    preset.vulkanOnly = entry.vulkanOnly;
    preset.usesFrameCount = entry.usesFrameCount;
    // Validity is asked last, once the passes and the feedback index are in place. On false the
    // preset still holds what was rebuilt so far.
    return graph.isValid();
}

bool loadAllPresets(QList<LoadedPreset> &presets, int &failedIndex)
{
    presets.clear();
    failedIndex = -1;
    int index = 0;
    for (const PresetEntry &entry : kPresets) {
        LoadedPreset preset;
        if (!loadPreset(entry, preset)) {
            failedIndex = index;
            return false;
        }
        // Only loaded presets get here, so if the third entry fails, failedIndex is 2 and the list
        // holds the first two.
        presets.append(preset);
        ++index;
    }
    return true;
}
