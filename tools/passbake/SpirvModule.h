#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A SPIR-V module as its instructions, read with SPIRV-Tools' parser, which
// knows which operand of each instruction is an id and which a literal.
namespace passbake {

// Words of a module: an instruction's, or the ids it refers to.
struct SpirvWords {
    const std::uint32_t *first = nullptr;
    std::size_t count = 0;

    std::size_t size() const { return count; }
    std::uint32_t operator[](std::size_t at) const { return first[at]; }
    const std::uint32_t *begin() const { return first; }
    const std::uint32_t *end() const { return first + count; }
};

// Where an instruction's words and ids stand in its module's buffers, which
// hold every instruction's one after the other (one allocation for all).
struct SpirvInstruction {
    std::uint16_t opcode = 0;
    std::uint32_t typeId = 0;   // 0 when the instruction has none
    std::uint32_t resultId = 0; // 0 when the instruction has none
    std::size_t firstWord = 0;  // the whole instruction, its first word included
    std::uint16_t wordCount = 0;
    std::size_t firstIdOperand = 0; // the ids it refers to besides its type, in operand order
    std::uint16_t idOperandCount = 0;
};

struct SpirvModule {
    std::uint32_t version = 0; // the header's version word: 0x00MMmm00
    std::uint32_t idBound = 0; // every result id is below it
    std::vector<std::uint32_t> words;
    std::vector<std::uint32_t> idOperands;
    std::vector<SpirvInstruction> instructions;

    SpirvWords wordsOf(const SpirvInstruction &instruction) const
    {
        return {words.data() + instruction.firstWord, instruction.wordCount};
    }
    SpirvWords idOperandsOf(const SpirvInstruction &instruction) const
    {
        return {idOperands.data() + instruction.firstIdOperand, instruction.idOperandCount};
    }
};

// Reads a module of SPIR-V 1.0 to 1.6 in little-endian words. False, with the
// reason in error, for anything else: a size that is not a whole number of
// words, a wrong magic number or version, an id bound beyond SPIR-V's limit or
// a result id not below it, an instruction whose word count is 0 or runs past
// the end, or what the parser refuses.
bool readSpirvModule(const QByteArray &bytes, SpirvModule &module, QString *error);

// The literal string that starts at word first of the words.
QString spirvString(SpirvWords words, std::size_t first);

} // namespace passbake
