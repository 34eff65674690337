#include "VulkanRenderGraph.h"

#include <QSet>

#include <array>

namespace {

using Pass = VulkanRenderGraph::Pass;

bool isEarlierPassIndex(int value, int passIndex)
{
    return value >= 0 && value <= passIndex - 1;
}

QSet<QString> carriedParameterIds(const QList<Pass> &passes)
{
    QSet<QString> ids;
    for (const Pass &pass : passes) {
        for (const VulkanRenderGraph::PushConstantParam &param : pass.params)
            ids.insert(param.id);
    }
    return ids;
}

bool hasFeedbackOrFinalFlag(const Pass &pass)
{
    return pass.isFinalPass || pass.isFeedbackTarget || pass.isFeedbackReader;
}

bool slotsFitParameterBlock(const Pass &pass)
{
    std::array<bool, VulkanRenderGraph::MaxParamFloatsPerPass> used{};
    for (const VulkanRenderGraph::PushConstantParam &param : pass.params) {
        if (param.floatOffset >= used.size() || used[param.floatOffset])
            return false;
        used[param.floatOffset] = true;
    }
    return true;
}

bool constantBlackPassIsValid(const Pass &pass, const QSet<QString> &carriedIds)
{
    if (!carriedIds.contains(pass.constantBlackWhenZero))
        return false;
    if (hasFeedbackOrFinalFlag(pass) || pass.mipmap || pass.cacheByParameters)
        return false;
    // Compared as floats on purpose: -0.0 equals 0.0 and NaN equals nothing.
    return pass.constantBlackAlpha == 0.0f || pass.constantBlackAlpha == 1.0f;
}

bool parameterCachedPassIsValid(const Pass &pass)
{
    return !hasFeedbackOrFinalFlag(pass) && pass.sampledInputs.isEmpty()
        && pass.scaleSource == VulkanRenderGraph::ScaleSource::Absolute;
}

bool sampledInputsAreValid(const Pass &pass, int passIndex)
{
    for (const VulkanRenderGraph::ResourceRef &input : pass.sampledInputs) {
        const int value = input.passIndex;
        if (value == -1 && !pass.isFeedbackReader)
            return false;
        if (value != -1 && value != -2 && !isEarlierPassIndex(value, passIndex))
            return false;
    }
    return true;
}

// Checks one pass; counts it in finalPassCount when it is an ordinary final pass.
bool passIsValid(const Pass &pass, int passIndex, const QSet<QString> &carriedIds, int &finalPassCount)
{
    if (pass.scaleInputPassIndex < -1 || pass.scaleInputPassIndex > passIndex - 1)
        return false;
    if (pass.isFeedbackReader && !pass.isFeedbackTarget)
        return false;
    if ((pass.isFeedbackReader || pass.isFeedbackTarget) && pass.isFinalPass)
        return false;
    if (pass.auxPassIndex != -2 && !isEarlierPassIndex(pass.auxPassIndex, passIndex))
        return false;
    if (pass.fragmentSpirvResource.isEmpty() || pass.vertexSpirvResource.isEmpty())
        return false;
    if (pass.sampledInputs.size() > VulkanRenderGraph::MaxSampledInputsPerPass)
        return false;
    if (pass.params.size() > VulkanRenderGraph::MaxParamFloatsPerPass)
        return false;
    if (!slotsFitParameterBlock(pass))
        return false;
    if (pass.shareConstantBlack && (pass.constantBlackWhenZero.isEmpty() || pass.wrapMode != 1))
        return false;

    if (!pass.constantBlackWhenZero.isEmpty()) {
        if (!constantBlackPassIsValid(pass, carriedIds))
            return false;
    } else if (pass.cacheByParameters) {
        return parameterCachedPassIsValid(pass);
    } else if (pass.isFinalPass) {
        ++finalPassCount;
    }
    return sampledInputsAreValid(pass, passIndex);
}

} // namespace

bool VulkanRenderGraph::isValid() const
{
    const int passCount = static_cast<int>(passes.size());
    if (passCount < 1)
        return false;
    if (feedbackPassIndex < -1 || feedbackPassIndex > passCount - 1)
        return false;

    const QSet<QString> carriedIds = carriedParameterIds(passes);
    int finalPassCount = 0;
    for (int i = 0; i < passCount; ++i) {
        if (!passIsValid(passes.at(i), i, carriedIds, finalPassCount))
            return false;
    }

    if (feedbackPassIndex >= 0) {
        const Pass &feedbackPass = passes.at(feedbackPassIndex);
        if (!feedbackPass.isFeedbackTarget || feedbackPass.isFinalPass)
            return false;
    }
    return finalPassCount == 1 && passes.last().isFinalPass;
}
