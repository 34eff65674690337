#include "SpirvWalk.h"

#include <spirv/unified1/spirv.hpp11>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace passbake {

namespace {

using spv::Op;

// One step from the block towards what is read: a member or element index,
// or any of them when the index is computed at run time.
struct Step {
    // When set, index holds 0 or a negative constant and must not be used.
    bool any = false;
    std::int64_t index = 0;
};
using Path = std::vector<Step>;

bool is(const SpirvInstruction &instruction, Op op)
{
    return instruction.opcode == static_cast<std::uint16_t>(op);
}

// The declarations the walk looks up by id.
struct ModuleIndex {
    // Sized by the id bound and filled with null, so that indexModule can store by result id
    // without a check of its own; this relies on result ids lying below the bound.
    explicit ModuleIndex(const SpirvModule &module) : module(module), definitions(module.idBound, nullptr) {}

    const SpirvModule &module;
    std::vector<const SpirvInstruction *> definitions; // by id, every one below the module's bound
    // The OpName and OpMemberName instructions, whose strings are read only
    // for what a check reports.
    std::unordered_map<std::uint32_t, const SpirvInstruction *> names;
    std::unordered_map<std::uint64_t, const SpirvInstruction *> memberNames;
    std::unordered_map<std::uint64_t, std::int64_t> memberOffsets;
    std::unordered_map<std::uint32_t, std::int64_t> arrayStrides;
    std::unordered_map<std::uint32_t, std::int64_t> bindings;
    std::unordered_map<std::uint32_t, std::int64_t> descriptorSets;
    // Offset decorations of decoration groups, which OpGroupMemberDecorate
    // gives to members.
    std::unordered_map<std::uint32_t, std::int64_t> groupOffsets;
    std::unordered_set<std::uint32_t> bufferBlocks; // decorated BufferBlock: a storage buffer's structure
    // Each function's instructions, from its OpFunction to its OpFunctionEnd.
    std::unordered_map<std::uint32_t, std::pair<std::size_t, std::size_t>> functions;
    std::vector<const SpirvInstruction *> fragmentEntryPoints; // in module order
    std::vector<const SpirvInstruction *> globalVariables;     // those outside every function, in module order
    // The first instruction the walk read an operand of past its end, and
    // where: such a module is malformed, and the walk fails.
    mutable const SpirvInstruction *shortInstruction = nullptr;
    mutable std::size_t shortOperand = 0;

    // Null for an id nothing defines or one at or above the bound, so callers can pass an operand
    // unchecked and test the result alone.
    const SpirvInstruction *definition(std::uint32_t id) const
    {
        return id < definitions.size() ? definitions[id] : nullptr;
    }

    // The word at of the instruction; past its end 0, and the module is marked malformed.
    std::uint32_t word(const SpirvInstruction &instruction, std::size_t at) const
    {
        if (at < instruction.wordCount)
            return module.words[instruction.firstWord + at];
        if (!shortInstruction) {
            shortInstruction = &instruction;
            shortOperand = at;
        }
        return 0;
    }

