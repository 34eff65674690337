/*
 * Table-driven Qt tests for passbake::compilePreset, the step that turns a declared preset into a
 * render graph. Static tables hold the input as linked layers: shader snippets, parameter rows,
 * pass rows that point at parameter rows, and presets that point at pass rows. initTestCase loads
 * the snippets into one in-memory file set, which must happen before a preset is compiled. Each
 * test then sends a preset through compile(), which gathers the success flag, both message forms
 * and the frame-count flag, and compares these and the graph with its data row. That file set is
 * shared by all tests, and compilerForm adds one more file to it while running.
 */
#include "FirstPartyPresets.h"
#include "PresetCompiler.h"
#include "MemorySourceFiles.h"
#include "VulkanRenderGraph.h"

#include <QTest>

#include <cstddef>

using FirstPartyPresetSource::ParamDecl;
using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;
using Format = VulkanRenderGraph::Format;
using ScaleSource = VulkanRenderGraph::ScaleSource;
using PresetPtr = const PresetDecl *;
using ResourceRef = VulkanRenderGraph::ResourceRef;
using FirstPartyPresetSource::kAbsoluteScale;
using FirstPartyPresetSource::kViewportScale;

// Test data columns are stored as QVariant values, so the pointer type has to be known to Qt's
// meta-type system. Rows carry only the address of a preset, which works because all presets below
// have static storage duration. The macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(PresetPtr)

