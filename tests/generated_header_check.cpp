// Compiles the header generated from the sample tree and checks a few of its
// facts at compile time; running the program only confirms it was built.
#include "RenderGraphManifest.h"

#include <cstring>
#include <iterator>

namespace {

using namespace RenderGraphManifestData;

constexpr bool onlyLastPassIsFinal(const PresetEntry &preset)
{
    for (int i = 0; i < preset.passCount; ++i) {
        // With passCount 3, passes 0 and 1 must have the flag clear and pass 2 must have it set. A
        // preset without passes is accepted.
        if (preset.passes[i].isFinalPass != (i == preset.passCount - 1))
            return false;
    }
    return true;
}

constexpr bool everyPresetHasOnlyItsLastPassFinal()
{
    for (const PresetEntry &preset : kPresets) {
        if (!onlyLastPassIsFinal(preset))
            return false;
    }
    return true;
}

constexpr bool sampledInputCountsFit()
{
    for (const PresetEntry &preset : kPresets) {
        for (int i = 0; i < preset.passCount; ++i) {
            // Both limits are inclusive: 8 inputs and 15 parameters still pass.
            if (preset.passes[i].sampledInputCount > 8 || preset.passes[i].paramCount > 15)
                return false;
        }
    }
    return true;
}

static_assert(std::size(kPresets) == 13, "one entry per first-party preset");
static_assert(kPreset_crt_pvm.passCount == 18, "17 declared passes and the HDR colour boost pass");
// Compares addresses, not contents: entry 1 must point at the very array kPasses_crt_pvm.
static_assert(kPresets[1].passes == kPasses_crt_pvm, "presets are listed in catalogue order");
static_assert(everyPresetHasOnlyItsLastPassFinal(), "only the last pass writes the final image");
static_assert(sampledInputCountsFit(), "inputs and parameter slots within their limits");

} // namespace

int main()
{
    // std::strcmp is not constexpr, so this path is compared when the program runs; a mismatch
    // gives exit code 1.
    return std::strcmp(kPreset_stock.presetQrcPath, ":/shaders/stock.glsl") == 0 ? 0 : 1;
}
