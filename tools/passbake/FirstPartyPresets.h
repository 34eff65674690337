#pragma once

// The hand-authored first-party presets, compiled into the tool. Every table is
// a constant array reached through a pointer to its first row and a count that
// holds its full length; a pointer is null exactly when its count is 0. Text
// fields are never null: "" means none. Strings are read as Latin-1.
namespace FirstPartyPresetSource {

struct ParamDecl {
    const char *id;
    const char *description;
    float defaultValue;
    float min;
    float max;
    float step;
};

struct ValueOverride {
    const char *id;
    float value;
};

// The scaleSource codes of a pass that is not sized from its source.
inline constexpr int kViewportScale = 1;
inline constexpr int kAbsoluteScale = 2;

struct PassDecl {
    const char *component;
    const char *alias;
    bool linearFilter;
    int scaleSource; // kViewportScale, kAbsoluteScale, anything else Source
    float scaleX;
    float scaleY;
    int absoluteWidth;
    int absoluteHeight;
    int wrapMode;
    const ParamDecl *params;
    int paramCount;
    bool mipmap;
    bool cacheByParameters;
    const char *constantBlackWhenZero;
    float constantBlackAlpha;
    bool shareConstantBlack;
    bool feedback;
    const char *extentAlias;
};

struct PresetDecl {
    const char *name;
    int feedbackPassIndex;
    const PassDecl *passes;
    int passCount;
    const char *extension;
    bool vulkanOnly;
    const ValueOverride *valueOverrides;
    int valueOverrideCount;
};

inline constexpr int kPresetCount = 13;

// Walked from first to last; the generated header lists the presets in this order.
extern const PresetDecl kPresets[kPresetCount];

} // namespace FirstPartyPresetSource
