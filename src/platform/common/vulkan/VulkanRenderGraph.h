#pragma once

#include <QList>
#include <QString>

#include <cstdint>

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

    // 0 or more: an earlier pass's output; -1: the reading pass's own output of
    // the previous frame (feedback); -2: the graph's source image.
    struct ResourceRef {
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

    // The structural invariants every graph in the generated header keeps.
    bool isValid() const;
};