namespace {

// Takes the array by reference and lets the compiler deduce N, so a preset's pass count follows
// its table when rows are added: countOf(kThreePlain) is 3. A plain pointer does not compile here,
// which is why kNoPasses, with its null table, writes 0 by hand.
template <typename T, std::size_t N>
constexpr int countOf(const T (&)[N])
{
    // The length is a size_t; the cast keeps the brace initialisers of the presets free of a
    // narrowing conversion.
    return static_cast<int>(N);
}

// The fixture tree's shaders directory, held in memory.
const QString kShadersDir = QStringLiteral("shaders");

// Component sources of the fixture tree, relative to the shaders directory.
struct SourceFile {
    // Joined to kShadersDir with a slash by initTestCase. The base name without its suffix is what
    // a pass row gives as its component.
    const char *path;
    // Null-terminated text. A source with a NUL byte inside cannot be given this way, so
    // compilerForm builds those as QByteArray with an explicit length.
    const char *content;
};

// The snippets hold just the directives and pc. reads that a test looks for and need not be
// complete shaders. Two components used by pass rows have no entry: "missing", so that looking up
// its source fails, and "probe", whose text compilerForm supplies. Adding either here would change
// what those tests check.
const SourceFile kSources[] = {
    {"vulkan/components/plain.slang", "float4 main() { return float4(0.0); }\n"},
    {"vulkan/components/hdr.slang", "float4 main() { return pc.hdrOutputActive != 0 ? float4(1.0) : float4(0.0); }\n"},
    {"vulkan/components/crt-abl.slang", "float4 main() { return float4(0.0); }\n"},
    {"vulkan/components/crt-abl-x.slang", "float4 main() { return float4(0.0); }\n"},
    {"vulkan/components/x-crt-abl.slang", "float4 main() { return float4(0.0); }\n"},
    {"vulkan/components/CRT-ABL.slang", "float4 main() { return float4(0.0); }\n"},
    {"vulkan/components/smear-only.slang", "//! param smear\nfloat s = pc.params[0];\n"},
    // Fragment-only components: never opened, so nothing in them may count.
    {"vulkan/components/frag-hdr.frag", "//! input A\nfloat h = pc.hdrOutputActive;\n"},
    {"vulkan/components/gc-frame.frag", "//! param gc_extra\nfloat b = pc.params[9];\n"},
    // Both sources: the Slang one has to win.
    {"vulkan/components/both.slang", "//! input A\n//! param smear\nfloat h = pc.hdrOutputActive;\n"},
    {"vulkan/components/both.frag", "void main() {}\n"},
    {"vulkan/components/reads-a.slang", "//! input A\n"},
    {"vulkan/components/reads-a-twice.slang", "//! input A\nfloat4 x;\n//! input A\n"},
    {"vulkan/components/reads-ba.slang", "//! input B\n//! input A\n"},
    {"vulkan/components/reads-self.slang", "//! input SELF\n"},
    {"vulkan/components/reads-c.slang", "//! input C\n"},
    {"vulkan/components/reads-seven.slang",
     "//! input P0\n//! input P1\n//! input P2\n//! input P3\n//! input P4\n//! input P5\n//! input P6\n"},
    {"vulkan/components/wiggle-smear.slang", "//! param wiggle\n//! param smear\nfloat a = pc.params[1];\n"},
    {"vulkan/components/dmg.slang", "//! param dmg_grid_gap\n//! param DMG_TINT\n"},
    {"vulkan/components/reserved.slang",
     "//! param smear\n//! param mask_hdr_ready\n//! param wiggle\nfloat w = pc.params[1];\n"},
    {"vulkan/components/reserved-over.slang",
     "//! param smear\n//! param mask_hdr_ready\n//! param wiggle\nfloat w = pc.params[1];\nfloat x = pc.params[2];\n"},
    {"vulkan/components/twice.slang", "//! param smear\nfloat a = pc.params[0];\n//! param smear\n"},
    {"vulkan/components/reads-zero.slang", "float x = pc.params[0];\n"},
    {"vulkan/components/reads-several.slang",
     "//! param smear\nfloat x = pc.params[9] + pc.params[0] + pc.params[4];\nfloat y = pc.params[12] + pc.params[2];\n"},
    {"vulkan/components/fifteen.slang",
     "//! param p00\n//! param p01\n//! param p02\n//! param p03\n//! param p04\n"
     "//! param p05\n//! param p06\n//! param p07\n//! param p08\n//! param p09\n"
     "//! param p10\n//! param p11\n//! param p12\n//! param p13\n//! param p14\n"
     "float last = pc.params[14];\n"},
    {"vulkan/components/sixteen.slang",
     "//! param p00\n//! param p01\n//! param p02\n//! param p03\n//! param p04\n"
     "//! param p05\n//! param p06\n//! param p07\n//! param p08\n//! param p09\n"
     "//! param p10\n//! param p11\n//! param p12\n//! param p13\n//! param p14\n"
     "//! param p15\n"},
    {"vulkan/components/foreign.slang", "//! param foreign_id\n"},
    {"vulkan/components/uses-shared.slang", "//! param shared_id\nfloat s = pc.params[0];\n"},
    {"vulkan/components/frame.slang", "float f = pc.frameCount;\n"},
    {"vulkan/components/direction.slang", "float d = pc . frameDirection;\n"},
    {"vulkan/components/frame-comment.slang", "float4 main(); // pc.frameCount\n/* pc.frameDirection */\n"},
    {"vulkan/components/frame-frag.frag", "float f = pc.frameCount;\n"},
};

// Parameter dictionaries: id, description, defaultValue, min, max, step.
const ParamDecl kWiggleSmearRows[] = {
    {"wiggle", "Wiggle", 0.5f, 0.0f, 1.0f, 0.05f},
    {"smear", "Smear", 0.25f, 0.0f, 1.0f, 0.05f},
};
// Also used for components that declare no parameter or fewer than they read, to show that a row
// alone does not make a slot available to Slang code.
const ParamDecl kSmearRows[] = {
    {"smear", "Smear", 0.25f, 0.0f, 1.0f, 0.05f},
};
// The two ids differ in the case of their first letter. In byte order 'D' (0x44) comes before 'd'
// (0x64), so DMG_TINT is expected in slot 0 although it is the second row and the second
// directive.
const ParamDecl kDmgRows[] = {
    {"dmg_grid_gap", "Grid gap", 0.1f, 0.0f, 1.0f, 0.01f},
    {"DMG_TINT", "Tint", 1.0f, 0.0f, 2.0f, 0.1f},
};
// Listed as red, green, blue, while sorted order is b, g, r. The expected slots therefore differ
// from the row order, and a compiler that kept the rows as they stand would be noticed.
const ParamDecl kGcBorderRows[] = {
    {"gc_border", "Border", 1.0f, 0.0f, 1.0f, 1.0f},
    {"gc_border_r", "Border red", 0.2f, 0.0f, 1.0f, 0.01f},
    {"gc_border_g", "Border green", 0.2f, 0.0f, 1.0f, 0.01f},
    {"gc_border_b", "Border blue", 0.2f, 0.0f, 1.0f, 0.01f},
};
// Holds the reserved id mask_hdr_ready as an ordinary row. On a fragment-only pass it keeps its
// slot, whereas a Slang directive with the same id gets none; kFragmentReserved and kReserved
// check the two sides.
const ParamDecl kTintReservedRows[] = {
    {"tint", "Tint", 1.0f, 0.0f, 2.0f, 0.1f},
    {"mask_hdr_ready", "Mask HDR ready", 0.0f, 0.0f, 1.0f, 1.0f},
};
// Only kForeignOwner points at this row. kForeignMissing uses the same component without it, so
// its failure shows that metadata in one preset does not serve another.
const ParamDecl kForeignRows[] = {
    {"foreign_id", "Foreign", 0.0f, 0.0f, 1.0f, 0.1f},
};
// Attached to the second pass of kSharedMetadata while the first pass declares the id, so the
// metadata has to be found across the passes of a preset.
const ParamDecl kSharedRows[] = {
    {"shared_id", "Shared", 0.0f, 0.0f, 1.0f, 0.1f},
};
// Fifteen is the largest parameter count these tests expect to compile. Paired with the
// sixteen-directive component, the same rows leave p15 as the one id without metadata.
const ParamDecl kFifteenRows[] = {
    {"p00", "P00", 0.0f, 0.0f, 1.0f, 0.1f}, {"p01", "P01", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p02", "P02", 0.0f, 0.0f, 1.0f, 0.1f}, {"p03", "P03", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p04", "P04", 0.0f, 0.0f, 1.0f, 0.1f}, {"p05", "P05", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p06", "P06", 0.0f, 0.0f, 1.0f, 0.1f}, {"p07", "P07", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p08", "P08", 0.0f, 0.0f, 1.0f, 0.1f}, {"p09", "P09", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p10", "P10", 0.0f, 0.0f, 1.0f, 0.1f}, {"p11", "P11", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p12", "P12", 0.0f, 0.0f, 1.0f, 0.1f}, {"p13", "P13", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p14", "P14", 0.0f, 0.0f, 1.0f, 0.1f},
};
// Every id that the component sixteen declares has a row here, so the count limit is the only
// thing left for kSixteen to break.
const ParamDecl kSixteenRows[] = {
    {"p00", "P00", 0.0f, 0.0f, 1.0f, 0.1f}, {"p01", "P01", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p02", "P02", 0.0f, 0.0f, 1.0f, 0.1f}, {"p03", "P03", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p04", "P04", 0.0f, 0.0f, 1.0f, 0.1f}, {"p05", "P05", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p06", "P06", 0.0f, 0.0f, 1.0f, 0.1f}, {"p07", "P07", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p08", "P08", 0.0f, 0.0f, 1.0f, 0.1f}, {"p09", "P09", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p10", "P10", 0.0f, 0.0f, 1.0f, 0.1f}, {"p11", "P11", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p12", "P12", 0.0f, 0.0f, 1.0f, 0.1f}, {"p13", "P13", 0.0f, 0.0f, 1.0f, 0.1f},
    {"p14", "P14", 0.0f, 0.0f, 1.0f, 0.1f}, {"p15", "P15", 0.0f, 0.0f, 1.0f, 0.1f},
};

// Pass rows, columns in declaration order:
// component, alias, linearFilter, scaleSource, scaleX, scaleY, absoluteWidth, absoluteHeight, wrapMode,
// params, paramCount, mipmap, cacheByParameters, constantBlackWhenZero, constantBlackAlpha,
// shareConstantBlack, feedback, extentAlias

const PassDecl kFrameFirst[] = {
    {"frame", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The read stands in the last pass, so a search that stopped after the first pass would miss it.
// Its source writes "pc . frameDirection" with spaces, so a plain text search for
// "pc.frameDirection" would miss it too.
const PassDecl kDirectionLast[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"direction", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The component names both fields, one in a line comment and one in a block comment. Neither may
// count as a read.
const PassDecl kFrameInComments[] = {
    {"frame-comment", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The component has a .frag file and no .slang file, and the .frag text does read pc.frameCount.
// The expected answer is still false.
const PassDecl kFrameFragmentOnly[] = {
    {"frame-frag", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The neutral chain. Several presets share it and differ only in their feedback index, so a
// difference in their graphs comes from that index alone.
const PassDecl kThreePlain[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The feedback column, second from the end, is true for pass 0. It is combined once with no
// declared index and once with index 2, to see how flag and index work together.
const PassDecl kFlaggedFirst[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, true, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// Pass 2 carries the flag. Its preset declares index 5, which three passes do not have, so the
// flag has to supply the graph's feedback index.
const PassDecl kFlaggedLast[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, true, ""},
};
// Passes 0 and 2 are both flagged and no index is declared. Both get feedback, and the graph's
// single index is expected to be the first of them, 0.
const PassDecl kFlaggedFirstAndLast[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, true, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, true, ""},
};
// The middle pass is cached by its parameters and has an absolute size of 64 by 1. Such a pass may
// sample nothing, so it must not receive the usual input from pass 0, while pass 2 still samples
// it.
const PassDecl kCached[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, kAbsoluteScale, 1.0f, 1.0f, 64, 1, 0, nullptr, 0, false, true, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// Same as kCached except that the cached pass is also flagged for feedback. The two settings
// exclude each other, and validation is what reports it.
const PassDecl kCachedFeedback[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, kAbsoluteScale, 1.0f, 1.0f, 64, 1, 0, nullptr, 0, false, true, "", 1.0f, false, true, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The last column of pass 2 names the alias of pass 0. That sets only which pass its scale is
// taken from: it still samples pass 1, and gains no input from the alias.
const PassDecl kExtent[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, "A"},
};
// The directive names pass 0, which pass 1 already samples as its predecessor. The input must
// appear once, giving {0} and not {0, 0}.
const PassDecl kAliasPrevious[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-a", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The source has the directive for A in two places. Pass 2 is expected to sample its predecessor 1
// and then A once, giving {1, 0}.
const PassDecl kAliasTwice[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "B", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-a-twice", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The source asks for B before A, the reverse of the pass order. Pass 3 is expected to have {2, 1,
// 0}: predecessor first, then B at 1, then A at 0. Order matters because a shader finds its inputs
// by position.
const PassDecl kAliasOrder[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "B", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-ba", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// "A" is carried by pass 0 and again by pass 3; pass 3 itself still sees pass 0.
const PassDecl kAliasCarriers[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "B", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-a", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, "A"},
    {"reads-a", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, "A"},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-a", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, "A"},
};
// Pass 8 samples its predecessor, pass 7, and the seven passes P0 to P6 named in its source. That
// makes eight inputs, the largest number expected to be accepted. P7 is not named in the source,
// so nothing is merged as a duplicate.
const PassDecl kEightInputs[] = {
    {"plain", "P0", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P1", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P2", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P3", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P4", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P5", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P6", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P7", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-seven", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The same, with the reading pass also fed back: one input too many.
const PassDecl kNineInputs[] = {
    {"plain", "P0", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P1", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P2", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P3", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P4", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P5", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P6", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "P7", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-seven", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, true, ""},
};
// The last declared pass reads pc.hdrOutputActive, so the graph is expected to report that its
// final real pass responds to HDR.
const PassDecl kHdrLast[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"hdr", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The same two components in the other order. A read in an earlier pass must leave the flag false.
const PassDecl kHdrFirst[] = {
    {"hdr", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The last component's .frag text asks for input A and reads the HDR field. Pass 0 does carry A,
// so if the text were opened the directive would resolve and show up as an extra input 0 instead
// of failing.
const PassDecl kFragmentLast[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"frag-hdr", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The last component exists as .slang and .frag. Input 0 and the HDR flag can only come from the
// Slang text, and its rows list wiggle as well as smear, so a slot for smear alone shows that
// directives decided, not rows.
const PassDecl kBothSources[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"both", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kWiggleSmearRows, 2, false, false, "", 1.0f, false, false, ""},
};
// Every copied field differs from the default pass.
const PassDecl kFields[] = {
    {"crt-abl", "", false, kViewportScale, 2.5f, 0.5f, 7, 9, 2, nullptr, 0, true, false, "", 1.0f, false, false, ""},
    {"crt-abl-x", "", true, kAbsoluteScale, 3.0f, 4.0f, 640, 0, 1, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"x-crt-abl", "", false, 0, 0.25f, 2.0f, 320, 240, 0, nullptr, 0, true, false, "", 1.0f, false, false, ""},
    {"CRT-ABL", "", true, 3, 1.5f, 1.5f, 0, 0, 2, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"smear-only", "", true, -1, 1.0f, 1.0f, 0, 0, 1, kSmearRows, 1, false, false, "smear", 0.0f, true, false, ""},
};

// Failures.
const PassDecl kExtentUnresolved[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, "NOPE"},
};
// Pass 1 has two errors at once, an unknown extent alias and a component without source. The
// expected message names the alias, which fixes the order of the two checks.
const PassDecl kExtentBeforeSource[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"missing", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, "NOPE"},
};
// The pass takes its extent from its own alias. Only earlier passes can be referred to, so the
// alias counts as unresolved.
const PassDecl kExtentOwnAlias[] = {
    {"plain", "SELF", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, "SELF"},
};
// Pass 0 is valid, so the message has to name pass 1 and not just the preset.
const PassDecl kNoSource[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"missing", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The only alias in the preset is A, while the component asks for C.
const PassDecl kInputUnknown[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-c", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// The alias exists, but on the reading pass itself. An alias must become visible only after its
// own pass has had its inputs resolved.
const PassDecl kInputOwnAlias[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-self", "SELF", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// C is carried by pass 2, after the pass that asks for it. Collecting all aliases before resolving
// inputs would wrongly let this through.
const PassDecl kInputLaterAlias[] = {
    {"plain", "A", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"reads-c", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "C", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// Uses foreign_id with no rows at all. The id does have metadata, but in the separate preset
// kForeignOwnerPreset.
const PassDecl kForeignMissing[] = {
    {"foreign", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};
// Sixteen directives and sixteen rows, one more than the accepted fifteen.
const PassDecl kSixteen[] = {
    {"sixteen", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kSixteenRows, 16, false, false, "", 1.0f, false, false, ""},
};
// Sixteen directives but rows for only p00 to p14. The preset breaks two rules, and the expected
// message is the one about p15 lacking metadata, so that check must come before the limit is
// reported.
const PassDecl kSixteenNoMetadata[] = {
    {"sixteen", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kFifteenRows, 15, false, false, "", 1.0f, false, false, ""},
};
// Of the three directives the reserved one gets no slot, which leaves slots 0 and 1. The read of
// slot 1 is fine and the read of slot 2 is one too far, though a count of directives alone would
// permit it.
const PassDecl kReservedOver[] = {
    {"reserved-over", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kWiggleSmearRows, 2, false, false, "", 1.0f, false, false, ""},
};
// Its rows give a Slang pass no slots: only directives do.
const PassDecl kReadsZero[] = {
    {"reads-zero", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kSmearRows, 1, false, false, "", 1.0f, false, false, ""},
};
// One directive gives slot 0. The source reads 9, 0, 4, 12 and 2, so four reads are out of range,
// and 2, the smallest, is the last in the text.
const PassDecl kReadsSeveral[] = {
    {"reads-several", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kSmearRows, 1, false, false, "", 1.0f, false, false, ""},
};
// Pass 0 names "ghost" as the parameter that makes it constant black, but the preset has no such
// parameter. The graph is still built, and the final validation refuses it.
const PassDecl kGhostBlack[] = {
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "ghost", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
};

// Slots.
const PassDecl kWiggleSmear[] = {
    {"wiggle-smear", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kWiggleSmearRows, 2, false, false, "", 1.0f, false, false, ""},
};
// Neither row nor directive order matches the expected slot order, which puts upper case first.
const PassDecl kDmg[] = {
    {"dmg", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kDmgRows, 2, false, false, "", 1.0f, false, false, ""},
};
// The reserved directive stands between smear and wiggle. Because it takes no slot, wiggle lands
// in slot 1, and the component's read of pc.params[1] is in range.
const PassDecl kReserved[] = {
    {"reserved", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kWiggleSmearRows, 2, false, false, "", 1.0f, false, false, ""},
};
// The second directive for the same id must not add a second slot.
const PassDecl kTwice[] = {
    {"twice", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kSmearRows, 1, false, false, "", 1.0f, false, false, ""},
};
// The component is a .frag file whose text declares gc_extra, which has no row, and reads slot 9.
// If it were opened the compile would fail; as it is not, the four rows alone give the slots.
const PassDecl kGcFrame[] = {
    {"gc-frame", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kGcBorderRows, 4, false, false, "", 1.0f, false, false, ""},
};
// Same unopened component with other rows, so the reserved id arrives through a row and not
// through a directive.
const PassDecl kFragmentReserved[] = {
    {"gc-frame", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kTintReservedRows, 2, false, false, "", 1.0f, false, false, ""},
};
// The counterpart of kForeignMissing: same component, but with the row in place.
const PassDecl kForeignOwner[] = {
    {"foreign", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kForeignRows, 1, false, false, "", 1.0f, false, false, ""},
};
// Serves two rows of parameterSlots. Pass 0 finds its metadata in the rows of pass 1, and pass 1,
// whose source has no directive, gets no slots from those rows.
const PassDecl kSharedMetadata[] = {
    {"uses-shared", "", true, 0, 1.0f, 1.0f, 0, 0, 0, nullptr, 0, false, false, "", 1.0f, false, false, ""},
    {"plain", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kSharedRows, 1, false, false, "", 1.0f, false, false, ""},
};
// Exactly at the parameter limit. The source also reads pc.params[14], the last valid slot, so the
// range check is tested at its upper edge.
const PassDecl kFifteen[] = {
    {"fifteen", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kFifteenRows, 15, false, false, "", 1.0f, false, false, ""},
};

// One pass with metadata for wiggle and smear, whose source each row of
// compilerForm gives.
const PassDecl kProbe[] = {
    {"probe", "", true, 0, 1.0f, 1.0f, 0, 0, 0, kWiggleSmearRows, 2, false, false, "", 1.0f, false, false, ""},
};

// Presets: name, feedbackPassIndex, passes, passCount, extension, vulkanOnly, valueOverrides, valueOverrideCount.
const PresetDecl kChain = {"chain", -1, kThreePlain, countOf(kThreePlain), "glslp", false, nullptr, 0};
// This preset and the next three belong to usesFrameCount. They differ in where, or in which kind
// of source, a frame field is named.
const PresetDecl kFrameFirstPreset = {"frame-first", -1, kFrameFirst, countOf(kFrameFirst), "glslp", false, nullptr, 0};
const PresetDecl kDirectionLastPreset = {"direction-last", -1, kDirectionLast, countOf(kDirectionLast), "glslp", false, nullptr, 0};
const PresetDecl kFrameInCommentsPreset = {"frame-in-comments", -1, kFrameInComments, countOf(kFrameInComments), "glslp", false, nullptr, 0};
const PresetDecl kFrameFragmentOnlyPreset = {"frame-fragment-only", -1, kFrameFragmentOnly, countOf(kFrameFragmentOnly), "glslp", false, nullptr, 0};
// Index 1 is in range for three passes, so pass 1 gets feedback without carrying the flag itself.
const PresetDecl kDeclaredFeedback = {"declared-feedback", 1, kThreePlain, countOf(kThreePlain), "glslp", false, nullptr, 0};
// With three passes the valid indices are 0 to 2, so 3 is the first value past the end. It tells a
// correct bound from one that is off by one.
const PresetDecl kFeedbackAtCount = {"feedback-at-count", 3, kThreePlain, countOf(kThreePlain), "glslp", false, nullptr, 0};
// A negative index other than -1. The graph must hold -1, not a copy of -5.
const PresetDecl kFeedbackNegative = {"feedback-negative", -5, kThreePlain, countOf(kThreePlain), "glslp", false, nullptr, 0};
const PresetDecl kFirstFlagged = {"first-flagged", -1, kFlaggedFirst, countOf(kFlaggedFirst), "glslp", false, nullptr, 0};
// The declared index 2 is valid and stays the graph's index even though pass 0 is flagged and
// comes first. Both passes get feedback.
const PresetDecl kFlaggedBeforeDeclared = {"flagged-before-declared", 2, kFlaggedFirst, countOf(kFlaggedFirst), "glslp", false, nullptr, 0};
// Index 5 is past the end, so it has to be dropped before the flagged pass is considered;
// otherwise it would hide the flag on pass 2.
const PresetDecl kFlaggedOutOfRange = {"flagged-out-of-range", 5, kFlaggedLast, countOf(kFlaggedLast), "glslp", false, nullptr, 0};
const PresetDecl kTwoFlagged = {"two-flagged", -1, kFlaggedFirstAndLast, countOf(kFlaggedFirstAndLast), "glslp", false, nullptr, 0};
const PresetDecl kCachedPreset = {"cached", -1, kCached, countOf(kCached), "glslp", false, nullptr, 0};
const PresetDecl kCachedFeedbackPreset = {"cached-feedback", -1, kCachedFeedback, countOf(kCachedFeedback), "glslp", false, nullptr, 0};
const PresetDecl kExtentPreset = {"extent", -1, kExtent, countOf(kExtent), "glslp", false, nullptr, 0};
const PresetDecl kAliasPreviousPreset = {"alias-previous", -1, kAliasPrevious, countOf(kAliasPrevious), "glslp", false, nullptr, 0};
const PresetDecl kAliasTwicePreset = {"alias-twice", -1, kAliasTwice, countOf(kAliasTwice), "glslp", false, nullptr, 0};
const PresetDecl kAliasOrderPreset = {"alias-order", -1, kAliasOrder, countOf(kAliasOrder), "glslp", false, nullptr, 0};
const PresetDecl kAliasCarriersPreset = {"alias-carriers", -1, kAliasCarriers, countOf(kAliasCarriers), "glslp", false, nullptr, 0};
const PresetDecl kEightInputsPreset = {"eight-inputs", -1, kEightInputs, countOf(kEightInputs), "glslp", false, nullptr, 0};
const PresetDecl kHdrLastPreset = {"hdr-last", -1, kHdrLast, countOf(kHdrLast), "glslp", false, nullptr, 0};
const PresetDecl kHdrFirstPreset = {"hdr-first", -1, kHdrFirst, countOf(kHdrFirst), "glslp", false, nullptr, 0};
const PresetDecl kFragmentLastPreset = {"fragment-last", -1, kFragmentLast, countOf(kFragmentLast), "glslp", false, nullptr, 0};
const PresetDecl kBothSourcesPreset = {"both-sources", -1, kBothSources, countOf(kBothSources), "glslp", false, nullptr, 0};
// The pass table is null with a count of 0, so the pointer must not be followed. The graph then
// consists of the closing boost pass alone.
const PresetDecl kNoPasses = {"no-passes", -1, nullptr, 0, "glslp", false, nullptr, 0};
// The only preset here with the extension "glsl", which lets presetQrcPath see that the suffix
// comes from the declaration.
const PresetDecl kFieldsPreset = {"fields", -1, kFields, countOf(kFields), "glsl", true, nullptr, 0};

// From here on the presets are expected to fail. Many of the expected messages quote the preset's
// name, so renaming one means changing its text in failures_data as well.
const PresetDecl kExtentUnresolvedPreset = {"extent-unresolved", -1, kExtentUnresolved, countOf(kExtentUnresolved), "glslp", false, nullptr, 0};
const PresetDecl kExtentBeforeSourcePreset = {"extent-before-source", -1, kExtentBeforeSource, countOf(kExtentBeforeSource), "glslp", false, nullptr, 0};
const PresetDecl kExtentOwnAliasPreset = {"extent-own-alias", -1, kExtentOwnAlias, countOf(kExtentOwnAlias), "glslp", false, nullptr, 0};
const PresetDecl kNoSourcePreset = {"no-source", -1, kNoSource, countOf(kNoSource), "glslp", false, nullptr, 0};
const PresetDecl kInputUnknownPreset = {"input-unknown", -1, kInputUnknown, countOf(kInputUnknown), "glslp", false, nullptr, 0};
const PresetDecl kInputOwnAliasPreset = {"input-own-alias", -1, kInputOwnAlias, countOf(kInputOwnAlias), "glslp", false, nullptr, 0};
const PresetDecl kInputLaterAliasPreset = {"input-later-alias", -1, kInputLaterAlias, countOf(kInputLaterAlias), "glslp", false, nullptr, 0};
const PresetDecl kNineInputsPreset = {"nine-inputs", -1, kNineInputs, countOf(kNineInputs), "glslp", false, nullptr, 0};
const PresetDecl kForeignMissingPreset = {"foreign-missing", -1, kForeignMissing, countOf(kForeignMissing), "glslp", false, nullptr, 0};
const PresetDecl kSixteenPreset = {"sixteen", -1, kSixteen, countOf(kSixteen), "glslp", false, nullptr, 0};
const PresetDecl kSixteenNoMetadataPreset = {"sixteen-no-metadata", -1, kSixteenNoMetadata, countOf(kSixteenNoMetadata), "glslp", false, nullptr, 0};
const PresetDecl kReservedOverPreset = {"reserved-over", -1, kReservedOver, countOf(kReservedOver), "glslp", false, nullptr, 0};
const PresetDecl kReadsZeroPreset = {"reads-zero", -1, kReadsZero, countOf(kReadsZero), "glslp", false, nullptr, 0};
const PresetDecl kReadsSeveralPreset = {"reads-several", -1, kReadsSeveral, countOf(kReadsSeveral), "glslp", false,
                                        nullptr, 0};
const PresetDecl kGhostBlackPreset = {"ghost-black", -1, kGhostBlack, countOf(kGhostBlack), "glslp", false, nullptr, 0};

// The presets from here to kFifteenPreset serve parameterSlots and have to compile without a
// message.
const PresetDecl kWiggleSmearPreset = {"wiggle-smear", -1, kWiggleSmear, countOf(kWiggleSmear), "glslp", false, nullptr, 0};
const PresetDecl kDmgPreset = {"dmg", -1, kDmg, countOf(kDmg), "glslp", false, nullptr, 0};
const PresetDecl kReservedPreset = {"reserved", -1, kReserved, countOf(kReserved), "glslp", false, nullptr, 0};
const PresetDecl kTwicePreset = {"twice", -1, kTwice, countOf(kTwice), "glslp", false, nullptr, 0};
const PresetDecl kGcFramePreset = {"gc-frame", -1, kGcFrame, countOf(kGcFrame), "glslp", false, nullptr, 0};
const PresetDecl kFragmentReservedPreset = {"fragment-reserved", -1, kFragmentReserved, countOf(kFragmentReserved), "glslp", false, nullptr, 0};
const PresetDecl kForeignOwnerPreset = {"foreign-owner", -1, kForeignOwner, countOf(kForeignOwner), "glslp", false, nullptr, 0};
const PresetDecl kSharedMetadataPreset = {"shared-metadata", -1, kSharedMetadata, countOf(kSharedMetadata), "glslp", false, nullptr, 0};
const PresetDecl kFifteenPreset = {"fifteen", -1, kFifteen, countOf(kFifteen), "glslp", false, nullptr, 0};
// Its component has no file until compilerForm adds one, so compiling this preset earlier would
// fail for lack of a source.
const PresetDecl kProbePreset = {"probe", -1, kProbe, countOf(kProbe), "glslp", false, nullptr, 0};

// A graph left over from an earlier preset; compilePreset has to discard all of it.
VulkanRenderGraph staleGraph()
{
    // Each value set below differs from what at least some rows of graphShape expect, so a field
    // that the compiler leaves untouched shows up as a mismatch.
    VulkanRenderGraph graph;
    VulkanRenderGraph::Pass pass;
    pass.debugName = QStringLiteral("stale");
    // Only the boost pass may be final, and graphShape checks this on each declared pass, so a
    // reused stale pass is caught.
    pass.isFinalPass = true;
    // A leftover input would add an extra entry in front of the expected ones.
    pass.sampledInputs.append(ResourceRef{ResourceRef::SourceImage});
    pass.params.append(VulkanRenderGraph::PushConstantParam{QStringLiteral("stale_id"), 0});
    // Twelve is more than any fixture yields. The longest preset that compiles has nine passes and
    // becomes ten with the boost pass, so passes that are overwritten but not removed give a wrong
    // size.
    graph.passes = {pass, pass, pass, pass, pass, pass, pass, pass, pass, pass, pass, pass};
    // No row expects 7. Presets without feedback expect -1, so the compiler has to write that
    // value and cannot rely on a default.
    graph.feedbackPassIndex = 7;
    graph.presetQrcPath = QStringLiteral(":/shaders/stale.glslp");
    // Starts as true because most rows expect false; for those the compiler must clear it
    // actively.
    graph.finalRealPassRespondsToHdr = true;
    return graph;
}

// Flattens the inputs to plain numbers so that one list comparison covers count, order and
// duplicates. Source and feedback images appear as their special passIndex values, next to
// ordinary pass numbers.
QList<int> inputsOf(const VulkanRenderGraph::Pass &pass)
{
    QList<int> inputs;
    for (const VulkanRenderGraph::ResourceRef &input : pass.sampledInputs)
        inputs.append(input.passIndex);
    return inputs;
}

// Returns the ids in list order and reports through the flag whether each parameter's offset
// equals its position, for example smear at 0 and wiggle at 1. The flag is overwritten on entry,
// and an empty list gives no ids and true.
QStringList paramIdsAtOffsets(const VulkanRenderGraph::Pass &pass, bool &offsetsArePositions)
{
    QStringList ids;
    offsetsArePositions = true;
    for (qsizetype k = 0; k < pass.params.size(); ++k) {
        ids.append(pass.params[k].id);
        // The offset counts floats, not bytes, so it is compared with k itself. The cast avoids
        // comparing a signed index with an unsigned offset.
        if (pass.params[k].floatOffset != static_cast<std::uint32_t>(k))
            offsetsArePositions = false;
    }
    return ids;
}

// Everything one compile reports apart from the graph, which the caller supplies and keeps.
struct CompileResult {
    bool ok = false;
    QByteArray err;             // the returned message as the tool prints it, line end included
    QStringList gccLines;       // the same message in the form compilers print
    bool usesFrameCount = true; // so that a compile that leaves it as it was is seen
};

// The one route by which the tests reach the compiler. The graph comes in by reference, so a
// caller can pass a stale one and see what is left of it. Success and message are recorded
// independently, which lets the tests check that they agree.
CompileResult compile(passbake::SourceFiles &files, const PresetDecl &preset, VulkanRenderGraph &graph)
{
    CompileResult result;
    // A new cache for each call. compilerForm puts different text under the same path for each of
    // its rows, and a cache that outlived one compile could return the text of an earlier row.
    passbake::SourceCache sources(files);
    passbake::Diagnostic error;
    result.ok = passbake::compilePreset(kShadersDir, preset, sources, graph, result.usesFrameCount, &error);
    // Without an error both message fields stay empty. Tests of valid presets rely on that when
    // they compare err with an empty QByteArray.
    if (!error.isEmpty()) {
        // The line end is added here, so the expected plain messages all finish with a newline
        // while the compiler-form lines do not.
        result.err = passbake::plainForm(error).toLocal8Bit() + '\n';
        result.gccLines = passbake::compilerForm(error);
    }
    return result;
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, which fills its table. A slot renamed without its partner loses its rows. expand is
// declared outside the slots section so that it is not run as a test.
class TestPresetCompiler : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void graphShape_data();
    void graphShape();
    void invalidGraphNote_data();
    void invalidGraphNote();
    void passFields_data();
    void passFields();
    void usesFrameCount_data();
    void usesFrameCount();
    void presetQrcPath_data();
    void presetQrcPath();
    void failures_data();
    void failures();
    void compilerForm_data();
    void compilerForm();
    void parameterSlots_data();
    void parameterSlots();

private:
    // Static because it needs nothing but the text and the fixed directory name.
    static QString expand(const QByteArray &text);

    // Lives as long as the test object, so files added by one test remain visible to those that
    // run later. Only the probe component is added after the start, and only kProbePreset uses it.
    passbake::MemorySourceFiles m_files;
};

// Qt Test calls this once before the first test function. Without it no component would have a
// source.
void TestPresetCompiler::initTestCase()
{
    // Builds full paths such as "shaders/vulkan/components/plain.slang", the same form that the
    // expected messages and compilerForm use.
    for (const SourceFile &source : kSources)
        m_files.addFile(kShadersDir + QLatin1Char('/') + QLatin1String(source.path), source.content);
}

// Expected messages name source paths as "%DIR%/..." relative to the fixture tree.
QString TestPresetCompiler::expand(const QByteArray &text)
{
    // Decodes with the local 8-bit encoding, the reverse of the encoding step in compile(). For
    // example "%DIR%/vulkan/components/reads-c.slang" becomes
    // "shaders/vulkan/components/reads-c.slang". Text without the placeholder comes back as it
    // was.
    return QString::fromLocal8Bit(text).replace(QLatin1String("%DIR%"), kShadersDir);
}

// Each row gives the full expected wiring of one preset. The inputs column has one list more than
// the preset has passes, for the boost pass, while the scale column has exactly one number per
// declared pass.
void TestPresetCompiler::graphShape_data()
{
    using Inputs = QList<QList<int>>;
    QTest::addColumn<PresetPtr>("preset");
    QTest::addColumn<Inputs>("inputs"); // per pass, the boost pass last
    // Indices of all passes that read and write feedback. It can hold more than one entry, while
    // feedbackPassIndex is a single number.
    QTest::addColumn<QList<int>>("feedbackPasses");
    QTest::addColumn<int>("feedbackPassIndex");
    QTest::addColumn<QList<int>>("scaleInputs"); // per declared pass
    QTest::addColumn<bool>("respondsToHdr");
    // False where validation refuses the graph. The shape is compared even then, because the graph
    // is filled before it is validated.
    QTest::addColumn<bool>("valid");

    // Copied to int so that the special inputs can stand in the same lists as pass numbers.
    const int kSource = ResourceRef::SourceImage;
    const int kFeedback = ResourceRef::FeedbackImage;
    // For presets of three passes in which no pass names an extent alias; -1 means that the scale
    // refers to no particular pass.
    const QList<int> noExtent3 = {-1, -1, -1};

    // The basic wiring: pass 0 samples the source image, each later pass its predecessor, and the
    // boost pass the last declared pass, here 2.
    QTest::newRow("chain") << &kChain << Inputs{{kSource}, {0}, {1}, {2}} << QList<int>{} << -1 << noExtent3
                           << false << true;
    // Feedback is added after the normal input, so pass 1 has {0, feedback}.
    QTest::newRow("declared feedback pass") << &kDeclaredFeedback << Inputs{{kSource}, {0, kFeedback}, {1}, {2}}
                                            << QList<int>{1} << 1 << noExtent3 << false << true;
    QTest::newRow("feedback index equal to pass count") << &kFeedbackAtCount << Inputs{{kSource}, {0}, {1}, {2}}
                                                        << QList<int>{} << -1 << noExtent3 << false << true;
    QTest::newRow("feedback index -5") << &kFeedbackNegative << Inputs{{kSource}, {0}, {1}, {2}} << QList<int>{}
                                       << -1 << noExtent3 << false << true;
    QTest::newRow("flagged pass 0") << &kFirstFlagged << Inputs{{kSource, kFeedback}, {0}, {1}, {2}}
                                    << QList<int>{0} << 0 << noExtent3 << false << true;
    // Flag and declared index add up: passes 0 and 2 both get feedback, and the graph's index
    // remains the declared 2.
    QTest::newRow("flagged pass before declared index")
        << &kFlaggedBeforeDeclared << Inputs{{kSource, kFeedback}, {0}, {1, kFeedback}, {2}} << QList<int>{0, 2}
        << 2 << noExtent3 << false << true;
    QTest::newRow("flagged pass with index out of range")
        << &kFlaggedOutOfRange << Inputs{{kSource}, {0}, {1, kFeedback}, {2}} << QList<int>{2} << 2 << noExtent3
        << false << true;
    QTest::newRow("two flagged passes") << &kTwoFlagged << Inputs{{kSource, kFeedback}, {0}, {1, kFeedback}, {2}}
                                        << QList<int>{0, 2} << 0 << noExtent3 << false << true;
    // The empty list belongs to the cached pass. Pass 2 still lists 1, so the chain continues from
    // the cached result.
    QTest::newRow("cached pass") << &kCachedPreset << Inputs{{kSource}, {}, {1}, {2}} << QList<int>{} << -1
                                 << noExtent3 << false << true;
    // Compiled as declared, then refused by validation.
    QTest::newRow("cached feedback pass") << &kCachedFeedbackPreset << Inputs{{kSource}, {kFeedback}, {1}, {2}}
                                          << QList<int>{1} << 1 << noExtent3 << false << false;
    QTest::newRow("extent alias") << &kExtentPreset << Inputs{{kSource}, {0}, {1}, {2}} << QList<int>{} << -1
                                  << QList<int>{-1, -1, 0} << false << true;
    QTest::newRow("input naming previous pass") << &kAliasPreviousPreset << Inputs{{kSource}, {0}, {1}} << QList<int>{}
                                                << -1 << QList<int>{-1, -1} << false << true;
    QTest::newRow("input named twice") << &kAliasTwicePreset << Inputs{{kSource}, {0}, {1, 0}, {2}} << QList<int>{}
                                       << -1 << noExtent3 << false << true;
    QTest::newRow("inputs in directive order") << &kAliasOrderPreset << Inputs{{kSource}, {0}, {1}, {2, 1, 0}, {3}}
                                               << QList<int>{} << -1 << QList<int>{-1, -1, -1, -1} << false
                                               << true;
    // The nearest earlier carrier of A wins. Pass 2 finds pass 0. Pass 3 carries A itself but also
    // finds 0, for input and extent alike. Pass 5 finds pass 3, so its inputs are {4, 3} and its
    // scale input is 3.
    QTest::newRow("duplicate alias carriers")
        << &kAliasCarriersPreset << Inputs{{kSource}, {0}, {1, 0}, {2, 0}, {3}, {4, 3}, {5}} << QList<int>{} << -1
        << QList<int>{-1, -1, 0, 0, -1, 3} << false << true;
    // Pass 8 lists its predecessor 7 first and then P0 to P6 in directive order.
    QTest::newRow("eight inputs") << &kEightInputsPreset
                                  << Inputs{{kSource}, {0}, {1}, {2}, {3}, {4}, {5}, {6}, {7, 0, 1, 2, 3, 4, 5, 6}, {8}}
                                  << QList<int>{} << -1 << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1}
                                  << false << true;
    QTest::newRow("hdr read in last pass") << &kHdrLastPreset << Inputs{{kSource}, {0}, {1}} << QList<int>{} << -1
                                           << QList<int>{-1, -1} << true << true;
    QTest::newRow("hdr read in earlier pass only") << &kHdrFirstPreset << Inputs{{kSource}, {0}, {1}} << QList<int>{}
                                                   << -1 << QList<int>{-1, -1} << false << true;
    QTest::newRow("fragment-only last pass") << &kFragmentLastPreset << Inputs{{kSource}, {0}, {1}, {2}}
                                             << QList<int>{} << -1 << noExtent3 << false << true;
    QTest::newRow("slang source beside frag source") << &kBothSourcesPreset << Inputs{{kSource}, {0}, {1, 0}, {2}}
                                                     << QList<int>{} << -1 << noExtent3 << true << true;
    // The boost pass samples the pass numbered passCount - 1, which is -1 without passes. That
    // number is also the value of FeedbackImage, so the input reads as feedback. The boost pass
    // does not read feedback, and validation refuses the graph.
    QTest::newRow("no passes") << &kNoPasses << Inputs{{kFeedback}} << QList<int>{} << -1 << QList<int>{} << false
                               << false;
}

// Compiles into a stale graph and compares the whole wiring, so each row checks two things: what
// the compiler writes and that nothing old survives.
void TestPresetCompiler::graphShape()
{
    QFETCH(PresetPtr, preset);
    QFETCH(QList<QList<int>>, inputs);
    QFETCH(QList<int>, feedbackPasses);
    QFETCH(int, feedbackPassIndex);
    QFETCH(QList<int>, scaleInputs);
    QFETCH(bool, respondsToHdr);
    QFETCH(bool, valid);

    VulkanRenderGraph graph = staleGraph();
    const CompileResult result = compile(m_files, *preset, graph);

    // The message is checked before the flag, so a failing row shows the compiler's text and not
    // merely a wrong boolean.
    if (valid) {
        QCOMPARE(result.err, QByteArray());
    } else {
        QCOMPARE(QString::fromLocal8Bit(result.err),
                 QStringLiteral("passbake: preset '%1' produced an invalid VulkanRenderGraph\n")
                     .arg(QString::fromLatin1(preset->name)));
    }
    QCOMPARE(result.ok, valid);

    // A failed QCOMPARE leaves the function, so this size check protects the indexing and the call
    // to last() below.
    QCOMPARE(graph.passes.size(), inputs.size());
    QCOMPARE(graph.feedbackPassIndex, feedbackPassIndex);
    QCOMPARE(graph.finalRealPassRespondsToHdr, respondsToHdr);
    const int passCount = preset->passCount;
    // Checks the data row itself: a scale list of the wrong length would otherwise be indexed past
    // its end.
    QCOMPARE(scaleInputs.size(), qsizetype(passCount));
    for (int i = 0; i < passCount; ++i) {
        const VulkanRenderGraph::Pass &pass = graph.passes[i];
        QCOMPARE(inputsOf(pass), inputs[i]);
        // A feedback pass reads its own earlier output, so target and reader are expected to be
        // set together.
        QCOMPARE(pass.isFeedbackTarget, feedbackPasses.contains(i));
        QCOMPARE(pass.isFeedbackReader, feedbackPasses.contains(i));
        QVERIFY(!pass.isFinalPass);
        QCOMPARE(pass.scaleInputPassIndex, scaleInputs[i]);
        QCOMPARE(pass.debugName, QString::fromLatin1(preset->passes[i].component));
    }

    // The HDR colour boost pass closes every graph.
    const VulkanRenderGraph::Pass &boost = graph.passes.last();
    QCOMPARE(inputsOf(boost), inputs.last());
    // Checks the rule independently of the row, so a mistyped last entry in the inputs column is
    // noticed.
    QCOMPARE(inputsOf(boost), QList<int>{passCount - 1});
    QCOMPARE(boost.fragmentSpirvResource, QStringLiteral(":/shaders/vulkan/spirv/hdr-color-boost.frag.spv"));
    QCOMPARE(boost.vertexSpirvResource, QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv"));
    QCOMPARE(boost.debugName, QStringLiteral("hdr-color-boost"));
    QVERIFY(boost.format == Format::RGBA16F);
    QVERIFY(boost.scaleSource == ScaleSource::Viewport);
    QCOMPARE(boost.scaleX, 1.0f);
    QCOMPARE(boost.scaleY, 1.0f);
    QCOMPARE(boost.absoluteWidth, 0);
    QCOMPARE(boost.absoluteHeight, 0);
    // Scaled against the viewport, the boost pass refers to no other pass for its extent.
    QCOMPARE(boost.scaleInputPassIndex, -1);
    QVERIFY(boost.linearFilter);
    QVERIFY(!boost.mipmap);
    QVERIFY(!boost.cacheByParameters);
    QVERIFY(boost.constantBlackWhenZero.isEmpty());
    QCOMPARE(boost.constantBlackAlpha, 1.0f);
    QVERIFY(!boost.shareConstantBlack);
    QCOMPARE(boost.wrapMode, 0);
    QVERIFY(!boost.isFeedbackTarget);
    QVERIFY(!boost.isFeedbackReader);
    // The counterpart of the check in the loop: this is the one pass that may be final.
    QVERIFY(boost.isFinalPass);
    QCOMPARE(boost.auxPassIndex, -2);
    QVERIFY(boost.params.isEmpty());
}

// For a graph that validation refuses, the compiler form's note names the
// first rule it breaks and the pass that breaks it.
void TestPresetCompiler::invalidGraphNote_data()
{
    QTest::addColumn<PresetPtr>("preset");
    QTest::addColumn<QString>("note");

    // Pass 1 has an absolute size and is not final, but it samples its feedback image and is a
    // feedback pass, so it breaks this rule.
    QTest::newRow("cached feedback pass")
        << &kCachedFeedbackPreset
        << QStringLiteral("pass 1 ('plain') breaks the rule: a pass cached by its parameters samples nothing, has an "
                          "absolute size, and is no feedback pass and not the final pass");
    // With no declared passes the boost pass is pass 0, which is why the note names it. Its input
    // -1 means feedback, which it is not set up to read.
    QTest::newRow("no passes") << &kNoPasses
                               << QStringLiteral("pass 0 ('hdr-color-boost') breaks the rule: a pass samples only "
                                                 "earlier passes, the source image, and its own feedback when it "
                                                 "reads feedback");
}

// Looks at the compiler form only; the plain form of the same failure is compared in graphShape.
void TestPresetCompiler::invalidGraphNote()
{
    QFETCH(PresetPtr, preset);
    QFETCH(QString, note);

    VulkanRenderGraph graph;
    const CompileResult result = compile(m_files, *preset, graph);
    QVERIFY(!result.ok);
    const QString error = QStringLiteral("passbake: error: preset '%1' produced an invalid VulkanRenderGraph")
                              .arg(QString::fromLatin1(preset->name));
    // Comparing the complete list also rules out additional lines. The error must come first and
    // the note second. The parentheses are needed because the preprocessor would otherwise split
    // the braced list at its comma and pass too many macro arguments.
    QCOMPARE(result.gccLines, (QStringList{error, QStringLiteral("passbake: note: ") + note}));
}

// Lists only the values the compiler derives. Those it copies are read from kFields in the test
// itself.
void TestPresetCompiler::passFields_data()
{
    QTest::addColumn<int>("passIndex");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("scaleSource");

    // Formats and scale sources are stored as int, so the columns need no meta-type declaration of
    // their own.
    const int rgba16f = int(Format::RGBA16F);
    const int rgba32f = int(Format::RGBA32F);
    // The first four rows together fix the rule for the wider format: the component name must
    // begin with "crt-abl" in lower case. A name that extends it qualifies; one that has it later,
    // or in upper case, does not.
    QTest::newRow("crt-abl, viewport") << 0 << rgba32f << int(ScaleSource::Viewport);
    QTest::newRow("crt-abl-x, absolute") << 1 << rgba32f << int(ScaleSource::Absolute);
    QTest::newRow("x-crt-abl, source") << 2 << rgba16f << int(ScaleSource::Source);
    // Scale source 3 is none of the known values. It must fall back to the source scale and not be
    // cast into the enum, and the same goes for -1 in the next row.
    QTest::newRow("CRT-ABL, scale source 3") << 3 << rgba16f << int(ScaleSource::Source);
    QTest::newRow("constant black, scale source -1") << 4 << rgba16f << int(ScaleSource::Source);
}

// Compiles the whole kFields preset for each row and then looks at a single pass.
void TestPresetCompiler::passFields()
{
    QFETCH(int, passIndex);
    QFETCH(int, format);
    QFETCH(int, scaleSource);

    VulkanRenderGraph graph;
    const CompileResult result = compile(m_files, kFieldsPreset, graph);
    QCOMPARE(result.err, QByteArray());
    QVERIFY(result.ok);
    // One more than declared, for the boost pass.
    QCOMPARE(graph.passes.size(), qsizetype(kFieldsPreset.passCount + 1));

    // Declared and compiled passes share their index, since the boost pass is added at the end.
    // The row of kFields therefore serves directly as the expected value.
    const PassDecl &decl = kFields[passIndex];
    const VulkanRenderGraph::Pass &pass = graph.passes[passIndex];
    const QString component = QString::fromLatin1(decl.component);
    QCOMPARE(pass.fragmentSpirvResource, QStringLiteral(":/shaders/vulkan/spirv/%1.frag.spv").arg(component));
    QCOMPARE(pass.vertexSpirvResource, QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv"));
    QCOMPARE(pass.debugName, component);
    QCOMPARE(int(pass.format), format);
    QCOMPARE(int(pass.scaleSource), scaleSource);

    // Copied unchanged, whatever the scale source.
    QCOMPARE(pass.scaleX, decl.scaleX);
    QCOMPARE(pass.scaleY, decl.scaleY);
    // The viewport pass declares 7 by 9 and the source-scaled one 320 by 240. Neither size applies
    // to its scale mode, yet both must be kept.
    QCOMPARE(pass.absoluteWidth, decl.absoluteWidth);
    QCOMPARE(pass.absoluteHeight, decl.absoluteHeight);
    QCOMPARE(pass.linearFilter, decl.linearFilter);
    QCOMPARE(pass.mipmap, decl.mipmap);
    QCOMPARE(pass.cacheByParameters, decl.cacheByParameters);
    // The last row names smear here and declares it as a parameter, which validation needs in
    // order to accept the preset.
    QCOMPARE(pass.constantBlackWhenZero, QString::fromLatin1(decl.constantBlackWhenZero));
    QCOMPARE(pass.constantBlackAlpha, decl.constantBlackAlpha);
    QCOMPARE(pass.shareConstantBlack, decl.shareConstantBlack);
    QCOMPARE(pass.wrapMode, decl.wrapMode);
    QCOMPARE(pass.auxPassIndex, -2);
    QVERIFY(!pass.auxFlag);
    QCOMPARE(pass.auxValue, 0.0f);
}

// The two positive rows put the read at opposite ends of the chain, so a result taken from only
// the first or only the last pass fails one of them.
void TestPresetCompiler::usesFrameCount_data()
{
    QTest::addColumn<PresetPtr>("preset");
    QTest::addColumn<bool>("expected");

    QTest::newRow("no pass reads it") << &kChain << false;
    QTest::newRow("the first pass reads pc.frameCount, later ones do not") << &kFrameFirstPreset << true;
    QTest::newRow("the last pass reads pc.frameDirection") << &kDirectionLastPreset << true;
    QTest::newRow("reads in comments only") << &kFrameInCommentsPreset << false;
    // The .frag source is never read, whatever it holds.
    QTest::newRow("a fragment-only source") << &kFrameFragmentOnlyPreset << false;
}

// Requires a successful compile before the flag is looked at, as its value after a failure is not
// what is tested here.
void TestPresetCompiler::usesFrameCount()
{
    QFETCH(PresetPtr, preset);
    QFETCH(bool, expected);

    VulkanRenderGraph graph;
    const CompileResult result = compile(m_files, *preset, graph);
    QCOMPARE(result.err, QByteArray());
    QVERIFY(result.ok);
    QCOMPARE(result.usesFrameCount, expected);
}

// The path is made from the preset's name and its declared extension. Two different extensions
// show that the suffix is not fixed.
void TestPresetCompiler::presetQrcPath_data()
{
    QTest::addColumn<PresetPtr>("preset");
    QTest::addColumn<QString>("qrcPath");

    QTest::newRow("glslp") << &kChain << QStringLiteral(":/shaders/chain.glslp");
    QTest::newRow("glsl") << &kFieldsPreset << QStringLiteral(":/shaders/fields.glsl");
}

void TestPresetCompiler::presetQrcPath()
{
    QFETCH(PresetPtr, preset);
    QFETCH(QString, qrcPath);

    // The stale graph already has a path, so one that is only filled when empty would be wrong
    // here.
    VulkanRenderGraph graph = staleGraph();
    const CompileResult result = compile(m_files, *preset, graph);
    QVERIFY(result.ok);
    QCOMPARE(graph.presetQrcPath, qrcPath);
}

// One row for each way a preset can be refused, with the complete text in plain form. Where one
// preset breaks two rules, the expected text also fixes which check comes first.
void TestPresetCompiler::failures_data()
{
    QTest::addColumn<PresetPtr>("preset");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("unresolved extent alias") << &kExtentUnresolvedPreset
                                             << QByteArray("passbake: unresolved extent alias NOPE\n");
    QTest::newRow("extent alias before missing source") << &kExtentBeforeSourcePreset
                                                        << QByteArray("passbake: unresolved extent alias NOPE\n");
    QTest::newRow("extent alias of the pass itself") << &kExtentOwnAliasPreset
                                                     << QByteArray("passbake: unresolved extent alias SELF\n");
    // Names preset, pass number and component, so that the failing row of a pass table can be
    // found from the message alone.
    QTest::newRow("no source") << &kNoSourcePreset
                               << QByteArray("passbake: preset 'no-source' pass 1 ('missing') has no "
                                             "shaders/vulkan/components source\n");
    QTest::newRow("input of unknown alias")
        << &kInputUnknownPreset
        << QByteArray("passbake: preset 'input-unknown' pass 1 ('reads-c') declares //! input C but no earlier "
                      "pass carries that alias (%DIR%/vulkan/components/reads-c.slang)\n");
    QTest::newRow("input of own alias")
        << &kInputOwnAliasPreset
        << QByteArray("passbake: preset 'input-own-alias' pass 1 ('reads-self') declares //! input SELF but no "
                      "earlier pass carries that alias (%DIR%/vulkan/components/reads-self.slang)\n");
    QTest::newRow("input of later alias")
        << &kInputLaterAliasPreset
        << QByteArray("passbake: preset 'input-later-alias' pass 1 ('reads-c') declares //! input C but no "
                      "earlier pass carries that alias (%DIR%/vulkan/components/reads-c.slang)\n");
    // The directives and the predecessor already fill the eight places. Feedback on pass 8 is the
    // ninth input, so feedback must be counted against the limit as well.
    QTest::newRow("nine sampled inputs")
        << &kNineInputsPreset
        << QByteArray("passbake: preset 'nine-inputs' pass 8 ('reads-seven') exceeds MaxSampledInputsPerPass\n");
    QTest::newRow("parameter only in another preset")
        << &kForeignMissingPreset
        << QByteArray("passbake: foreign-missing pass 0 declares parameter 'foreign_id' without metadata\n");
    QTest::newRow("sixteen parameters")
        << &kSixteenPreset
        << QByteArray("passbake: preset 'sixteen' pass 0 ('sixteen') exceeds MaxParamFloatsPerPass\n");
    QTest::newRow("sixteenth parameter without metadata")
        << &kSixteenNoMetadataPreset
        << QByteArray("passbake: sixteen-no-metadata pass 0 declares parameter 'p15' without metadata\n");
    // The count in the message is 2, not 3, because the reserved directive gets no slot.
    QTest::newRow("slot read beyond declared parameters")
        << &kReservedOverPreset
        << QByteArray("passbake: preset 'reserved-over' pass 0: code reads pc.params[2] but its own //! param "
                      "directives only declare 2 slot(s) (%DIR%/vulkan/components/reserved-over.slang)\n");
    // The preset has a row for smear, but the source has no directive, so 0 slots are declared and
    // even slot 0 is out of range.
    QTest::newRow("slot read without parameters")
        << &kReadsZeroPreset
        << QByteArray("passbake: preset 'reads-zero' pass 0: code reads pc.params[0] but its own //! param "
                      "directives only declare 0 slot(s) (%DIR%/vulkan/components/reads-zero.slang)\n");
    // Of several slots beyond the declared ones the smallest is named, so the
    // message does not depend on the order a hash set happens to keep.
    QTest::newRow("several slot reads beyond declared parameters")
        << &kReadsSeveralPreset
        << QByteArray("passbake: preset 'reads-several' pass 0: code reads pc.params[2] but its own //! param "
                      "directives only declare 1 slot(s) (%DIR%/vulkan/components/reads-several.slang)\n");
    // The plain form says only that the graph is invalid and does not name the id.
    QTest::newRow("constant black id no pass carries")
        << &kGhostBlackPreset << QByteArray("passbake: preset 'ghost-black' produced an invalid VulkanRenderGraph\n");
}

// Starts from an empty graph, since only the message and the result matter here. What the graph
// holds after a failure is not checked.
void TestPresetCompiler::failures()
{
    QFETCH(PresetPtr, preset);
    QFETCH(QByteArray, message);

    VulkanRenderGraph graph;
    const CompileResult result = compile(m_files, *preset, graph);
    QCOMPARE(QString::fromLocal8Bit(result.err), expand(message));
    QVERIFY(!result.ok);
}

// Where the compilers' form places a failure, in bytes of the line as the
// file holds it, and the id it offers for one without metadata.
void TestPresetCompiler::compilerForm_data()
{
    QTest::addColumn<QByteArray>("source"); // of the probe pass's component
    QTest::addColumn<QStringList>("lines");

    const QString probe = kShadersDir + QStringLiteral("/vulkan/components/probe.slang");
    // arg() fills in the path once, as all rows that read beyond the slots share this tail and
    // differ only in their column.
    const QString beyond = QStringLiteral(": error: preset 'probe' pass 0: code reads pc.params[7] but its own "
                                          "//! param directives only declare 0 slot(s) (%1)")
                               .arg(probe);
    const QString nul = QStringLiteral(": error: preset 'probe' pass 0 ('probe') cannot read its source %1: line 1 "
                                       "holds a NUL byte, so the file is no text")
                            .arg(probe);
    // Columns count bytes from 1. "float " takes 1 to 6, the three-byte character 7 to 9 and " = "
    // 10 to 12, so the read starts at 13. Counting characters would give 11.
    QTest::newRow("a read after a three-byte character")
        << QByteArray("float \xe2\x82\xac = pc.params[7];\n") << QStringList{probe + ":1:13" + beyond};
    // The character takes two bytes, so the read starts one byte earlier, at 12. Together with the
    // next row it tests both sides of the border between two-byte and three-byte encodings.
    QTest::newRow("a read after the last two-byte character")
        << QByteArray("float \xdf\xbf = pc.params[7];\n") << QStringList{probe + ":1:12" + beyond};
    QTest::newRow("a read after the first three-byte character")
        << QByteArray("float \xe0\xa0\x80 = pc.params[7];\n") << QStringList{probe + ":1:13" + beyond};
    // Four bytes put the read at 14. In UTF-16, which QString uses, this character takes two
    // units, so a count of those would give 12.
    QTest::newRow("a read after a four-byte character")
        << QByteArray("float \xf0\x9f\x98\x80 = pc.params[7];\n") << QStringList{probe + ":1:14" + beyond};
    // The length is given because the text contains a NUL, at which the one-argument constructor
    // would stop. It is 3 for "// ", 3 for the character, 1 for the NUL and 1 for the line end,
    // together 8. The NUL itself is byte 7.
    QTest::newRow("a NUL after a three-byte character")
        << QByteArray("// \xe2\x82\xac\0\n", 8) << QStringList{probe + ":1:7" + nul};
    // One byte longer than the row above: length 9, with the NUL at column 8.
    QTest::newRow("a NUL after a four-byte character")
        << QByteArray("// \xf0\x9f\x98\x80\0\n", 9) << QStringList{probe + ":1:8" + nul};
    const QString noMetadata = QStringLiteral(": error: probe pass 0 declares parameter '%1' without metadata");
    // "//! param " is 10 bytes long, so the id starts at column 11. From wigl to wiggle takes two
    // inserted letters, g and e, which is close enough for a suggestion.
    QTest::newRow("an id two edits from one with metadata")
        << QByteArray("//! param wigl\n")
        << QStringList{probe + ":1:11" + noMetadata.arg(QLatin1String("wigl")),
                       probe + QStringLiteral(":1:11: note: did you mean 'wiggle'?")};
    // From wig to wiggle takes three insertions, and smear is further away still. No note may
    // follow, and the one-element list makes sure of it.
    QTest::newRow("an id three edits from every one with metadata")
        << QByteArray("//! param wig\n") << QStringList{probe + ":1:11" + noMetadata.arg(QLatin1String("wig"))};
}

// Each row supplies its own source for the same component and then compiles the probe preset,
// which is expected to fail every time.
void TestPresetCompiler::compilerForm()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, lines);

    // Has to happen before compile(), which reads the file through its cache. The path must match
    // the component name in kProbe.
    m_files.addFile(kShadersDir + QStringLiteral("/vulkan/components/probe.slang"), source);
    VulkanRenderGraph graph;
    const CompileResult result = compile(m_files, kProbePreset, graph);
    // Compares the complete list, so a note too many fails just as a wrong column does.
    QCOMPARE(result.gccLines, lines);
    QVERIFY(!result.ok);
}

// Slots follow the sorted ids and not the order of directives or rows. Slang passes take their ids
// from directives, fragment-only passes from their rows.
void TestPresetCompiler::parameterSlots_data()
{
    QTest::addColumn<PresetPtr>("preset");
    QTest::addColumn<int>("passIndex");
    QTest::addColumn<QStringList>("ids"); // in slot order

    // Both the directives and the rows put wiggle first, so only sorting yields this order. It
    // also means that the component's pc.params[1] is wiggle.
    QTest::newRow("sorted, not directive order") << &kWiggleSmearPreset << 0
                                                 << QStringList{"smear", "wiggle"};
    QTest::newRow("upper case first") << &kDmgPreset << 0 << QStringList{"DMG_TINT", "dmg_grid_gap"};
    QTest::newRow("reserved id gets no slot") << &kReservedPreset << 0 << QStringList{"smear", "wiggle"};
    QTest::newRow("same id twice") << &kTwicePreset << 0 << QStringList{"smear"};
    QTest::newRow("fragment-only pass takes its rows")
        << &kGcFramePreset << 0 << QStringList{"gc_border", "gc_border_b", "gc_border_g", "gc_border_r"};
    QTest::newRow("fragment-only pass keeps a reserved row") << &kFragmentReservedPreset << 0
                                                             << QStringList{"mask_hdr_ready", "tint"};
    QTest::newRow("metadata in own rows") << &kForeignOwnerPreset << 0 << QStringList{"foreign_id"};
    QTest::newRow("metadata in another pass") << &kSharedMetadataPreset << 0 << QStringList{"shared_id"};
    QTest::newRow("slang pass rows give no slots") << &kSharedMetadataPreset << 1 << QStringList{};
    // The ids are padded to two digits, so sorting them as text gives the same order as their
    // numbers.
    QTest::newRow("fifteen parameters")
        << &kFifteenPreset << 0
        << QStringList{"p00", "p01", "p02", "p03", "p04", "p05", "p06", "p07",
                       "p08", "p09", "p10", "p11", "p12", "p13", "p14"};
    QTest::newRow("slang source beside frag source") << &kBothSourcesPreset << 2 << QStringList{"smear"};
}

// Checks the ids and their offsets separately: the right ids with wrong offsets would still make a
// shader read another parameter's value.
void TestPresetCompiler::parameterSlots()
{
    QFETCH(PresetPtr, preset);
    QFETCH(int, passIndex);
    QFETCH(QStringList, ids);

    VulkanRenderGraph graph;
    const CompileResult result = compile(m_files, *preset, graph);
    QCOMPARE(result.err, QByteArray());
    QVERIFY(result.ok);

    // Guards the index used below, so that a wrong number in a row fails the test and does not
    // read past the end of the list.
    QVERIFY(passIndex < graph.passes.size());
    bool offsetsArePositions = false;
    // The call also sets offsetsArePositions, so the check of that flag has to come after this
    // line.
    QCOMPARE(paramIdsAtOffsets(graph.passes[passIndex], offsetsArePositions), ids);
    QVERIFY(offsetsArePositions);
}

// Provides a main() with a QCoreApplication and no GUI, so the tests run without a display. The
// .moc file has to be included after the class because a class with Q_OBJECT in a .cpp file gets
// its meta-object code that way.
QTEST_GUILESS_MAIN(TestPresetCompiler)

#include "tst_presetcompiler.moc"
