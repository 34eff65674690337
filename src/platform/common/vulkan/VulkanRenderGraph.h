#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The compiled form of one preset: the ordered full-screen passes the Vulkan
// renderer runs per frame. Every cross-reference is a pass index, so a graph
// copies and moves as a whole.
struct VulkanRenderGraph {
    enum class Format : std::uint8_t {
        R11G11B10F = 0,
        RGBA16F = 1,
        RGBA8 = 2,
        RGBA32F = 3,
    };

    enum class ScaleSource : std::uint8_t {
        Source = 0,
        Viewport = 1,
        Absolute = 2,
    };

    static constexpr int MaxSampledInputsPerPass = 8;
    static constexpr int MaxParamFloatsPerPass = 15;

    // The wrap-mode code of every pass that shares its constant black; what
    // the codes mean is the renderer's.
    static constexpr std::int32_t SharedConstantBlackWrapMode = 1;

    // The push constants the renderer gives every pass, offsets in bytes: the
    // parameter floats, then the frame counter (uint32), the frame direction
    // (int32) and the HDR-output flag (uint32). A pass's sampled inputs are
    // bound in one descriptor set, binding k for sampledInputs[k].
    static constexpr std::uint32_t PushConstantParamsOffset = 0;
    static constexpr std::uint32_t PushConstantParamStride = 4;
    static constexpr std::uint32_t PushConstantFrameCountOffset =
        PushConstantParamsOffset + PushConstantParamStride * MaxParamFloatsPerPass;
    static constexpr std::uint32_t PushConstantFrameDirectionOffset = PushConstantFrameCountOffset + 4;
    static constexpr std::uint32_t PushConstantHdrOutputActiveOffset = PushConstantFrameDirectionOffset + 4;
    static constexpr std::uint32_t SampledInputDescriptorSet = 0;

    // 0 or more: an earlier pass's output; or one of the two images below.
    struct ResourceRef {
        // The reading pass's own output of the previous frame.
        static constexpr std::int32_t FeedbackImage = -1;
        // The frame handed to the graph.
        static constexpr std::int32_t SourceImage = -2;

        std::int32_t passIndex = 0;
    };

    struct PushConstantParam {
        QString id;
        std::uint32_t floatOffset = 0;
    };

    struct Pass {
        QString fragmentSpirvResource;
        QString vertexSpirvResource;
        QString debugName;
        Format format = Format::RGBA16F;
        ScaleSource scaleSource = ScaleSource::Source;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        std::int32_t absoluteWidth = 0;
        std::int32_t absoluteHeight = 0;
        std::int32_t scaleInputPassIndex = -1;
        bool linearFilter = true;
        bool mipmap = false;
        bool cacheByParameters = false;
        QString constantBlackWhenZero;
        float constantBlackAlpha = 1.0f;
        bool shareConstantBlack = false;
        std::int32_t wrapMode = 0;
        bool isFeedbackTarget = false;
        bool isFeedbackReader = false;
        bool isFinalPass = false;
        std::int32_t auxPassIndex = -2;
        bool auxFlag = false;
        float auxValue = 0.0f;
        QList<ResourceRef> sampledInputs;
        QList<PushConstantParam> params;
    };

    QList<Pass> passes;
    std::int32_t feedbackPassIndex = -1;
    QString presetQrcPath;
    bool finalRealPassRespondsToHdr = false;

    // The structural invariants every graph in the generated header keeps, in
    // the order they are checked.
    enum class Rule : std::uint8_t {
        HasPasses,
        FeedbackPassInRange,
        ExtentFromEarlierPass,
        FeedbackFlags,
        AuxFromEarlierPass,
        ShaderResources,
        SampledInputLimit,
        ParameterLimit,
        ParameterSlots,
        SharedConstantBlack,
        ConstantBlackPass,   // of a pass that has constantBlackWhenZero
        ParameterCachedPass, // of any other pass that has cacheByParameters
        SampledInputs,
        FeedbackPassIsTarget,
        OneFinalPassLast,
    };

    struct BrokenRule {
        Rule rule = Rule::HasPasses;
        std::int32_t passIndex = -1; // the pass that breaks it, -1 for a rule of the graph as a whole
    };

    // The first invariant the graph breaks, nothing when it keeps them all.
    std::optional<BrokenRule> firstBrokenRule() const;
    // True when the graph breaks none of them.
    bool isValid() const;

    // What the rule demands, in words for the author of a preset.
    static const char *ruleText(Rule rule);
};
