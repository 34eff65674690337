/*
 * Decides whether a render graph keeps its structural rules and names the first one it breaks.
 * firstBrokenRule checks the graph's pass count and feedback index, then each pass in order, then
 * the rules that need all passes to be sound. The helpers for a pass answer with a bare Rule, to
 * which firstBrokenRule adds the pass index. The order matters both for which rule is reported and
 * because later checks rely on earlier ones. Nothing here changes the graph, and ruleText turns a
 * rule into words.
 */
#include "VulkanRenderGraph.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;
using Rule = VulkanRenderGraph::Rule;

// Pass 0 has no earlier pass, so every value fails for it; pass 2 accepts 0 and 1. Negative
// values, which elsewhere stand for special images or for none, fail too.
bool isEarlierPassIndex(int value, int passIndex)
{
    return value >= 0 && value <= passIndex - 1;
}

// Gathers the ids over the whole graph, not just up to some pass, so a constant-black pass may
// name a parameter that only a later pass receives.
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

// Reading feedback implies being a target, but a target need not read its own feedback. Either
// flag rules out the final pass.
bool feedbackFlagsAgree(const Pass &pass)
{
    if (pass.isFeedbackReader && !pass.isFeedbackTarget)
        return false;
    return !((pass.isFeedbackReader || pass.isFeedbackTarget) && pass.isFinalPass);
}

// Offsets count floats, not bytes, and may leave gaps: 0 and 14 together are fine, 15 is out of
// range, and 3 given twice is refused.
bool slotsFitParameterBlock(const Pass &pass)
{
    std::array<bool, VulkanRenderGraph::MaxParamFloatsPerPass> used{};
    for (const VulkanRenderGraph::PushConstantParam &param : pass.params) {
        // The range test must stay in front, as it keeps the array lookup within bounds.
        if (param.floatOffset >= used.size() || used[param.floatOffset])
            return false;
        used[param.floatOffset] = true;
    }
    return true;
}

// Holds at once for a pass that does not share its constant black; the parameter name and the wrap
// mode matter only when it does.
bool sharedConstantBlackIsValid(const Pass &pass)
{
    return !pass.shareConstantBlack
        || (!pass.constantBlackWhenZero.isEmpty()
            && pass.wrapMode == VulkanRenderGraph::SharedConstantBlackWrapMode);
}

// Called only for a pass whose constantBlackWhenZero is not empty. That id must be among those
// some pass of the graph receives.
bool constantBlackPassIsValid(const Pass &pass, const QSet<QString> &carriedIds)
{
    if (!carriedIds.contains(pass.constantBlackWhenZero))
        return false;
    if (hasFeedbackOrFinalFlag(pass) || pass.mipmap || pass.cacheByParameters)
        return false;
    // Compared as floats on purpose: -0.0 equals 0.0 and NaN equals nothing.
    return pass.constantBlackAlpha == 0.0f || pass.constantBlackAlpha == 1.0f;
}

// Scale source is tested, but the absolute width and height themselves are not.
bool parameterCachedPassIsValid(const Pass &pass)
{
    return !hasFeedbackOrFinalFlag(pass) && pass.sampledInputs.isEmpty()
        && pass.scaleSource == VulkanRenderGraph::ScaleSource::Absolute;
}

bool sampledInputsAreValid(const Pass &pass, int passIndex)
{
    for (const ResourceRef &input : pass.sampledInputs) {
        const int value = input.passIndex;
        if (value == ResourceRef::FeedbackImage && !pass.isFeedbackReader)
            return false;
        // For pass 2 this lets through -2, 0 and 1, and -1 if the pass reads feedback; 2 itself, 3
        // and -3 are refused.
        if (value != ResourceRef::FeedbackImage && value != ResourceRef::SourceImage
            && !isEarlierPassIndex(value, passIndex))
            return false;
    }
    return true;
}

// The rules every pass keeps, whatever its kind.
std::optional<Rule> firstBrokenFieldRule(const Pass &pass, int passIndex)
{
    // Here -1 means no input pass, so pass 0 can hold only -1.
    if (pass.scaleInputPassIndex < -1 || pass.scaleInputPassIndex > passIndex - 1)
        return Rule::ExtentFromEarlierPass;
    if (!feedbackFlagsAgree(pass))
        return Rule::FeedbackFlags;
    // The mark for no auxiliary pass is -2, unlike the -1 of the extent above, so -1 is refused
    // here.
    if (pass.auxPassIndex != -2 && !isEarlierPassIndex(pass.auxPassIndex, passIndex))
        return Rule::AuxFromEarlierPass;
    if (pass.fragmentSpirvResource.isEmpty() || pass.vertexSpirvResource.isEmpty())
        return Rule::ShaderResources;
    if (pass.sampledInputs.size() > VulkanRenderGraph::MaxSampledInputsPerPass)
        return Rule::SampledInputLimit;
    // Comes before the slot check so that 16 parameters are reported as too many; with only 15
    // slots they would otherwise always show up as a slot clash or a slot out of range.
    if (pass.params.size() > VulkanRenderGraph::MaxParamFloatsPerPass)
        return Rule::ParameterLimit;
    if (!slotsFitParameterBlock(pass))
        return Rule::ParameterSlots;
    if (!sharedConstantBlackIsValid(pass))
        return Rule::SharedConstantBlack;
    return std::nullopt;
}

