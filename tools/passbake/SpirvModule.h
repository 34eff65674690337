#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A SPIR-V module as its instructions, read with SPIRV-Tools' parser, which
// knows which operand of each instruction is an id and which a literal.
namespace passbake {

struct SpirvInstruction {
    std::uint16_t opcode = 0;
    std::uint32_t typeId = 0;   // 0 when the instruction has none
    std::uint32_t resultId = 0; // 0 when the instruction has none
    std::vector<std::uint32_t> words;      // the whole instruction, its first word included
    std::vector<std::uint32_t> idOperands; // the ids it refers to besides its type, in operand order
};

struct SpirvModule {
    std::uint32_t version = 0; // the header's version word: 0x00MMmm00
    std::uint32_t idBound = 0;
    std::vector<SpirvInstruction> instructions;
};

// Reads a module of SPIR-V 1.0 to 1.6 in little-endian words. False, with the
// reason in error, for anything else: a size that is not a whole number of
// words, a wrong magic number or version, an instruction whose word count is
// 0 or runs past the end, or what the parser refuses.
bool readSpirvModule(const QByteArray &bytes, SpirvModule &module, QString *error);

// The literal string that starts at word first of the instruction.
QString spirvString(const SpirvInstruction &instruction, std::size_t first);

} // namespace passbake
