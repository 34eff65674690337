#pragma once

#include "SpirvModule.h"

#include <QList>
#include <QString>

#include <cstdint>

// What a fragment program's code can reach, found by walking from its
// fragment entry point through the functions it calls: the push-constant block
// it refers to, which parts of it the code reads, and the combined image
// samplers it uses. A declaration the code cannot reach is not reported, since
// compilers keep some they never use. Nothing here prints.
namespace passbake {

// How a member of the push-constant block is laid out.
struct PushConstantMember {
    enum class Type { Float32, UInt32, Int32, FloatArray, Other };

    QString name;         // as the module names it; empty when it names none
    int index = 0;        // the member's place in the block
    std::int64_t offset = -1; // bytes from the block's start; -1 when undecorated
    Type type = Type::Other;
    // A FloatArray: its element count and the bytes between its elements. The
    // array may stand inside structures of one member (the Slang compiler
    // wraps arrays so); offset is then that of the array itself.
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

struct SampledImageUse {
    QString name;      // as the module names the variable; empty when it names none
    std::int64_t set = -1;     // -1 when undecorated
    std::int64_t binding = -1; // -1 when undecorated
};

struct FragmentProgramFacts {
    QList<PushConstantMember> members; // of the push-constant block the code refers to, in block order
    QList<PushConstantRead> reads; // each distinct read once, in code order
    QList<SampledImageUse> sampledImages; // in the module's declaration order
};

// False, with the reason in error ("has no fragment entry point"), when the
// module has no fragment entry point with a body.
// The module is one readSpirvModule read, whose ids lie below its bound.
bool walkFragmentProgram(const SpirvModule &module, FragmentProgramFacts &facts, QString *error);

} // namespace passbake