// Then the rule of the pass's kind, and the input rule, which a
// parameter-cached pass, sampling nothing, keeps already.
std::optional<Rule> firstBrokenPassRule(const Pass &pass, int passIndex, const QSet<QString> &carriedIds)
{
    if (const std::optional<Rule> broken = firstBrokenFieldRule(pass, passIndex))
        return broken;
    // A constant-black name takes precedence over cacheByParameters: a pass with both is judged
    // here and breaks ConstantBlackPass. A sound one still goes on to the input check below.
    if (!pass.constantBlackWhenZero.isEmpty()) {
        if (!constantBlackPassIsValid(pass, carriedIds))
            return Rule::ConstantBlackPass;
    } else if (pass.cacheByParameters) {
        if (!parameterCachedPassIsValid(pass))
            return Rule::ParameterCachedPass;
        return std::nullopt;
    }
    if (!sampledInputsAreValid(pass, passIndex))
        return Rule::SampledInputs;
    return std::nullopt;
}

// Constant-black and parameter-cached passes are never final, so once every
// pass keeps its rules, counting all final passes counts the ordinary ones.
bool onlyTheLastPassIsFinal(const QList<Pass> &passes)
{
    const auto finalPasses = std::count_if(passes.cbegin(), passes.cend(), [](const Pass &pass) {
        return pass.isFinalPass;
    });
    // The count is tested first, so last() is reached only when some pass is final and the list
    // therefore is not empty.
    return finalPasses == 1 && passes.last().isFinalPass;
}

// The default of -1 marks a rule of the graph as a whole.
VulkanRenderGraph::BrokenRule brokenRule(Rule rule, int passIndex = -1)
{
    return VulkanRenderGraph::BrokenRule{rule, passIndex};
}

} // namespace

std::optional<VulkanRenderGraph::BrokenRule> VulkanRenderGraph::firstBrokenRule() const
{
    const int passCount = static_cast<int>(passes.size());
    if (passCount < 1)
        return brokenRule(Rule::HasPasses);
    // Accepts -1 for no feedback pass, or an index into passes. With 3 passes that is -1 to 2, and
    // the lookup after the loop depends on it.
    if (feedbackPassIndex < -1 || feedbackPassIndex > passCount - 1)
        return brokenRule(Rule::FeedbackPassInRange);

    // Built once ahead of the loop, since the set is the same for every pass.
    const QSet<QString> carriedIds = carriedParameterIds(passes);
    for (int i = 0; i < passCount; ++i) {
        // Stops at the lowest pass that breaks a rule, so a preset with several faults reports one
        // at a time.
        if (const std::optional<Rule> broken = firstBrokenPassRule(passes.at(i), i, carriedIds))
            return brokenRule(*broken, i);
    }

    if (feedbackPassIndex >= 0) {
        const Pass &feedbackPass = passes.at(feedbackPassIndex);
        if (!feedbackPass.isFeedbackTarget || feedbackPass.isFinalPass)
            return brokenRule(Rule::FeedbackPassIsTarget, feedbackPassIndex);
    }
    // Has to follow the loop, which has by now ruled out final passes among the constant-black and
    // cached ones.
    if (!onlyTheLastPassIsFinal(passes))
        return brokenRule(Rule::OneFinalPassLast);
    return std::nullopt;
}

bool VulkanRenderGraph::isValid() const
{
    return !firstBrokenRule().has_value();
}

// The texts are for the author of a preset, who meets the limits as numbers,
// not as the names of the constants.
static_assert(VulkanRenderGraph::MaxSampledInputsPerPass == 8 && VulkanRenderGraph::MaxParamFloatsPerPass == 15,
              "the rule texts spell the limits");

// Returns string literals, which the caller may keep for as long as it likes and must not free.
const char *VulkanRenderGraph::ruleText(Rule rule)
{
    // Without a default label, a compiler that checks switches over enums can point out a rule
    // added without a text.
    switch (rule) {
    case Rule::HasPasses:
        return "a graph holds at least one pass";
    case Rule::FeedbackPassInRange:
        return "the feedback pass, when there is one, is a pass of the graph";
    case Rule::ExtentFromEarlierPass:
        return "a pass takes its extent from an earlier pass or from none";
    case Rule::FeedbackFlags:
        return "a pass that reads feedback is also a feedback target, and no feedback pass is the final pass";
    case Rule::AuxFromEarlierPass:
        return "a pass's auxiliary pass, when it has one, is an earlier pass";
    case Rule::ShaderResources:
        return "a pass names a fragment and a vertex shader";
    case Rule::SampledInputLimit:
        return "a pass samples at most 8 images";
    case Rule::ParameterLimit:
        return "a pass receives at most 15 parameters";
    case Rule::ParameterSlots:
        return "each parameter of a pass has a push-constant float of its own, one of the first 15";
    case Rule::SharedConstantBlack:
        return "a pass that shares its constant black names its parameter and uses wrap mode 1";
    case Rule::ConstantBlackPass:
        return "a constant-black pass names a parameter some pass receives, is no feedback, final, mipmapped or "
               "cached pass, and has alpha 0 or 1";
    case Rule::ParameterCachedPass:
        return "a pass cached by its parameters samples nothing, has an absolute size, and is no feedback pass and "
               "not the final pass";
    case Rule::SampledInputs:
        return "a pass samples only earlier passes, the source image, and its own feedback when it reads feedback";
    case Rule::FeedbackPassIsTarget:
        return "the feedback pass is a feedback target and not the final pass";
    case Rule::OneFinalPassLast:
        return "exactly one pass, the last, is the final pass";
    }
    // Reached only for a value that is none of the enumerators; the result is then empty, never
    // null.
    return "";
}
