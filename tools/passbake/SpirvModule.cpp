/*
 * Turns the bytes of a SPIR-V binary into a table of instructions with their id operands, or into
 * an error text saying why it was refused. The bytes first become words in host byte order, then
 * the header and every instruction's length are checked, and only then does the SPIRV-Tools parser
 * run. It calls addInstruction once per instruction, which appends to the module through
 * ParseState. Instructions refer to words and id operands by index, so the module takes over the
 * words once parsing has succeeded.
 */
#include "SpirvModule.h"

#include <spirv-tools/libspirv.h>
#include <spirv/unified1/spirv.hpp11>

#include <cstring>
#include <memory>

namespace passbake {

namespace {

constexpr std::size_t kHeaderWords = 5;
constexpr std::uint32_t kLastVersion = 0x00010600;
// SPIR-V's universal limit of the id bound, which keeps tables indexed by id small.
constexpr std::uint32_t kLargestIdBound = 0x3fffff;

// Reverses the four bytes: 0x07230203 becomes 0x03022307.
std::uint32_t byteSwapped(std::uint32_t word)
{
    return (word >> 24) | ((word >> 8) & 0xff00u) | ((word << 8) & 0xff0000u) | (word << 24);
}

QString hex(std::uint32_t word)
{
    return QStringLiteral("0x%1").arg(word, 8, 16, QLatin1Char('0'));
}

bool toWords(const QByteArray &bytes, std::vector<std::uint32_t> &words, QString *error)
{
    if (bytes.size() % 4 != 0) {
        *error = QStringLiteral("its %1 bytes are no whole number of 4-byte words").arg(bytes.size());
        return false;
    }
    words.resize(std::size_t(bytes.size()) / 4);
    if (!words.empty())
        std::memcpy(words.data(), bytes.constData(), std::size_t(bytes.size()));
    if (words.size() < kHeaderWords) {
        *error = QStringLiteral("it ends within the 5-word header");
        return false;
    }
    const std::uint32_t magic = static_cast<std::uint32_t>(spv::MagicNumber);
    // The magic number shows the byte order: if it reads backwards, the module was written in the
    // other order and every word is swapped. All later checks, and the words kept in the module,
    // are thus in host order.
    if (words[0] == byteSwapped(magic)) {
        for (std::uint32_t &word : words)
            word = byteSwapped(word);
    }
    if (words[0] != magic) {
        *error = QStringLiteral("its magic number is %1, not %2").arg(hex(words[0]), hex(magic));
        return false;
    }
    return true;
}

bool checkVersion(std::uint32_t version, QString *error)
{
    const std::uint32_t major = (version >> 16) & 0xffu;
    const std::uint32_t minor = (version >> 8) & 0xffu;
    // The version sits in the two middle bytes, so 1.3 is 0x00010300. The outer bytes must be
    // zero, and the plain comparison then bounds the minor version at 6.
    if ((version & 0xff0000ffu) == 0 && major == 1 && version <= kLastVersion)
        return true;
    *error = QStringLiteral("its version word %1 (%2.%3) is none of SPIR-V 1.0 to 1.6")
                 .arg(hex(version))
                 .arg(major)
                 .arg(minor);
    return false;
}

// Checks that every instruction's word count is sound, and sets the source
// language of each OpSource to Unknown: compilers write languages newer than
// the parser knows (the Slang compiler's 11), and nothing reads it.
bool checkInstructionWords(std::vector<std::uint32_t> &words, QString *error)
{
    for (std::size_t at = kHeaderWords; at < words.size();) {
        const std::uint32_t count = words[at] >> spv::WordCountShift;
        // A count of 0 would leave the loop at the same word forever.
        if (count == 0) {
            *error = QStringLiteral("the instruction at word %1 has a word count of 0").arg(at);
            return false;
        }
        // The loop condition keeps at below words.size(), so the subtraction cannot wrap.
        if (count > words.size() - at) {
            *error = QStringLiteral("the instruction at word %1 runs past the end: %2 words, %3 left")
                         .arg(at)
                         .arg(count)
                         .arg(words.size() - at);
            return false;
        }
        // The language is the word after the opcode; the count test keeps the write inside this
        // instruction. The change also shows in the words the module keeps.
        if ((words[at] & spv::OpCodeMask) == static_cast<std::uint32_t>(spv::Op::OpSource) && count >= 2)
            words[at + 1] = static_cast<std::uint32_t>(spv::SourceLanguage::Unknown);
        at += count;
    }
    return true;
}

// Result ids and result type ids have operand types of their own and are left out here;
// addInstruction stores them in separate fields.
bool isIdOperand(spv_operand_type_t type)
{
    return type == SPV_OPERAND_TYPE_ID || type == SPV_OPERAND_TYPE_MEMORY_SEMANTICS_ID
        || type == SPV_OPERAND_TYPE_SCOPE_ID;
}

bool checkIdBound(std::uint32_t bound, QString *error)
{
    if (bound <= kLargestIdBound)
        return true;
    *error = QStringLiteral("its id bound %1 exceeds SPIR-V's limit of %2").arg(bound).arg(kLargestIdBound);
    return false;
}

struct ParseState {
    SpirvModule &module;
    QString outOfBound; // why an id broke the bound, which the parser does not check
};

// The instructions come in order, each right after the one before.
spv_result_t addInstruction(void *userData, const spv_parsed_instruction_t *parsed)
{
    auto &state = *static_cast<ParseState *>(userData);
    SpirvModule &module = state.module;
    // An instruction without a result has result id 0. Returning an error stops the parse, and the
    // reason waits in state for readSpirvModule.
    if (parsed->result_id >= module.idBound) {
        state.outOfBound = QStringLiteral("its result id %1 is not below its id bound %2")
                               .arg(parsed->result_id)
                               .arg(module.idBound);
        return SPV_ERROR_INVALID_ID;
    }
    SpirvInstruction instruction;
    instruction.opcode = parsed->opcode;
    instruction.typeId = parsed->type_id;
    instruction.resultId = parsed->result_id;
    // The first instruction follows the header at word 5; if it takes 2 words, the next starts at
    // 7. This holds only while every instruction is appended, so none may be skipped.
    instruction.firstWord = module.instructions.empty()
        ? kHeaderWords
        : module.instructions.back().firstWord + module.instructions.back().wordCount;
    instruction.wordCount = parsed->num_words;
    // The id operands of all instructions share one vector, and each instruction keeps a start and
    // a count. An index stays right when the vector grows, where a pointer would not.
    instruction.firstIdOperand = module.idOperands.size();
    for (std::uint16_t o = 0; o < parsed->num_operands; ++o) {
        const spv_parsed_operand_t &operand = parsed->operands[o];
        if (isIdOperand(operand.type))
            module.idOperands.push_back(parsed->words[operand.offset]);
    }
    instruction.idOperandCount = std::uint16_t(module.idOperands.size() - instruction.firstIdOperand);
    module.instructions.push_back(instruction);
    return SPV_SUCCESS;
}

struct ContextDeleter {
    void operator()(spv_context context) const { spvContextDestroy(context); }
};

struct DiagnosticDeleter {
    void operator()(spv_diagnostic diagnostic) const { spvDiagnosticDestroy(diagnostic); }
};

} // namespace

bool readSpirvModule(const QByteArray &bytes, SpirvModule &module, QString *error)
{
    module = SpirvModule();
    std::vector<std::uint32_t> words;
    // The order matters: toWords ensures the five header words exist before words[1] and words[3]
    // are read, and each failing check has set the error already.
    if (!toWords(bytes, words, error) || !checkVersion(words[1], error) || !checkIdBound(words[3], error)
        || !checkInstructionWords(words, error))
        return false;
    module.version = words[1];
    module.idBound = words[3];
    // Most instructions take three or four words.
    module.instructions.reserve(words.size() / 3);
    module.idOperands.reserve(words.size() / 2);

    const std::unique_ptr<spv_context_t, ContextDeleter> context(spvContextCreate(SPV_ENV_UNIVERSAL_1_6));
    spv_diagnostic rawDiagnostic = nullptr;
    ParseState state{module, QString()};
    const spv_result_t result = spvBinaryParse(context.get(), &state, words.data(), words.size(), nullptr,
                                               addInstruction, &rawDiagnostic);
    // Takes ownership right after the call, so each return below frees the diagnostic.
    const std::unique_ptr<spv_diagnostic_t, DiagnosticDeleter> diagnostic(rawDiagnostic);
    if (result == SPV_SUCCESS) {
        // Reached only on success: after a refusal the module may hold the instructions before the
        // refused one, but no words.
        module.words = std::move(words);
        return true;
    }
    // Comes first because the parser knows just the error code addInstruction returned, not its
    // reason.
    if (!state.outOfBound.isEmpty()) {
        *error = state.outOfBound;
        return false;
    }
    *error = QStringLiteral("the parser refuses it");
    if (diagnostic && diagnostic->error)
        *error += QStringLiteral(": ") + QString::fromUtf8(diagnostic->error);
    return false;
}

// Strings are packed four characters to a word, lowest byte first: 0x6e69616d gives "main", and a
// zero byte in the next word ends it. Without a zero byte the text runs to the end of words, and a
// first beyond the end gives an empty string.
QString spirvString(SpirvWords words, std::size_t first)
{
    QByteArray text;
    for (std::size_t w = first; w < words.size(); ++w) {
        for (int b = 0; b < 4; ++b) {
            const char c = char((words[w] >> (8 * b)) & 0xffu);
            if (c == '\0')
                return QString::fromUtf8(text);
            text.append(c);
        }
    }
    return QString::fromUtf8(text);
}

} // namespace passbake