    SpirvWords words(const SpirvInstruction &instruction) const { return module.wordsOf(instruction); }
};

// Puts the structure's id in the upper half and the member's number in the lower, so no two pairs
// share a key: structure 5, member 2 gives 0x0000000500000002.
std::uint64_t memberKey(std::uint32_t structId, std::uint32_t member)
{
    return (std::uint64_t(structId) << 32) | member;
}

void indexDecoration(const SpirvInstruction &instruction, ModuleIndex &index)
{
    const std::uint32_t target = index.word(instruction, 1);
    switch (static_cast<spv::Decoration>(index.word(instruction, 2))) {
    case spv::Decoration::Binding:
        index.bindings[target] = index.word(instruction, 3);
        break;
    case spv::Decoration::DescriptorSet:
        index.descriptorSets[target] = index.word(instruction, 3);
        break;
    case spv::Decoration::ArrayStride:
        index.arrayStrides[target] = index.word(instruction, 3);
        break;
    case spv::Decoration::Offset:
        index.groupOffsets[target] = index.word(instruction, 3);
        break;
    case spv::Decoration::BufferBlock:
        index.bufferBlocks.insert(target);
        break;
    default:
        break;
    }
}

// Decoration groups applied: to ids, and to members of structures.
struct GroupUses {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> targets; // group, id
    std::vector<std::pair<std::uint32_t, std::uint64_t>> members; // group, member key
};

void indexGroupUse(const SpirvInstruction &instruction, const ModuleIndex &index, GroupUses &uses)
{
    const std::uint32_t group = index.word(instruction, 1);
    if (is(instruction, Op::OpGroupDecorate)) {
        for (std::size_t w = 2; w < instruction.wordCount; ++w)
            uses.targets.emplace_back(group, index.word(instruction, w));
    } else {
        for (std::size_t w = 2; w + 1 < instruction.wordCount; w += 2)
            uses.members.emplace_back(group, memberKey(index.word(instruction, w), index.word(instruction, w + 1)));
    }
}

template <typename Key>
void copyDecoration(std::unordered_map<Key, std::int64_t> &into,
                    const std::unordered_map<std::uint32_t, std::int64_t> &from, std::uint32_t group, Key target)
{
    const auto found = from.find(group);
    if (found == from.end())
        return;
    const std::int64_t value = found->second; // before into, which may be from, grows
    into[target] = value;
}

// Gives each target of a group the group's decorations.
void applyGroups(const GroupUses &uses, ModuleIndex &index)
{
    for (const auto &[group, target] : uses.targets) {
        copyDecoration(index.bindings, index.bindings, group, target);
        copyDecoration(index.descriptorSets, index.descriptorSets, group, target);
        copyDecoration(index.arrayStrides, index.arrayStrides, group, target);
        if (index.bufferBlocks.count(group) != 0)
            index.bufferBlocks.insert(target);
    }
    for (const auto &[group, member] : uses.members)
        copyDecoration(index.memberOffsets, index.groupOffsets, group, member);
}

void indexModule(ModuleIndex &index)
{
    const SpirvModule &module = index.module;
    GroupUses groupUses;
    std::uint32_t function = 0;
    for (std::size_t i = 0; i < module.instructions.size(); ++i) {
        const SpirvInstruction &instruction = module.instructions[i];
        if (instruction.resultId != 0)
            index.definitions[instruction.resultId] = &instruction;
        if (is(instruction, Op::OpEntryPoint)) {
            if (index.word(instruction, 1) == static_cast<std::uint32_t>(spv::ExecutionModel::Fragment))
                index.fragmentEntryPoints.push_back(&instruction);
        } else if (is(instruction, Op::OpName))
            index.names[index.word(instruction, 1)] = &instruction;
        else if (is(instruction, Op::OpMemberName))
            index.memberNames[memberKey(index.word(instruction, 1), index.word(instruction, 2))] = &instruction;
        else if (is(instruction, Op::OpDecorate))
            indexDecoration(instruction, index);
        else if (is(instruction, Op::OpMemberDecorate)) {
            if (index.word(instruction, 3) == static_cast<std::uint32_t>(spv::Decoration::Offset))
                index.memberOffsets[memberKey(index.word(instruction, 1), index.word(instruction, 2))] =
                    index.word(instruction, 4);
        } else if (is(instruction, Op::OpGroupDecorate) || is(instruction, Op::OpGroupMemberDecorate))
            indexGroupUse(instruction, index, groupUses);
        else if (is(instruction, Op::OpVariable) && function == 0)
            index.globalVariables.push_back(&instruction);
        else if (is(instruction, Op::OpFunction)) {
            function = instruction.resultId;
            index.functions[function] = {i, i};
        } else if (is(instruction, Op::OpFunctionEnd) && function != 0) {
            index.functions[function].second = i;
            function = 0;
        }
    }
    applyGroups(groupUses, index);
}

// The instructions of every function the entry point can call, in module order
// within each function, so that an id is defined before the instructions that
// use it (a block comes before the blocks it dominates).
std::vector<const SpirvInstruction *> reachableCode(const ModuleIndex &index, std::uint32_t entryFunction)
{
    std::vector<const SpirvInstruction *> code;
    std::vector<std::uint32_t> pending{entryFunction};
    std::unordered_set<std::uint32_t> seen{entryFunction};
    while (!pending.empty()) {
        const auto range = index.functions.find(pending.back());
        pending.pop_back();
        if (range == index.functions.end())
            continue;
        for (std::size_t i = range->second.first; i <= range->second.second; ++i) {
            const SpirvInstruction &instruction = index.module.instructions[i];
            code.push_back(&instruction);
            if (!is(instruction, Op::OpFunctionCall))
                continue;
            const std::uint32_t callee = index.word(instruction, 3);
            if (seen.insert(callee).second)
                pending.push_back(callee);
        }
    }
    return code;
}

// The type a pointer type points to, or 0.
std::uint32_t pointeeType(const ModuleIndex &index, std::uint32_t pointerType)
{
    // OpTypePointer holds its storage class in word 2 and the type pointed to in word 3.
    const SpirvInstruction *pointer = index.definition(pointerType);
    return pointer && is(*pointer, Op::OpTypePointer) ? index.word(*pointer, 3) : 0;
}

bool isPushConstantVariable(const ModuleIndex &index, const SpirvInstruction &instruction)
{
    return is(instruction, Op::OpVariable)
        && index.word(instruction, 3) == static_cast<std::uint32_t>(spv::StorageClass::PushConstant);
}

// The type itself, or the element of an array of it, of arrays of arrays.
const SpirvInstruction *elementType(const ModuleIndex &index, std::uint32_t typeId)
{
    const SpirvInstruction *type = index.definition(typeId);
    // A malformed module may make a type its own element: each step of a sound
    // one is another instruction.
    for (std::size_t steps = 0; type && (is(*type, Op::OpTypeArray) || is(*type, Op::OpTypeRuntimeArray))
         && steps < index.module.instructions.size();
         ++steps)
        type = index.definition(index.word(*type, 2));
    return type;
}

ResourceUse::Kind imageKind(const ModuleIndex &index, const SpirvInstruction &image)
{
    const auto dimension = static_cast<spv::Dim>(index.word(image, 3));
    if (dimension == spv::Dim::Buffer)
        return ResourceUse::Kind::TexelBuffer;
    if (dimension == spv::Dim::SubpassData)
        return ResourceUse::Kind::InputAttachment;
    // Sampled 2: read and written without a sampler.
    return index.word(image, 7) == 2 ? ResourceUse::Kind::StorageImage : ResourceUse::Kind::SampledImage;
}

// Whether the variable is one of a descriptor set, and what it holds.
bool resourceKind(const ModuleIndex &index, const SpirvInstruction &variable, ResourceUse::Kind &kind)
{
    const auto storage = static_cast<spv::StorageClass>(index.word(variable, 3));
    if (storage != spv::StorageClass::UniformConstant && storage != spv::StorageClass::Uniform
        && storage != spv::StorageClass::StorageBuffer)
        return false;
    const SpirvInstruction *type = elementType(index, pointeeType(index, variable.typeId));
    if (storage == spv::StorageClass::StorageBuffer)
        kind = ResourceUse::Kind::StorageBuffer;
    else if (storage == spv::StorageClass::Uniform)
        kind = type && index.bufferBlocks.count(type->resultId) != 0 ? ResourceUse::Kind::StorageBuffer
                                                                     : ResourceUse::Kind::UniformBuffer;
    else if (type && is(*type, Op::OpTypeSampledImage))
        kind = ResourceUse::Kind::CombinedImageSampler;
    else if (type && is(*type, Op::OpTypeSampler))
        kind = ResourceUse::Kind::Sampler;
    else if (type && is(*type, Op::OpTypeImage))
        kind = imageKind(index, *type);
    else
        kind = ResourceUse::Kind::Other;
    return true;
}

// A constant's value; that of a specialization constant is its default,
// since the renderer specializes nothing.
bool integerConstant(const ModuleIndex &index, std::uint32_t id, std::int64_t &value)
{
    const SpirvInstruction *constant = index.definition(id);
    if (!constant || !(is(*constant, Op::OpConstant) || is(*constant, Op::OpSpecConstant)))
        return false;
    const SpirvInstruction *type = index.definition(constant->typeId);
    if (!type || !is(*type, Op::OpTypeInt))
        return false;
    const bool isSigned = index.word(*type, 3) != 0;
    const std::uint32_t low = index.word(*constant, 3);
    value = index.word(*type, 2) == 64 ? std::int64_t((std::uint64_t(index.word(*constant, 4)) << 32) | low)
                                 : (isSigned ? std::int64_t(std::int32_t(low)) : std::int64_t(low));
    return true;
}

// A negative constant becomes "any" too, which is why readAlong compares an index with the upper
// limit alone.
Step indexStep(const ModuleIndex &index, std::uint32_t id)
{
    Step step;
    step.any = !integerConstant(index, id, step.index) || step.index < 0;
    return step;
}

// The member's layout; wrappers counts the structures of one member around
// an array, each a step of a path that reaches its elements.
PushConstantMember memberLayout(const ModuleIndex &index, std::uint32_t blockType, std::uint32_t member,
                                std::uint32_t memberType, int &wrappers)
{
    PushConstantMember layout;
    layout.index = int(member);
    const auto name = index.memberNames.find(memberKey(blockType, member));
    if (name != index.memberNames.end())
        layout.name = spirvString(index.words(*name->second), 3);
    const auto offset = index.memberOffsets.find(memberKey(blockType, member));
    if (offset != index.memberOffsets.end())
        layout.offset = offset->second;

    wrappers = 0;
    const SpirvInstruction *type = index.definition(memberType);
    // Each wrapper of a sound module is another instruction; a malformed one may wrap a type in itself.
    while (type && is(*type, Op::OpTypeStruct) && type->wordCount == 3
           && std::size_t(wrappers) < index.module.instructions.size()) {
        const auto inner = index.memberOffsets.find(memberKey(type->resultId, 0));
        if (layout.offset >= 0 && inner != index.memberOffsets.end())
            layout.offset += inner->second;
        type = index.definition(index.word(*type, 2));
        ++wrappers;
    }
    if (!type)
        return layout;
    if (is(*type, Op::OpTypeFloat) && index.word(*type, 2) == 32)
        layout.type = wrappers == 0 ? PushConstantMember::Type::Float32 : PushConstantMember::Type::Other;
    else if (is(*type, Op::OpTypeInt) && index.word(*type, 2) == 32 && wrappers == 0)
        layout.type = index.word(*type, 3) != 0 ? PushConstantMember::Type::Int32 : PushConstantMember::Type::UInt32;
    else if (is(*type, Op::OpTypeArray)) {
        const SpirvInstruction *element = index.definition(index.word(*type, 2));
        std::int64_t length = 0;
        const bool ofFloats = element && is(*element, Op::OpTypeFloat) && index.word(*element, 2) == 32;
        const std::uint32_t lengthId = index.word(*type, 3);
        const SpirvInstruction *lengthDefinition = index.definition(lengthId);
        if (ofFloats && integerConstant(index, lengthId, length) && length > 0) {
            layout.type = PushConstantMember::Type::FloatArray;
            layout.length = std::uint32_t(length);
            const auto stride = index.arrayStrides.find(type->resultId);
            if (stride != index.arrayStrides.end())
                layout.stride = stride->second;
        } else if (ofFloats && lengthDefinition && is(*lengthDefinition, Op::OpSpecConstantOp))
            layout.type = PushConstantMember::Type::FloatArrayOfComputedLength;
    }
    return layout;
}

struct Block {
    QList<PushConstantMember> members;
    // One entry for each of members, at the same position.
    std::vector<int> wrappers;
    // Steps beyond a member's element say nothing more about what is read.
    std::size_t longestPath = 1;
};

// Gives an empty block when the variable does not point to a structure. With no members, readAlong
// then answers each path with a read of every member.
Block blockLayout(const ModuleIndex &index, const SpirvInstruction &variable)
{
    Block block;
    const SpirvInstruction *type = index.definition(pointeeType(index, variable.typeId));
    if (!type || !is(*type, Op::OpTypeStruct))
        return block;
    const SpirvWords words = index.words(*type);
    // Member types start at word 2 of OpTypeStruct, so word 2 is member 0.
    for (std::size_t m = 2; m < words.size(); ++m) {
        int wrappers = 0;
        block.members.append(memberLayout(index, type->resultId, std::uint32_t(m - 2), words[m], wrappers));
        block.wrappers.push_back(wrappers);
        // One step for the member, one for each wrapper and one for the element: 2 for a plain
        // array, 3 for an array in one wrapper. readAlong looks at no step beyond these, so derive
        // can cut longer paths without changing an answer.
        block.longestPath = std::max(block.longestPath, std::size_t(wrappers) + 2);
    }
    return block;
}

// What a read of the block along path covers.
PushConstantRead readAlong(const Block &block, const Path &path)
{
    // A new read stands for every member, and each step that is known narrows it. For an array in
    // one wrapper, the path 2, 0, 5 gives member 2, elements 5 to 5; the path 2, 0 gives member 2
    // with all its elements.
    PushConstantRead read;
    if (path.empty() || path[0].any || path[0].index >= block.members.size())
        return read;
    read.member = int(path[0].index);
    const PushConstantMember &member = block.members.at(read.member);
    if (member.type != PushConstantMember::Type::FloatArray)
        return read;
    // The whole array is assumed first; it stands if the path ends before the element or the
    // element's index is computed.
    read.lastElement = member.length - 1;
    // The element's step comes after the member's step and one for each wrapper.
    const std::size_t elementStep = 1 + std::size_t(block.wrappers[std::size_t(read.member)]);
    if (path.size() <= elementStep)
        return read;
    const Step &element = path[elementStep];
    read.computedIndex = element.any;
    if (!element.any)
        read.firstElement = read.lastElement = std::uint32_t(element.index);
    return read;
}

// Follows every pointer and value taken from the block: access chains, loads,
// copies and extracts extend or keep the path; any other use reads all of what
// the path names.
class BlockReads {
public:
    BlockReads(const ModuleIndex &index, const Block &block) : m_index(index), m_block(block) {}

