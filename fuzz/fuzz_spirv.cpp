// Fuzzes the SPIR-V reader and the walk from each fragment entry point, which
// read whatever stands in the directory of compiled programs: any bytes are
// refused with a reason or read into facts that hold what the walk promises,
// and the same words in the other byte order give the same outcome. Every
// operand the walk reads lies within a module the reader accepted.
#include "FuzzSupport.h"

#include "SpirvModule.h"
#include "SpirvWalk.h"

#include <algorithm>

using namespace fuzzsupport;

namespace {

// Result of one pass through reader and walk. The flags rise in order: walked stays false unless
// read is true, and entryPoints stays empty for a module the reader refused.
struct Outcome {
    bool read = false;
    bool walked = false;
    QString reason;
    QList<passbake::FragmentProgramFacts> entryPoints;
};

// Runs both stages on one byte string and checks what each promises on its own. The caller uses it
// twice, for the input and for its byte-swapped form, and compares the two results.
Outcome readAndWalk(const QByteArray &bytes)
{
    Outcome outcome;
    passbake::SpirvModule module;
    outcome.read = passbake::readSpirvModule(bytes, module, &outcome.reason);
    // A refused module is never handed to the walk, so everything below may rely on the reader
    // having accepted it.
    if (!outcome.read) {
        if (outcome.reason.isEmpty())
            fail("a refused module comes with a reason");
        return outcome;
    }
    // Four bytes make one word, so an accepted input of 40 bytes has to give exactly 10 words. A
    // tail of one to three bytes could not pass this.
    if (module.words.size() * 4 != std::size_t(bytes.size()))
        fail("a read module keeps every word");
    for (const passbake::SpirvInstruction &instruction : module.instructions) {
        // Both ranges are half-open: in a module of 8 words, an instruction at word 5 with 3 words
        // ends at 8 and fits, while one with 4 words does not. A result id of 0 stands for no
        // result, and any other must stay below idBound.
        if (instruction.wordCount == 0 || instruction.firstWord + instruction.wordCount > module.words.size()
            || instruction.firstIdOperand + instruction.idOperandCount > module.idOperands.size()
            || (instruction.resultId != 0 && instruction.resultId >= module.idBound))
            fail("an instruction lies within the module");
    }
    outcome.walked = passbake::walkFragmentProgram(module, outcome.entryPoints, &outcome.reason);
    // The walk may turn down an accepted module for this one reason only, and the text is compared
    // literally, so rewording it in the walk means changing it here too.
    if (!outcome.walked && outcome.reason != QLatin1String("has no fragment entry point"))
        fail("the walk refuses a module only for its entry point", outcome.reason);
    return outcome;
}

// Checks the facts of one entry point against each other, without looking at the module they came
// from.
void checkFacts(const passbake::FragmentProgramFacts &facts)
{
    for (qsizetype r = 0; r < facts.reads.size(); ++r) {
        const passbake::PushConstantRead &read = facts.reads.at(r);
        // kEveryMember is let through first because it is not an index into members; any other
        // value must be one.
        if (read.member != passbake::PushConstantRead::kEveryMember
            && (read.member < 0 || read.member >= facts.members.size()))
            fail("a read names a member of the block", QString::number(read.member));
        // A constant index may lie past the declared length: the code then
        // reads beyond the array, which the check must see.
        const bool ofArray = read.member >= 0
            && facts.members.at(read.member).type == passbake::PushConstantMember::Type::FloatArray;
        if (ofArray && read.firstElement > read.lastElement)
            fail("a read of the array runs from its first element to its last");
        // A read covers either one element or a run up to the end. With a length of 15, 3 to 3 and
        // 3 to 14 pass, and 3 to 7 fails.
        if (ofArray && read.firstElement != read.lastElement
            && read.lastElement != facts.members.at(read.member).length - 1)
            fail("a read of many elements reaches the array's last one");
        // Compares each read with those before it, so every pair is met once. Reads that differ
        // only in computedIndex count as different.
        for (qsizetype other = 0; other < r; ++other) {
            const passbake::PushConstantRead &earlier = facts.reads.at(other);
            if (earlier.member == read.member && earlier.firstElement == read.firstElement
                && earlier.lastElement == read.lastElement && earlier.computedIndex == read.computedIndex)
                fail("each read is listed once");
        }
    }
    if (!facts.members.isEmpty() && facts.pushConstantBlocks == 0)
        fail("members come from a push-constant block the code refers to");
    for (const passbake::ResourceUse &resource : facts.resources) {
        if (resource.set < -1 || resource.binding < -1)
            fail("a resource's set and binding are decorations or -1");
    }
}

// Takes the bytes by value and reverses them in that copy, so the caller's input stays as it was
// for the later comparison.
QByteArray byteSwapped(QByteArray bytes)
{
    // Each group of four turns round on its own: 01 02 03 04 becomes 04 03 02 01. The bound leaves
    // a shorter tail untouched.
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
        std::reverse(bytes.begin() + at, bytes.begin() + at + 4);
    return bytes;
}

// Flattens the facts into one string so that two runs can be compared with a single test and a
// failure can print them. A field left out here is a field the byte-order comparison cannot see,
// and list order counts as part of the facts.
QString factsText(const passbake::FragmentProgramFacts &facts)
{
    QStringList parts{facts.entryPoint, QString::number(facts.pushConstantBlocks)};
    for (const passbake::PushConstantMember &member : facts.members)
        parts.append(QStringLiteral("m%1:%2:%3:%4:%5:%6")
                         .arg(member.name)
                         .arg(member.offset)
                         .arg(int(member.type))
                         .arg(member.length)
                         .arg(member.stride)
                         .arg(member.index));
    for (const passbake::PushConstantRead &read : facts.reads)
        parts.append(QStringLiteral("r%1:%2:%3:%4")
                         .arg(read.member)
                         .arg(read.firstElement)
                         .arg(read.lastElement)
                         .arg(read.computedIndex));
    for (const passbake::ResourceUse &resource : facts.resources)
        parts.append(QStringLiteral("s%1:%2:%3:%4")
                         .arg(resource.name)
                         .arg(int(resource.kind))
                         .arg(resource.set)
                         .arg(resource.binding));
    return parts.join(u'|');
}

QString entryPointsText(const QList<passbake::FragmentProgramFacts> &entryPoints)
{
    QStringList parts;
    for (const passbake::FragmentProgramFacts &facts : entryPoints)
        parts.append(factsText(facts));
    return parts.join(u'#');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const Outcome outcome = readAndWalk(bytes);
    if (outcome.walked && outcome.entryPoints.isEmpty())
        fail("a walked module has a fragment entry point");
    // Only the facts of the input as given are checked here; those of the swapped form are held to
    // the same text further down.
    for (const passbake::FragmentProgramFacts &facts : outcome.entryPoints)
        checkFacts(facts);
    // Only a whole number of words has another byte order; its magic number
    // then reads the other way round too.
    if (bytes.size() % 4 != 0 || bytes.size() < 4)
        return 0;
    const Outcome swapped = readAndWalk(byteSwapped(bytes));
    // The reasons are compared only when the module was read. When the reader refuses both forms,
    // its two reasons may differ.
    if (swapped.read != outcome.read || swapped.walked != outcome.walked
        || (outcome.read && swapped.reason != outcome.reason))
        fail("the other byte order gives the same outcome", outcome.reason + QStringLiteral(" / ") + swapped.reason);
    if (outcome.walked && entryPointsText(swapped.entryPoints) != entryPointsText(outcome.entryPoints))
        fail("the other byte order gives the same facts", entryPointsText(outcome.entryPoints));
    return 0;
}
