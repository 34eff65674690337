#pragma once

#include "SpirvModule.h"

#include <QList>
#include <QString>

#include <cstdint>

// What a fragment program's code can reach, found by walking from each of its
// fragment entry points through the functions it calls: the push-constant
// block it refers to, which parts of it the code reads, and every resource of
// a descriptor set it uses. A declaration the code cannot reach is not
// reported, since compilers keep some they never use. Nothing here prints.
namespace passbake {

// How a member of the push-constant block is laid out.
struct PushConstantMember {
    // FloatArrayOfComputedLength: an array of floats whose length the module
    // computes from specialization constants (OpSpecConstantOp), which the walk
    // does not evaluate.
    enum class Type { Float32, UInt32, Int32, FloatArray, FloatArrayOfComputedLength, Other };

    QString name;         // as the module names it; empty when it names none
    int index = 0;        // the member's place in the block
    std::int64_t offset = -1; // bytes from the block's start; -1 when undecorated
    Type type = Type::Other;
    // A FloatArray: its element count and the bytes between its elements. The
    // array may stand inside structures of one member (the Slang compiler
    // wraps arrays so); offset is then that of the array itself. A length given
    // by a specialization constant is the constant's default: the renderer
    // specializes nothing.
    std::uint32_t length = 0;
    std::int64_t stride = -1;
};

// One read of the block the code can make: a member, or all of them, and for
// an array member the elements it can reach: one, at a constant index (which
// may lie past the declared length: the code then reads beyond the array), or
// all of them, through an index computed at run time or a use of the whole.
struct PushConstantRead {
    static constexpr int kEveryMember = -1;

    int member = kEveryMember;
    std::uint32_t firstElement = 0; // array members only
    std::uint32_t lastElement = 0;
    bool computedIndex = false; // the element index is known only at run time
};

// A variable of a descriptor set, or an array of them, by what it holds.
struct ResourceUse {
    enum class Kind {
        CombinedImageSampler,
        SampledImage, // an image sampled through a sampler of its own
        Sampler,
        StorageImage,
        TexelBuffer,
        InputAttachment,
        UniformBuffer,
        StorageBuffer,
        Other, // an acceleration structure, or what no other kind names
    };

    QString name;      // as the module names the variable; empty when it names none
    Kind kind = Kind::Other;
    std::int64_t set = -1;     // -1 when undecorated
    std::int64_t binding = -1; // -1 when undecorated
};

// What one fragment entry point can reach.
struct FragmentProgramFacts {
    QString entryPoint; // its name
    QList<PushConstantMember> members; // of the first push-constant block the code refers to, in block order
    QList<PushConstantRead> reads; // of that block, each distinct read once, in code order
    int pushConstantBlocks = 0; // how many push-constant variables the code refers to
    QList<ResourceUse> resources; // in the module's declaration order
};

// The facts of every fragment entry point with a body, in the order the
// module declares them. False, with the reason in error, when the module has
// none ("has no fragment entry point"), or when an operand the walk reads lies
// past its instruction's end ("is no valid SPIR-V module: ...").
// The module is one readSpirvModule read, whose ids lie below its bound.
bool walkFragmentProgram(const SpirvModule &module, QList<FragmentProgramFacts> &entryPoints, QString *error);

} // namespace passbake