    // The empty path names the whole block. This must come before the first visit, since a path is
    // only ever derived from one already recorded.
    void root(std::uint32_t variable) { m_paths[variable] = Path(); }

    // Instructions must come in an order that defines an id before its use, as reachableCode gives
    // them. A load alone records nothing: the read is recorded where the loaded value is used, so
    // an unused load does not count.
    void visit(const SpirvInstruction &instruction)
    {
        if (derive(instruction))
            return;
        // A pointer handed to a function is among these uses: the call reads all that the pointer
        // names, and the callee's parameter gets no path.
        for (const std::uint32_t id : m_index.module.idOperandsOf(instruction)) {
            const auto path = m_paths.find(id);
            if (path != m_paths.end())
                addRead(readAlong(m_block, path->second));
        }
    }

    const QList<PushConstantRead> &reads() const { return m_reads; }

private:
    // Compares all four fields, so the same element reached by a constant and by a computed index
    // makes two reads. The first occurrence sets the order.
    void addRead(const PushConstantRead &read)
    {
        const bool known = std::any_of(m_reads.cbegin(), m_reads.cend(), [&read](const PushConstantRead &other) {
            return other.member == read.member && other.firstElement == read.firstElement
                && other.lastElement == read.lastElement && other.computedIndex == read.computedIndex;
        });
        if (!known)
            m_reads.append(read);
    }

