/*
 * Holds the preset catalogue as plain data, with nothing to run at start-up. A row of kPresets
 * points at a pass table, each pass row may point at a parameter dictionary, and an optional
 * override table gives tuned values by parameter id. The tables stand in that order of dependence,
 * dictionaries first, because each refers to names declared above it. Links made by string
 * (override ids, extentAlias, the strength keys of the halation and bloom rows) are not checked by
 * the compiler, so a rename has to reach each place that spells the string.
 */
#include "FirstPartyPresets.h"

#include <cstddef>
#include <iterator>

// Every table below is a constexpr array, so the whole catalogue is built at
// compile time and sits in read-only data. Tables that several passes or
// presets use are referenced by pointer from each user, and a row that several
// tables hold is one named constant that each of them lists, never a copy, so
// a retune in one place reaches every preset that shares the row.
//
// The static_assert after each table pins its row count: a row dropped or
// pasted twice while editing fails the build instead of shifting a chain.

namespace FirstPartyPresetSource {

namespace {

// The count that goes next to a table pointer. Taking it from the array type
// keeps a count from ever covering only part of a table.
template <typename Row, std::size_t N>
constexpr int rowCount(const Row (&)[N])
{
    // N comes from a reference to the array, so a plain pointer or nullptr does not compile here.
    // That is why rows without a table write their 0 by hand. Being constexpr, the call can stand
    // inside the constexpr tables below.
    return static_cast<int>(N);
}

// ---------------------------------------------------------------------------
// Parameter dictionaries.
// Columns: id, description, defaultValue, min, max, step.
// ---------------------------------------------------------------------------

// The rows that sit in several dictionaries. A preset's parameter list shows
// one entry per id, so every dictionary must carry the same row for it.

constexpr ParamDecl kBarrelDistortionParam = {"barrel_distortion", "Screen Curvature",                      0.0f, 0.0f, 0.15f, 0.005f};
// The value is a fraction of the screen height, so it keeps its look at any resolution: at 1080
// lines the maximum of 0.1 is 108 pixels, and one step of 0.005 is 5.4 pixels.
constexpr ParamDecl kCornerRadiusParam     = {"corner_radius",     "Corner Radius / Screen Height",         0.0f, 0.0f, 0.1f,  0.005f};
// Listed by both kCrtBeamParams and kCrtScreenParams, as are the two rows above. Those
// dictionaries meet in every CRT chain, so a differing copy in one of them would break the
// one-row-per-id rule within a single preset.
constexpr ParamDecl kOverscanParam         = {"overscan",          "Overscan",                              0.0f, 0.0f, 0.15f, 0.005f};
// With a range of 0 to 1 and a step of 1 this is an on/off switch. The gba-lcd and gameboy-lcd
// chains each meet it twice, in their colour pass and again in the subpixel pass, so both must
// name this constant.
constexpr ParamDecl kLcdColorProfileParam  = {"LCD_COLOR_PROFILE", "Upstream Color Profile (Experimental)", 1.0f, 0.0f, 1.0f,  1.0f};

// The three colour rows step by 1/255, one level of an 8-bit channel. Their default 0.1254902 is
// 32/255, a dark grey with equal red, green and blue, and so lies exactly 32 steps above 0.
constexpr ParamDecl kGcPlayerFrameParams[] = {
    {"gc_border",   "Themed TV Frame",   1.0f,       0.0f, 1.0f, 1.0f},
    {"gc_border_r", "Frame Theme Red",   0.1254902f, 0.0f, 1.0f, 0.003921569f},
    {"gc_border_g", "Frame Theme Green", 0.1254902f, 0.0f, 1.0f, 0.003921569f},
    {"gc_border_b", "Frame Theme Blue",  0.1254902f, 0.0f, 1.0f, 0.003921569f},
};
static_assert(std::size(kGcPlayerFrameParams) == 4);

// Rows with a step of 1 are choices, not amounts: phosphor_gamut takes 0 to 3 for the four names
// in its label, and desaturate is 0 or 1. The default of signal_active_us is 160/3, which lies
// between two steps of its 0.1 grid, so code that snaps defaults to the grid would change it.
constexpr ParamDecl kCrtDriveParams[] = {
    {"crt_gamma_out",        "Output CRT Gamma",                      2.5f,       2.0f, 3.0f,   0.05f},
    {"color_saturation",     "Colour Saturation",                     1.0f,       0.5f, 2.0f,   0.05f},
    {"phosphor_gamut",       "Phosphor Gamut (709/SMPTE-C/EBU/G90f)", 1.0f,       0.0f, 3.0f,   1.0f},
    {"color_temperature",    "Color Temperature (D65-D93)",           0.5f,       0.0f, 1.0f,   0.05f},
    {"desaturate",           "Desaturate (mono CRT)",                 0.0f,       0.0f, 1.0f,   1.0f},
    {"mono_warmth",          "Mono Phosphor Warmth",                  0.5f,       0.0f, 1.0f,   0.05f},
    {"signal_bandwidth_mhz", "RGB Bandwidth MHz (0 = Unspecified)",   0.0f,       0.0f, 100.0f, 0.5f},
    {"signal_active_us",     "Active Scan Duration (Microseconds)",   53.333332f, 5.0f, 60.0f,  0.1f},
};
static_assert(std::size(kCrtDriveParams) == 8);

// Three pass rows list this dictionary: the limiter, the vertical halation blur and the bloom
// downsample. The ids halation_strength and bloom_strength are also spelled in the
// constantBlackWhenZero column of their branches, so renaming one here means changing three pass
// rows as well. Their minimum of 0 is what lets a user reach the constant black case.
constexpr ParamDecl kCrtOpticsParams[] = {
    {"halation_sigma",    "Halation Blur Radius",                  3.0f,  1.0f,  8.0f, 0.5f},
    {"halation_strength", "Halation Strength",                     0.04f, 0.0f,  0.5f, 0.01f},
    {"bloom_threshold",   "Bloom Threshold",                       0.45f, 0.0f,  1.0f, 0.05f},
    {"bloom_strength",    "Bloom Strength",                        0.05f, 0.0f,  1.0f, 0.01f},
    {"abl_strength",      "Auto Beam Limiter",                     1.0f,  0.0f,  1.0f, 0.01f},
    {"abl_current_limit", "Current Budget / Reference Full White", 1.0f,  0.05f, 2.0f, 0.05f},
};
static_assert(std::size(kCrtOpticsParams) == 6);

// Only the envelope row lists this dictionary, although the same component runs a second time
// after the scanline pass. The defaults keep a slight red tail and none in green or blue.
constexpr ParamDecl kCrtPersistenceParams[] = {
    {"persist_r", "Red Tail Retention at 60 Hz",   0.04f, 0.0f, 1.0f, 0.01f},
    {"persist_g", "Green Tail Retention at 60 Hz", 0.0f,  0.0f, 1.0f, 0.01f},
    {"persist_b", "Blue Tail Retention at 60 Hz",  0.0f,  0.0f, 1.0f, 0.01f},
};
static_assert(std::size(kCrtPersistenceParams) == 3);

// Ten rows of its own, then the three shared geometry rows. The sigmas are measured against a
// picture of 240 lines, as their labels say, so they do not depend on the output size. The four
// convergence rows are signed offsets with 0 in the middle of the range, and raster_lines treats 0
// as a request for the active source's line count, not as an empty raster.
constexpr ParamDecl kCrtBeamParams[] = {
    {"beam_min",          "Beam Sigma / Picture Height x 240 (Dark)",   0.03f, 0.02f, 0.5f,    0.01f},
    {"beam_max",          "Beam Sigma / Picture Height x 240 (Bright)", 0.19f, 0.02f, 0.55f,   0.01f},
    {"rgb_beam",          "Independent RGB Beam Width",                 1.0f,  0.0f,  1.0f,    1.0f},
    {"raster_lines",      "Raster Lines (0 = active source)",           0.0f,  0.0f,  1200.0f, 1.0f},
    {"raster_offset",     "Active Raster Top Offset",                   0.0f,  0.0f,  120.0f,  1.0f},
    {"raster_interlace",  "Input Contains Alternating Fields",          0.0f,  0.0f,  1.0f,    1.0f},
    {"conv_rx",           "Red Convergence X",                          0.0f,  -3.0f, 3.0f,    0.1f},
    {"conv_ry",           "Red Convergence Y",                          0.0f,  -3.0f, 3.0f,    0.1f},
    {"conv_bx",           "Blue Convergence X",                         0.0f,  -3.0f, 3.0f,    0.1f},
    {"conv_by",           "Blue Convergence Y",                         0.0f,  -3.0f, 3.0f,    0.1f},
    kBarrelDistortionParam,
    kCornerRadiusParam,
    kOverscanParam,
};
static_assert(std::size(kCrtBeamParams) == 13);

// These two values belong to the pass that is marked cacheByParameters. A parameter that should
// change the tile belongs in this dictionary; mask_pitch and mask_strength sit with the screen
// pass instead. The step of 1 limits mask_type to the three whole numbers named in its label.
constexpr ParamDecl kCrtTileParams[] = {
    {"mask_type", "Mask Type (0 grille, 1 dots, 2 slots)", 0.0f, 0.0f, 2.0f, 1.0f},
    {"mask_duty", "Grille Stripe Fill",                    0.7f, 0.4f, 1.0f, 0.05f},
};
static_assert(std::size(kCrtTileParams) == 2);

// The three geometry rows repeat those of kCrtBeamParams by constant, and the other four are this
// dictionary's own. For hdr_peak 0 means automatic, so the lowest end of the slider is a mode and
// not the dimmest setting. The pitch is stated for a height of 960 pixels.
constexpr ParamDecl kCrtScreenParams[] = {
    kBarrelDistortionParam,
    kCornerRadiusParam,
    {"vignette_strength", "Vignette Strength",                          0.0f,  0.0f, 0.5f,  0.01f},
    kOverscanParam,
    {"mask_pitch",        "RGB Repeat Pitch at 960px Height",           2.5f,  0.5f, 24.0f, 0.25f},
    {"mask_strength",     "Mask Strength",                              0.85f, 0.0f, 1.0f,  0.05f},
    {"hdr_peak",          "HDR Peak / Reference White (0 = Automatic)", 0.0f,  0.0f, 16.0f, 0.1f},
};
static_assert(std::size(kCrtScreenParams) == 7);

// Only kConsumerPasses lists this dictionary, so its six ids exist in crt-consumer alone, and an
// override for one of them has no parameter to act on in the other CRT presets. The delay is
// signed, with 0 meaning no shift, and both it and the chroma spread are expressed for a line of
// 256 samples.
constexpr ParamDecl kConsumerPass0Params[] = {
    {"composite_strength",        "Composite Amount",                1.0f,  0.0f,  1.0f, 0.05f},
    {"composite_sharp",           "Composite Luma Sharpness",        0.6f,  0.2f,  1.0f, 0.05f},
    {"composite_chroma",          "Chroma Spread (256-sample line)", 1.1f,  0.5f,  3.0f, 0.05f},
    {"composite_chroma_delay",    "Chroma Delay (256-sample line)",  0.0f,  -2.0f, 2.0f, 0.05f},
    {"composite_chroma_gain",     "Receiver Colour Gain",            1.15f, 0.0f,  2.0f, 0.05f},
    {"composite_chroma_vertical", "Adjacent-Line Colour Blend",      0.25f, 0.0f,  0.5f, 0.05f},
};
static_assert(std::size(kConsumerPass0Params) == 6);

// A dictionary holding just the shared row. It stays a table of its own because a pass row takes a
// pointer and a count, and so a later parameter of this pass can be added without touching
// kLcdSubpixelParams.
constexpr ParamDecl kGbaColorParams[] = {
    kLcdColorProfileParam,
};
static_assert(std::size(kGbaColorParams) == 1);

// Used by the response pass of all three LCD presets, gba-ghost in two of them and dmg-ghost in
// the third, so a new default or range reaches all of them. Rise and fall stop at 0.05, so the
// sliders cannot set either speed to 0. The speed factor starts at its minimum of 1.
constexpr ParamDecl kLcdGhostParams[] = {
    {"ghost_rise",      "LCD Response Rise (drive)",        0.5f, 0.05f, 1.0f, 0.05f},
    {"ghost_fall",      "LCD Response Fall (relax)",        0.4f, 0.05f, 1.0f, 0.05f},
    {"ghost_hdr_speed", "LCD Response HDR Speed (comfort)", 1.0f, 1.0f,  3.0f, 0.05f},
};
static_assert(std::size(kLcdGhostParams) == 3);

// The aperture defaults lie off their own grid. Steps of 0.02 from 0.4 reach 0.90 and 0.92 but not
// 0.91, and 0.96 and 0.98 but not 0.97, so the first move of a slider cannot return to the default
// by stepping back.
constexpr ParamDecl kLcdSubpixelParams[] = {
    {"lcd_aperture_x",    "LCD Subpixel Aperture Width",           0.91f, 0.4f, 1.0f, 0.02f},
    {"lcd_aperture_y",    "LCD Subpixel Aperture Height",          0.97f, 0.4f, 1.0f, 0.02f},
    {"lcd_diffuse",       "LCD Panel Diffusion",                   0.6f,  0.0f, 1.0f, 0.05f},
    kLcdColorProfileParam,
};
static_assert(std::size(kLcdSubpixelParams) == 4);

// The colour pass of gameboy-lcd. It must carry the shared profile row and not a row of its own,
// because kGbaSubpixelPass later in the same chain brings that id in again.
constexpr ParamDecl kGameboyLcdPass0Params[] = {
    {"GBC_BACKING",       "GBC Reflective Backing",                0.55f, 0.0f, 1.0f, 0.05f},
    kLcdColorProfileParam,
};
static_assert(std::size(kGameboyLcdPass0Params) == 2);

// The dmg-lcd chain has no LCD_COLOR_PROFILE in any of its dictionaries; this tint is the only
// parameter of its colour pass, and 0 is the bottom of its range.
constexpr ParamDecl kDmgLcdPass0Params[] = {
    {"DMG_TINT", "DMG Green Tint", 1.0f, 0.0f, 1.0f, 0.05f},
};
static_assert(std::size(kDmgLcdPass0Params) == 1);

// Gap and strength can each be lowered to 0, but their upper limits stay well below 1. All three
// defaults are repeated in kDmgLcdValueOverrides, so retuning one here leaves the preset's tuned
// value as it was.
constexpr ParamDecl kDmgLcdPass2Params[] = {
    {"dmg_grid_gap",        "DMG Grid Gap",           0.11f, 0.0f, 0.4f, 0.01f},
    {"dmg_shadow_offset",   "DMG Reflector Offset",   0.2f,  0.0f, 0.6f, 0.05f},
    {"dmg_shadow_strength", "DMG Reflector Strength", 0.12f, 0.0f, 0.4f, 0.02f},
};
static_assert(std::size(kDmgLcdPass2Params) == 3);

// Listed by scalefx-pass1. The threshold has a minimum of 0.01, so unlike most strengths in the
// catalogue it cannot be set to 0, while SFX_SAA is an on/off switch.
constexpr ParamDecl kSfxStrengthParams[] = {
    {"SFX_CLR", "Edge Similarity Threshold", 0.5f, 0.01f, 1.0f, 0.01f},
    {"SFX_SAA", "Smooth Antialiased Edges",  1.0f, 0.0f,  1.0f, 1.0f},
};
static_assert(std::size(kSfxStrengthParams) == 2);

// Belongs to scalefx-pass3, which stands at index 4 of its chain and not at 3, because the copy
// pass takes index 0. The number in a component's name is therefore no guide to its place in the
// table.
constexpr ParamDecl kSfxCornerParams[] = {
    {"SFX_SCN", "Smooth Corners", 1.0f, 0.0f, 1.0f, 1.0f},
};
static_assert(std::size(kSfxCornerParams) == 1);

// Here wiggle moves in whole units from 0 to 10, while smear is a fraction from 0 to 1.
constexpr ParamDecl kRewindPass0Params[] = {
    {"wiggle", "Wiggle",       3.0f, 0.0f, 10.0f, 1.0f},
    {"smear",  "Chroma Smear", 0.5f, 0.0f, 1.0f,  0.05f},
};
static_assert(std::size(kRewindPass0Params) == 2);

// These rows use the id as the description too. The default 0.15 of noiseAmount falls between the
// grid values 0.1 and 0.2, so it too is a starting value that stepping from 0 does not reach.
constexpr ParamDecl kRewindPass1Params[] = {
    {"noiseAmount", "noiseAmount", 0.15f, 0.0f, 1.0f, 0.1f},
    {"lineNoise",   "lineNoise",   0.3f,  0.0f, 1.0f, 0.1f},
    {"tapeSpeed",   "tapeSpeed",   1.0f,  0.0f, 1.0f, 0.1f},
};
static_assert(std::size(kRewindPass1Params) == 3);

// ---------------------------------------------------------------------------
// Value overrides: a preset's tuned starting values, used once its legacy
// preset file has been retired. Values are stored as tuned, even where they
// fall between the steps of the dictionary's grid.
// Columns: id, value.
// ---------------------------------------------------------------------------

constexpr ValueOverride kPvmValueOverrides[] = {
    {"signal_bandwidth_mhz", 10.0f},
    {"phosphor_gamut",       1.0f},
    {"color_temperature",    0.0f},
    {"persist_r",            0.04f},
    {"persist_g",            0.0f},
    {"persist_b",            0.0f},
    {"halation_sigma",       3.0f},
    {"halation_strength",    0.01f},
    {"beam_min",             0.03f},
    {"beam_max",             0.15f},
    {"mask_pitch",           2.5f},
    {"mask_strength",        0.85f},
    {"mask_duty",            0.7f},
    {"mask_type",            0.0f},
    {"conv_rx",              0.0f},
    {"conv_ry",              0.0f},
    {"conv_bx",              0.0f},
    {"conv_by",              0.0f},
    {"bloom_threshold",      0.45f},
    {"barrel_distortion",    0.0f},
    {"corner_radius",        0.0f},
    {"vignette_strength",    0.0f},
    {"bloom_strength",       0.05f},
    {"crt_gamma_out",        2.5f},
    {"abl_strength",         1.0f},
    {"color_saturation",     1.0f},
};
// The assert counts rows and does not look at ids, so a misspelt id still builds. Check a new
// row's id against the dictionaries of the passes this preset uses.
static_assert(std::size(kPvmValueOverrides) == 26);

// Names the same 26 ids as kPvmValueOverrides in the same order, which makes the two easy to
// compare line by line. Two values lie off their grid: mask_pitch 0.9896908 falls between 0.75 and
// 1.0, and halation_strength 0.005 is half a step. Rounding either to the slider's step would
// alter the tuned look.
constexpr ValueOverride kBvmValueOverrides[] = {
    {"signal_bandwidth_mhz", 30.0f},
    {"phosphor_gamut",       1.0f},
    {"color_temperature",    0.0f},
    {"persist_r",            0.03f},
    {"persist_g",            0.0f},
    {"persist_b",            0.0f},
    {"halation_sigma",       3.0f},
    {"halation_strength",    0.005f},
    {"beam_min",             0.02f},
    {"beam_max",             0.1f},
    {"mask_pitch",           0.9896908f},
    {"mask_strength",        0.9f},
    {"mask_duty",            0.7f},
    {"mask_type",            0.0f},
    {"conv_rx",              0.0f},
    {"conv_ry",              0.0f},
    {"conv_bx",              0.0f},
    {"conv_by",              0.0f},
    {"bloom_threshold",      0.5f},
    {"barrel_distortion",    0.0f},
    {"corner_radius",        0.0f},
    {"vignette_strength",    0.0f},
    {"bloom_strength",       0.03f},
    {"crt_gamma_out",        2.5f},
    {"abl_strength",         1.0f},
    {"color_saturation",     1.0f},
};
static_assert(std::size(kBvmValueOverrides) == 26);

// Also 26 rows, but not the same ids as the two tables above: overscan is listed and
// signal_bandwidth_mhz is not, leaving the latter with only its dictionary value of 0,
// unspecified. Red and blue convergence are equal and opposite, 0.15 and -0.15, so the two colours
// shift to either side of green by the same amount.
constexpr ValueOverride kArcadeValueOverrides[] = {
    {"phosphor_gamut",    1.0f},
    {"color_temperature", 0.85f},
    {"persist_r",         0.06f},
    {"persist_g",         0.02f},
    {"persist_b",         0.0f},
    {"halation_sigma",    2.0f},
    {"halation_strength", 0.015f},
    {"beam_min",          0.18f},
    {"beam_max",          0.3f},
    {"mask_pitch",        4.0f},
    {"mask_strength",     0.9f},
    {"mask_duty",         0.7f},
    {"mask_type",         2.0f},
    {"conv_rx",           0.15f},
    {"conv_ry",           0.0f},
    {"conv_bx",           -0.15f},
    {"conv_by",           0.0f},
    {"bloom_threshold",   0.42f},
    {"barrel_distortion", 0.03f},
    {"corner_radius",     0.0283f},
    {"vignette_strength", 0.1f},
    {"overscan",          0.0f},
    {"bloom_strength",    0.1f},
    {"crt_gamma_out",     2.4f},
    {"abl_strength",      1.0f},
    {"color_saturation",  1.0f},
};
static_assert(std::size(kArcadeValueOverrides) == 26);

// The only CRT table that sets halation_strength and bloom_strength to 0, so from the start both
// branches, six passes in all, meet the condition for being replaced by constant black. A change
// of either value away from 0 also brings its three passes back into the frame's cost. The mask is
// the dots type at full strength, and phosphor_gamut is at the top of its range.
constexpr ValueOverride kPcValueOverrides[] = {
    {"phosphor_gamut",    3.0f},
    {"color_temperature", 1.0f},
    {"persist_r",         0.02f},
    {"persist_g",         0.0f},
    {"persist_b",         0.0f},
    {"halation_sigma",    2.5f},
    {"halation_strength", 0.0f},
    {"beam_min",          0.2f},
    {"beam_max",          0.32f},
    {"mask_pitch",        7.5f},
    {"mask_strength",     1.0f},
    {"mask_duty",         0.7f},
    {"mask_type",         1.0f},
    {"conv_rx",           0.0f},
    {"conv_ry",           0.0f},
    {"conv_bx",           0.0f},
    {"conv_by",           0.0f},
    {"bloom_threshold",   0.55f},
    {"barrel_distortion", 0.0f},
    {"corner_radius",     0.0f},
    {"vignette_strength", 0.0f},
    {"overscan",          0.0f},
    {"bloom_strength",    0.0f},
    {"crt_gamma_out",     2.2f},
    {"abl_strength",      1.0f},
    {"color_saturation",  1.0f},
};
static_assert(std::size(kPcValueOverrides) == 26);

// Adds rgb_beam, desaturate and mono_warmth to the arcade ids and leaves out color_saturation,
// hence 28 rows. With desaturate at 1 the picture is monochrome, and mask_strength is 0 to match,
// while the pitch, fill and type of the mask are still given values. The independent beam widths
// per colour are switched off as well.
constexpr ValueOverride kBwValueOverrides[] = {
    {"rgb_beam",          0.0f},
    {"phosphor_gamut",    0.0f},
    {"color_temperature", 0.0f},
    {"desaturate",        1.0f},
    {"mono_warmth",       0.2f},
    {"persist_r",         0.03f},
    {"persist_g",         0.02f},
    {"persist_b",         0.02f},
    {"halation_sigma",    2.5f},
    {"halation_strength", 0.06f},
    {"beam_min",          0.1f},
    {"beam_max",          0.35f},
    {"mask_pitch",        9.0f},
    {"mask_strength",     0.0f},
    {"mask_duty",         0.7f},
    {"mask_type",         0.0f},
    {"conv_rx",           0.0f},
    {"conv_ry",           0.0f},
    {"conv_bx",           0.0f},
    {"conv_by",           0.0f},
    {"bloom_threshold",   0.35f},
    {"barrel_distortion", 0.04f},
    {"corner_radius",     0.037f},
    {"vignette_strength", 0.25f},
    {"overscan",          0.0f},
    {"bloom_strength",    0.15f},
    {"crt_gamma_out",     2.4f},
    {"abl_strength",      1.0f},
};
static_assert(std::size(kBwValueOverrides) == 28);

// The 33 rows are the six composite ids, rgb_beam and the 26 ids of the arcade table. Some values,
// such as rgb_beam 1.0, equal the dictionary default; listing them pins the preset, so a later
// change of the default does not move it. Convergence is again opposite for red and blue, here at
// twice the arcade offset.
constexpr ValueOverride kConsumerValueOverrides[] = {
    {"composite_strength",        1.0f},
    {"composite_sharp",           0.95f},
    {"composite_chroma",          1.35f},
    {"composite_chroma_delay",    0.0f},
    {"composite_chroma_gain",     1.25f},
    {"composite_chroma_vertical", 0.25f},
    {"rgb_beam",                  1.0f},
    {"phosphor_gamut",            1.0f},
    {"color_temperature",         0.85f},
    {"persist_r",                 0.12f},
    {"persist_g",                 0.05f},
    {"persist_b",                 0.01f},
    {"halation_sigma",            2.5f},
    {"halation_strength",         0.02f},
    {"beam_min",                  0.14f},
    {"beam_max",                  0.32f},
    {"mask_pitch",                2.75f},
    {"mask_strength",             0.65f},
    {"mask_duty",                 0.7f},
    {"mask_type",                 0.0f},
    {"conv_rx",                   0.3f},
    {"conv_ry",                   0.0f},
    {"conv_bx",                   -0.3f},
    {"conv_by",                   0.0f},
    {"bloom_threshold",           0.4f},
    {"barrel_distortion",         0.015f},
    {"corner_radius",             0.0146f},
    {"vignette_strength",         0.18f},
    {"overscan",                  0.0f},
    {"bloom_strength",            0.12f},
    {"crt_gamma_out",             2.5f},
    {"abl_strength",              1.0f},
    {"color_saturation",          1.0f},
};
static_assert(std::size(kConsumerValueOverrides) == 33);

// Covers the ghost and subpixel dictionaries but not LCD_COLOR_PROFILE, whose default of 1 is not
// repeated here. The ghost values lie between steps: 0.52 sits between 0.5 and 0.55.
constexpr ValueOverride kGbaLcdValueOverrides[] = {
    {"ghost_rise",      0.52f},
    {"ghost_fall",      0.37f},
    {"ghost_hdr_speed", 2.5f},
    {"lcd_aperture_x",  0.88f},
    {"lcd_aperture_y",  0.96f},
    {"lcd_diffuse",     0.55f},
};
static_assert(std::size(kGbaLcdValueOverrides) == 6);

// The same six ids as kGbaLcdValueOverrides plus the one that only this chain's colour pass has.
// Since both presets use the same ghost and subpixel rows, the passes after the colour pass differ
// between them only through these values: ghost_hdr_speed is 1.28 here against 2.5 there, while
// rise and fall are equal.
constexpr ValueOverride kGameboyLcdValueOverrides[] = {
    {"GBC_BACKING",     0.55f},
    {"ghost_rise",      0.52f},
    {"ghost_fall",      0.37f},
    {"ghost_hdr_speed", 1.28f},
    {"lcd_aperture_x",  0.89f},
    {"lcd_aperture_y",  0.96f},
    {"lcd_diffuse",     0.65f},
};
static_assert(std::size(kGameboyLcdValueOverrides) == 7);

// One row for each parameter of the chain: one from the colour pass, three from the ghost pass and
// three from the grid pass. Rise and fall are 0.2 and 0.15, well under the dictionary's 0.5 and
// 0.4, so this panel responds more slowly than the other two LCD presets.
constexpr ValueOverride kDmgLcdValueOverrides[] = {
    {"DMG_TINT",            1.0f},
    {"ghost_rise",          0.2f},
    {"ghost_fall",          0.15f},
    {"ghost_hdr_speed",     1.0f},
    {"dmg_grid_gap",        0.11f},
    {"dmg_shadow_offset",   0.2f},
    {"dmg_shadow_strength", 0.12f},
};
static_assert(std::size(kDmgLcdValueOverrides) == 7);

// ---------------------------------------------------------------------------
// Pass tables, in execution order.
// Columns: component, alias, linearFilter, scaleSource (0 Source, 1 Viewport,
// 2 Absolute), scaleX, scaleY, absoluteWidth, absoluteHeight, wrapMode,
// params, paramCount, mipmap, cacheByParameters, constantBlackWhenZero,
// constantBlackAlpha, shareConstantBlack, feedback, extentAlias.
// ---------------------------------------------------------------------------

constexpr PassDecl kGcPlayerSignalPasses[] = {
    {"gc-player-signal", "", true, 2, 1.0f, 1.0f, 640, 480, 1, kGcPlayerFrameParams, rowCount(kGcPlayerFrameParams), false, false, "", 1.0f, false, false, ""},
};
// This chain's single pass renders at a fixed 640 by 480. It is the only preset whose last pass is
// not sized to the viewport.
static_assert(std::size(kGcPlayerSignalPasses) == 1);

// The CRT chain shared by five presets, which differ only in their tuned
// values. "crt-persistence" runs twice, once on the drive signal and once on
// the scanline image, both times reading its own previous frame. The halation
// and bloom branches are keyed to their strength parameter, so that at 0 they
// can be replaced by a constant black target shared between their passes.
// kConsumerPasses lists the same rows, so the two chains cannot drift apart.
constexpr PassDecl kCrtLinearizePass           = {"crt-linearize",       "CRT_LINEARIZED",    true,  2, 1.0f, 1.0f, 4096, 0,   1, kCrtDriveParams,       rowCount(kCrtDriveParams),       false, false, "",                  1.0f, false, false, ""};
// First of three passes that shrink the picture to a single value: 64 by 64, then 8 by 8, then 1
// by 1. Each later target is an eighth of the one before on both axes, so one texel stands for a
// block of 8 by 8. The sizes are absolute, so the reduction costs the same for any source or
// window. Changing one size changes the block its neighbour has to cover.
constexpr PassDecl kCrtAblTilesPass            = {"crt-abl-tiles",       "",                  false, 2, 1.0f, 1.0f, 64,   64,  1, nullptr,               0,                               false, false, "",                  1.0f, false, false, ""};
constexpr PassDecl kCrtAblReducePass           = {"crt-abl-reduce",      "",                  false, 2, 1.0f, 1.0f, 8,    8,   1, nullptr,               0,                               false, false, "",                  1.0f, false, false, ""};
// The end of the reduction: one texel for the whole picture, published as CRT_ABL. It is the only
// one of the three that takes parameters, among them the limiter's strength and current budget.
constexpr PassDecl kCrtAblPass                 = {"crt-abl",             "CRT_ABL",           false, 2, 1.0f, 1.0f, 1,    1,   1, kCrtOpticsParams,      rowCount(kCrtOpticsParams),      false, false, "",                  1.0f, false, false, ""};
// The only row with an extentAlias. The pass just before it in the chain has a 1 by 1 target, so
// this row names the linearized image for its extent instead. The string must match the alias of
// kCrtLinearizePass, which has to stay earlier in the chain.
constexpr PassDecl kCrtDrivePass               = {"crt-drive",           "CRT_DRIVE",         true,  0, 1.0f, 1.0f, 0,    0,   1, nullptr,               0,                               false, false, "",                  1.0f, false, false, "CRT_LINEARIZED"};
constexpr PassDecl kCrtHorizontalPass          = {"crt-horizontal",      "CRT_OPTICAL",       true,  0, 1.0f, 1.0f, 0,    0,   1, nullptr,               0,                               false, false, "",                  1.0f, false, false, ""};
constexpr PassDecl kCrtEnvelopePass            = {"crt-persistence",     "CRT_ENVELOPE",      true,  0, 1.0f, 1.0f, 0,    0,   1, kCrtPersistenceParams, rowCount(kCrtPersistenceParams), false, false, "",                  1.0f, false, true,  ""};
// The first pass of the chain sized to the viewport. The drive, horizontal and envelope passes
// before it use source scaling, so from here on the beam image costs more as the window grows.
constexpr PassDecl kCrtScanlinePass            = {"crt-scanline",        "CRT_BEAM",          true,  1, 1.0f, 1.0f, 0,    0,   1, kCrtBeamParams,        rowCount(kCrtBeamParams),        false, false, "",                  1.0f, false, false, ""};
// Runs the same component as kCrtEnvelopePass, told apart by its alias and by its viewport size.
// It lists no dictionary, since the envelope row already brings the three persistence ids into
// each chain that holds this row. Its feedback flag is separate from that of the envelope row, and
// both must stay set for each run to have its own history.
constexpr PassDecl kCrtScanlinePersistencePass = {"crt-persistence",     "CRT_SCANLINE",      true,  1, 1.0f, 1.0f, 0,    0,   1, nullptr,               0,                               false, false, "",                  1.0f, false, true,  ""};
// All three halation rows carry the same strength key; a row without it would no longer be tied to
// the strength, and would break the branch's replacement as a whole. The constant for this
// downsample has alpha 0, while the two blur rows ask for alpha 1, so the rows are not
// interchangeable.
constexpr PassDecl kCrtHalationDownPass        = {"crt-halation-down",   "",                  true,  2, 1.0f, 1.0f, 320,  240, 1, nullptr,               0,                               false, false, "halation_strength", 0.0f, true,  false, ""};
constexpr PassDecl kCrtHalationBlurHPass       = {"crt-halation-blur-h", "",                  true,  0, 1.0f, 1.0f, 0,    0,   1, nullptr,               0,                               false, false, "halation_strength", 1.0f, true,  false, ""};
constexpr PassDecl kCrtHalationBlurVPass       = {"crt-halation-blur-v", "CRT_HALATION",      true,  0, 1.0f, 1.0f, 0,    0,   1, kCrtOpticsParams,      rowCount(kCrtOpticsParams),      false, false, "halation_strength", 1.0f, true,  false, ""};
// At 160 by 120 this target has half the width and height of the halation one, a quarter of its
// pixels: 19,200 against 76,800. It takes the optics dictionary, which holds the bloom threshold.
// As in the halation branch, the downsample asks for alpha 0 and its blurs for alpha 1.
constexpr PassDecl kCrtBloomDownPass           = {"crt-bloom-down",      "",                  true,  2, 1.0f, 1.0f, 160,  120, 1, kCrtOpticsParams,      rowCount(kCrtOpticsParams),      false, false, "bloom_strength",    0.0f, true,  false, ""};
constexpr PassDecl kCrtBloomBlurHPass          = {"crt-bloom-blur-h",    "",                  true,  0, 1.0f, 1.0f, 0,    0,   1, nullptr,               0,                               false, false, "bloom_strength",    1.0f, true,  false, ""};
constexpr PassDecl kCrtBloomBlurVPass          = {"crt-bloom-blur-v",    "CRT_BLOOM",         true,  0, 1.0f, 1.0f, 0,    0,   1, nullptr,               0,                               false, false, "bloom_strength",    1.0f, true,  false, ""};
// The only row in the catalogue with mipmap and cacheByParameters set, and the only one with
// wrapMode 2. Its size is fixed and its dictionary holds just mask type and stripe fill, so
// neither the source size nor the window size appears in what the row declares.
constexpr PassDecl kCrtPhosphorTilePass        = {"crt-phosphor-tile",   "CRT_PHOSPHOR_TILE", true,  2, 1.0f, 1.0f, 256,  256, 2, kCrtTileParams,        rowCount(kCrtTileParams),        true,  true,  "",                  1.0f, false, false, ""};
// The last pass of each CRT chain, sized to the viewport. It has no alias because no pass follows
// that could read it by one.
constexpr PassDecl kCrtScreenPass              = {"crt-screen",          "",                  true,  1, 1.0f, 1.0f, 0,    0,   1, kCrtScreenParams,      rowCount(kCrtScreenParams),      false, false, "",                  1.0f, false, false, ""};

// Row order is execution order. The rows are shared with kConsumerPasses but the list is written
// out in both, so a stage meant for all CRT presets goes into both tables and raises both asserted
// counts, here from 17 to 18. Keep each branch's downsample, horizontal blur and vertical blur
// together and in that order.
constexpr PassDecl kCrtPasses[] = {
    kCrtLinearizePass,
    kCrtAblTilesPass,
    kCrtAblReducePass,
    kCrtAblPass,
    kCrtDrivePass,
    kCrtHorizontalPass,
    kCrtEnvelopePass,
    kCrtScanlinePass,
    kCrtScanlinePersistencePass,
    kCrtHalationDownPass,
    kCrtHalationBlurHPass,
    kCrtHalationBlurVPass,
    kCrtBloomDownPass,
    kCrtBloomBlurHPass,
    kCrtBloomBlurVPass,
    kCrtPhosphorTilePass,
    kCrtScreenPass,
};
static_assert(std::size(kCrtPasses) == 17);

// The CRT chain with a composite-signal stage in front, so every shared pass
// index is one higher than in kCrtPasses.
constexpr PassDecl kConsumerPasses[] = {
    {"crt-consumer-composite", "",                  true,  2, 1.0f, 1.0f, 4096, 0,   1, kConsumerPass0Params,  rowCount(kConsumerPass0Params),  false, false, "",                  1.0f, false, false, ""},
    kCrtLinearizePass,
    kCrtAblTilesPass,
    kCrtAblReducePass,
    kCrtAblPass,
    kCrtDrivePass,
    kCrtHorizontalPass,
    kCrtEnvelopePass,
    kCrtScanlinePass,
    kCrtScanlinePersistencePass,
    kCrtHalationDownPass,
    kCrtHalationBlurHPass,
    kCrtHalationBlurVPass,
    kCrtBloomDownPass,
    kCrtBloomBlurHPass,
    kCrtBloomBlurVPass,
    kCrtPhosphorTilePass,
    kCrtScreenPass,
};
// One composite row plus the 17 of kCrtPasses. With the shift by one, crt-linearize is index 1 and
// crt-screen index 17.
static_assert(std::size(kConsumerPasses) == 18);

// The LCD presets make pass 1 (panel response) their feedback pass through the
// preset's feedbackPassIndex rather than through the row's flag. "gba-lcd" and
// "gameboy-lcd" differ only in their colour pass and share the two passes after it.
constexpr PassDecl kGbaGhostPass    = {"gba-ghost",    "", false, 0, 1.0f, 1.0f, 0, 0, 0, kLcdGhostParams,    rowCount(kLcdGhostParams),    false, false, "", 1.0f, false, false, ""};
// Goes straight from source scale to the viewport with linear filtering off, as does the final
// grid pass of dmg-lcd.
constexpr PassDecl kGbaSubpixelPass = {"gba-subpixel", "", false, 1, 1.0f, 1.0f, 0, 0, 0, kLcdSubpixelParams, rowCount(kLcdSubpixelParams), false, false, "", 1.0f, false, false, ""};

// The ghost pass must stay at index 1, because kPresets names the feedback pass by that number. A
// pass added in front would hand the feedback to the colour pass, and the row count, once updated,
// would not reveal it.
constexpr PassDecl kGbaLcdPasses[] = {
    {"gba-color", "", false, 0, 1.0f, 1.0f, 0, 0, 0, kGbaColorParams, rowCount(kGbaColorParams), false, false, "", 1.0f, false, false, ""},
    kGbaGhostPass,
    kGbaSubpixelPass,
};
static_assert(std::size(kGbaLcdPasses) == 3);

constexpr PassDecl kGameboyLcdPasses[] = {
    {"authentic-gbc", "", false, 0, 1.0f, 1.0f, 0, 0, 0, kGameboyLcdPass0Params, rowCount(kGameboyLcdPass0Params), false, false, "", 1.0f, false, false, ""},
    kGbaGhostPass,
    kGbaSubpixelPass,
};
static_assert(std::size(kGameboyLcdPasses) == 3);

// Uses its own ghost component but the same ghost dictionary as the other LCD chains. The rule
// about index 1 holds here too.
constexpr PassDecl kDmgLcdPasses[] = {
    {"dmg-color",    "", false, 0, 1.0f, 1.0f, 0, 0, 0, kDmgLcdPass0Params, rowCount(kDmgLcdPass0Params), false, false, "", 1.0f, false, false, ""},
    {"dmg-ghost",    "", false, 0, 1.0f, 1.0f, 0, 0, 0, kLcdGhostParams,    rowCount(kLcdGhostParams),    false, false, "", 1.0f, false, false, ""},
    {"crt-dmg-grid", "", false, 1, 1.0f, 1.0f, 0, 0, 0, kDmgLcdPass2Params, rowCount(kDmgLcdPass2Params), false, false, "", 1.0f, false, false, ""},
};
static_assert(std::size(kDmgLcdPasses) == 3);

// Pass 0 is a plain copy so that later ScaleFX passes can sample the
// unprocessed picture by its alias.
constexpr PassDecl kNoPixelsPasses[] = {
    {"stock",           "scalefx_source", false, 0, 1.0f, 1.0f, 0, 0, 1, nullptr,            0,                            false, false, "", 1.0f, false, false, ""},
    {"scalefx-pass0",   "scalefx_metric", false, 0, 1.0f, 1.0f, 0, 0, 1, nullptr,            0,                            false, false, "", 1.0f, false, false, ""},
    {"scalefx-pass1",   "",               false, 0, 1.0f, 1.0f, 0, 0, 1, kSfxStrengthParams, rowCount(kSfxStrengthParams), false, false, "", 1.0f, false, false, ""},
    {"scalefx-pass2",   "",               false, 0, 1.0f, 1.0f, 0, 0, 1, nullptr,            0,                            false, false, "", 1.0f, false, false, ""},
    {"scalefx-pass3",   "",               false, 0, 1.0f, 1.0f, 0, 0, 1, kSfxCornerParams,   rowCount(kSfxCornerParams),   false, false, "", 1.0f, false, false, ""},
    {"scalefx-pass4",   "",               false, 0, 3.0f, 3.0f, 0, 0, 1, nullptr,            0,                            false, false, "", 1.0f, false, false, ""},
    {"smooth-resample", "",               false, 1, 1.0f, 1.0f, 0, 0, 1, nullptr,            0,                            false, false, "", 1.0f, false, false, ""},
};
// The first five passes keep the source size, the sixth enlarges three times and the last fits the
// result to the viewport. A 256 by 224 picture thus becomes 768 by 672 before it is resampled.
// Filtering is off in all seven rows.
static_assert(std::size(kNoPixelsPasses) == 7);

// The first pass works at source size and the second at viewport size, so the noise is drawn at
// the resolution of the window and not enlarged along with the picture.
constexpr PassDecl kRewindPasses[] = {
    {"rewind",       "", true, 0, 1.0f, 1.0f, 0, 0, 0, kRewindPass0Params, rowCount(kRewindPass0Params), false, false, "", 1.0f, false, false, ""},
    {"rewind-noise", "", true, 1, 1.0f, 1.0f, 0, 0, 0, kRewindPass1Params, rowCount(kRewindPass1Params), false, false, "", 1.0f, false, false, ""},
};
static_assert(std::size(kRewindPasses) == 2);

// The same component that opens kNoPixelsPasses, but with linear filtering on and sized to the
// viewport, since here it is the whole chain. Its preset is the only one with the extension
// "glsl", and one of two, with rewind, that are not limited to Vulkan.
constexpr PassDecl kStockPasses[] = {
    {"stock", "", true, 1, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
static_assert(std::size(kStockPasses) == 1);

} // namespace

// Columns: name, feedbackPassIndex, passes, passCount, extension, vulkanOnly,
// valueOverrides, valueOverrideCount.
const PresetDecl kPresets[kPresetCount] = {
    {"gc-player-signal", -1, kGcPlayerSignalPasses, rowCount(kGcPlayerSignalPasses), "glslp", true,  nullptr,                   0},
    {"crt-pvm",          -1, kCrtPasses,            rowCount(kCrtPasses),            "glslp", true,  kPvmValueOverrides,        rowCount(kPvmValueOverrides)},
    {"crt-bvm",          -1, kCrtPasses,            rowCount(kCrtPasses),            "glslp", true,  kBvmValueOverrides,        rowCount(kBvmValueOverrides)},
    {"crt-arcade",       -1, kCrtPasses,            rowCount(kCrtPasses),            "glslp", true,  kArcadeValueOverrides,     rowCount(kArcadeValueOverrides)},
    {"crt-pc",           -1, kCrtPasses,            rowCount(kCrtPasses),            "glslp", true,  kPcValueOverrides,         rowCount(kPcValueOverrides)},
    {"crt-bw",           -1, kCrtPasses,            rowCount(kCrtPasses),            "glslp", true,  kBwValueOverrides,         rowCount(kBwValueOverrides)},
    {"crt-consumer",     -1, kConsumerPasses,       rowCount(kConsumerPasses),       "glslp", true,  kConsumerValueOverrides,   rowCount(kConsumerValueOverrides)},
    {"gba-lcd",           1, kGbaLcdPasses,         rowCount(kGbaLcdPasses),         "glslp", true,  kGbaLcdValueOverrides,     rowCount(kGbaLcdValueOverrides)},
    {"gameboy-lcd",       1, kGameboyLcdPasses,     rowCount(kGameboyLcdPasses),     "glslp", true,  kGameboyLcdValueOverrides, rowCount(kGameboyLcdValueOverrides)},
    {"dmg-lcd",           1, kDmgLcdPasses,         rowCount(kDmgLcdPasses),         "glslp", true,  kDmgLcdValueOverrides,     rowCount(kDmgLcdValueOverrides)},
    {"no-pixels",        -1, kNoPixelsPasses,       rowCount(kNoPixelsPasses),       "glslp", true,  nullptr,                   0},
    {"rewind",           -1, kRewindPasses,         rowCount(kRewindPasses),         "glslp", false, nullptr,                   0},
    {"stock",            -1, kStockPasses,          rowCount(kStockPasses),          "glsl",  false, nullptr,                   0},
};

} // namespace FirstPartyPresetSource
