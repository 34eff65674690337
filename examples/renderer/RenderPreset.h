#pragma once

#include <QString>

#include <array>
#include <vector>

// The floats of a pass's push-constant parameter array.
constexpr int kParamFloats = 15;

// A sampled input that is no pass: the reading pass's own previous frame, and
// the preset's source image.
constexpr int kFeedbackInput = -1;
constexpr int kSourceInput = -2;

// What the header's size-rule codes say a pass's size is relative to.
enum class ScaleRule { Source, Viewport, Absolute };

// One pass of a preset as the renderer draws it: the header's pass entry with
// its program paths reduced to file names and its parameter slots filled with
// their parameters' starting values.
struct PresetPass {
    QString name;
    QString fragmentProgram; // a file name, "NAME.frag.spv"
    QString vertexProgram;
    int format = 0; // the header's format code
    ScaleRule scaleRule = ScaleRule::Source;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int absoluteWidth = 0;
    int absoluteHeight = 0;
    int scaleInputPassIndex = -1;
    bool linearFilter = true;
    bool mipmap = false;
    bool cacheByParameters = false;
    // The pass's constant-black parameter starts at 0: the pass is not drawn
    // and reads as (0, 0, 0, constantBlackAlpha).
    bool constantBlack = false;
    float constantBlackAlpha = 1.0f;
    bool shareConstantBlack = false;
    int wrapMode = 0; // the header's wrap-mode code
    bool feedbackTarget = false;
    bool finalPass = false;
    std::vector<int> sampledInputs; // in binding order
    std::array<float, kParamFloats> params{};
};

struct RenderPreset {
    QString name;
    std::vector<PresetPass> passes;
};