    const Path *pathOf(std::uint32_t id) const
    {
        const auto found = m_paths.find(id);
        return found == m_paths.end() ? nullptr : &found->second;
    }

    // True when the result got a path, which tells visit that this instruction does not end it.
    // False for other opcodes and for a base that does not come from the block; visit then checks
    // the operands itself.
    bool derive(const SpirvInstruction &instruction)
    {
        const bool chain = is(instruction, Op::OpAccessChain) || is(instruction, Op::OpInBoundsAccessChain);
        const bool pointerChain =
            is(instruction, Op::OpPtrAccessChain) || is(instruction, Op::OpInBoundsPtrAccessChain);
        const bool same = is(instruction, Op::OpLoad) || is(instruction, Op::OpCopyObject)
            || is(instruction, Op::OpCopyLogical);
        const bool extract = is(instruction, Op::OpCompositeExtract);
        if (!chain && !pointerChain && !same && !extract)
            return false;
        // In all these opcodes word 1 is the result type, word 2 the result and word 3 the pointer
        // or value it is taken from.
        const Path *base = pathOf(m_index.word(instruction, 3));
        if (!base)
            return false;
        // A copy, because the base keeps its own path for its other uses.
        Path path = *base;
        // A pointer chain's first index steps between whole blocks, which
        // a push-constant pointer never does.
        const std::size_t first = pointerChain ? 5 : 4;
        const SpirvWords words = m_index.words(instruction);
        if (chain || pointerChain) {
            // These words are ids of index values, which may or may not be constants.
            for (std::size_t w = first; w < words.size(); ++w)
                path.push_back(indexStep(m_index, words[w]));
        } else if (extract) {
            // The indices of an extract are literals, so they are known steps and must not be
            // looked up as ids.
            for (std::size_t w = 4; w < words.size(); ++w)
                path.push_back(Step{false, words[w]});
        }
        // Kept short, so that chains of chains cannot grow the paths without bound.
        if (path.size() > m_block.longestPath)
            path.resize(m_block.longestPath);
        m_paths[instruction.resultId] = std::move(path);
        return true;
    }

    const ModuleIndex &m_index;
    const Block &m_block;
    // By result id; an id that is missing here does not come from the block.
    std::unordered_map<std::uint32_t, Path> m_paths;
    QList<PushConstantRead> m_reads;
};

// The string of an OpName starts at word 2; an OpMemberName has the member's number there and its
// string at word 3.
QString nameOf(const ModuleIndex &index, std::uint32_t id)
{
    const auto found = index.names.find(id);
    return found == index.names.end() ? QString() : spirvString(index.words(*found->second), 2);
}

// -1 stands for a missing decoration, since 0 is a valid set or binding.
std::int64_t decoration(const std::unordered_map<std::uint32_t, std::int64_t> &decorations, std::uint32_t id)
{
    const auto found = decorations.find(id);
    return found == decorations.end() ? -1 : found->second;
}

// The facts of one entry point. referenced is shared by the entry points, as
// large as the id bound: an id the code refers to holds mark, which no other
// entry point's walk uses.
FragmentProgramFacts walkEntryPoint(const ModuleIndex &index, const SpirvInstruction &entryPoint,
                                    std::vector<std::uint32_t> &referenced, std::uint32_t mark)
{
    FragmentProgramFacts facts;
    facts.entryPoint = spirvString(index.words(entryPoint), 3);
    const std::vector<const SpirvInstruction *> code = reachableCode(index, index.word(entryPoint, 2));
    for (const SpirvInstruction *instruction : code) {
        for (const std::uint32_t id : index.module.idOperandsOf(*instruction)) {
            if (id < referenced.size())
                referenced[id] = mark;
        }
    }

    const SpirvInstruction *pushConstants = nullptr;
    for (const SpirvInstruction *variable : index.globalVariables) {
        if (referenced[variable->resultId] != mark)
            continue;
        ResourceUse::Kind kind = ResourceUse::Kind::Other;
        if (isPushConstantVariable(index, *variable)) {
            ++facts.pushConstantBlocks;
            if (!pushConstants)
                pushConstants = variable;
        } else if (resourceKind(index, *variable, kind))
            facts.resources.append({nameOf(index, variable->resultId), kind,
                                    decoration(index.descriptorSets, variable->resultId),
                                    decoration(index.bindings, variable->resultId)});
    }
    if (!pushConstants)
        return facts;
    const Block block = blockLayout(index, *pushConstants);
    facts.members = block.members;
    BlockReads reads(index, block);
    reads.root(pushConstants->resultId);
    for (const SpirvInstruction *instruction : code)
        reads.visit(*instruction);
    facts.reads = reads.reads();
    return facts;
}

} // namespace

bool walkFragmentProgram(const SpirvModule &module, QList<FragmentProgramFacts> &entryPoints, QString *error)
{
    entryPoints.clear();
    ModuleIndex index(module);
    indexModule(index);
    std::vector<std::uint32_t> referenced(index.definitions.size(), 0);
    for (const SpirvInstruction *entryPoint : index.fragmentEntryPoints) {
        if (index.functions.count(index.word(*entryPoint, 2)) != 0)
            entryPoints.append(walkEntryPoint(index, *entryPoint, referenced, std::uint32_t(entryPoints.size() + 1)));
    }
    if (index.shortInstruction) {
        entryPoints.clear();
        *error = QStringLiteral("is no valid SPIR-V module: the instruction at word %1 has %2 word(s), too few for "
                                "an operand at its word %3")
                     .arg(index.shortInstruction->firstWord)
                     .arg(index.shortInstruction->wordCount)
                     .arg(index.shortOperand);
        return false;
    }
    if (entryPoints.isEmpty()) {
        *error = QStringLiteral("has no fragment entry point");
        return false;
    }
    return true;
}

} // namespace passbake
