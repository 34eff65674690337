/*
 * Compares the compiled fragment program of each pass of a preset with the render graph emitted
 * for that pass, and reports where the two disagree. checkPreset drives it: program() loads a
 * module and keeps the outcome by path, and the helpers before it turn the module's facts into
 * short cause texts. Those helpers share one table of what the renderer pushes, and recognise a
 * member by the address of its table row. A cause also carries the fact of the source scan it
 * contradicts, so that the diagnostic built from it can point at the directive concerned.
 */
#include "CompiledProgramCheck.h"

#include "CatalogueText.h"
#include "ComponentSourceScan.h"
#include "ShaderTree.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace passbake {

namespace {

using FirstPartyPresetSource::PresetDecl;
using Graph = VulkanRenderGraph;
using Member = PushConstantMember;

// What the renderer pushes at each named member of the block.
struct PushedMember {
    // Compared with the module's member names, and printed after "pc." in messages.
    const char *name;
    std::uint32_t offset;
    Member::Type type;
    const char *typeText;
};

// kParams, kFrameCount and kFrameDirection index this table by position, so a row inserted or
// moved before them must change them too. Code below compares pointers to these rows, so a member
// has to be looked up through pushedMember and not in a copy of the table.
constexpr PushedMember kPushedMembers[] = {
    {"params", Graph::PushConstantParamsOffset, Member::Type::FloatArray, "array of floats"},
    {"frameCount", Graph::PushConstantFrameCountOffset, Member::Type::UInt32, "32-bit unsigned integer"},
    {"frameDirection", Graph::PushConstantFrameDirectionOffset, Member::Type::Int32, "32-bit signed integer"},
    {"hdrOutputActive", Graph::PushConstantHdrOutputActiveOffset, Member::Type::UInt32,
     "32-bit unsigned integer"},
};
constexpr std::size_t kParams = 0;
constexpr std::size_t kFrameCount = 1;
constexpr std::size_t kFrameDirection = 2;

// Which pushed member a member of the module is: by its name, or, when the
// module names none, by its offset. Null for a member the renderer does not push.
const PushedMember *pushedMember(const Member &member)
{
    // A name takes precedence over the offset: a member called params at a wrong offset still
    // matches its row, which lets layoutCauses report the offset, while an unknown name at a right
    // offset matches nothing. An unnamed member can't show an offset mismatch, since the offset is
    // what found its row.
    for (const PushedMember &pushed : kPushedMembers) {
        if (member.name.isEmpty() ? member.offset == pushed.offset : member.name == QLatin1String(pushed.name))
            return &pushed;
    }
    return nullptr;
}

// Names from a module may hold "%1": each message takes them in the one arg()
// call that fills every place, so that no later call reads them as places.
QString memberLabel(const Member &member)
{
    return member.name.isEmpty() ? QStringLiteral("member %1").arg(member.index)
                                 : QLatin1Char('\'') + member.name + QLatin1Char('\'');
}

QString offsetText(std::int64_t offset)
{
    // A negative offset stands for a member without an offset decoration.
    return offset < 0 ? QStringLiteral("no declared offset") : QStringLiteral("offset %1").arg(offset);
}

// Expects a member whose type is FloatArray, as layoutCauses ensures. Length and stride are judged
// apart, so one array can yield two causes; an array shorter than the renderer's limit, or exactly
// as long, is accepted.
void checkParamsArray(const Member &member, QStringList &causes)
{
    if (member.length > std::uint32_t(Graph::MaxParamFloatsPerPass))
        causes.append(QStringLiteral("declares push-constant member %1 as %2 floats, more than the %3 the renderer "
                                     "pushes")
                          .arg(memberLabel(member), QString::number(member.length),
                               QString::number(Graph::MaxParamFloatsPerPass)));
    if (member.stride != Graph::PushConstantParamStride)
        causes.append(QStringLiteral("declares push-constant member %1 with %2, where the renderer pushes "
                                     "its floats %3 bytes apart")
                          .arg(memberLabel(member),
                               member.stride < 0 ? QStringLiteral("no declared stride")
                                                 : QStringLiteral("a stride of %1 bytes").arg(member.stride),
                               QString::number(Graph::PushConstantParamStride)));
}

// Gives the causes in member order. One member can yield an offset cause and, independently, a
// type cause.
QStringList layoutCauses(const QList<Member> &members)
{
    QStringList causes;
    for (const Member &member : members) {
        const PushedMember *pushed = pushedMember(member);
        if (!pushed) {
            causes.append(QStringLiteral("declares push-constant member %1 at %2, which the renderer does not push")
                              .arg(memberLabel(member), offsetText(member.offset)));
            // There is no table row to compare offset or type with, and pushed is null.
            continue;
        }
        if (member.offset != pushed->offset)
            causes.append(QStringLiteral("declares push-constant member %1 at %2, where the renderer pushes it at "
                                         "offset %3")
                              .arg(memberLabel(member), offsetText(member.offset),
                                   QString::number(pushed->offset)));
        // Tested before the plain type comparison, which would otherwise call such an array
        // another type. It also keeps the array away from checkParamsArray, whose length test
        // needs a known length.
        if (pushed->type == Member::Type::FloatArray && member.type == Member::Type::FloatArrayOfComputedLength)
            causes.append(QStringLiteral("declares push-constant member %1 with a length computed from "
                                         "specialization constants, which the check does not evaluate")
                              .arg(memberLabel(member)));
        else if (member.type != pushed->type)
            causes.append(QStringLiteral("declares push-constant member %1 as another type than the %2 the "
                                         "renderer pushes")
                              .arg(memberLabel(member), QLatin1String(pushed->typeText)));
        else if (member.type == Member::Type::FloatArray)
            checkParamsArray(member, causes);
    }
    return causes;
}

const Member *memberAt(const QList<Member> &members, int index)
{
    // An index outside the block gives null, which reads() takes as covering nothing.
    return index >= 0 && index < members.size() ? &members.at(index) : nullptr;
}

// Whether a read covers the pushed member.
bool reads(const QList<Member> &members, const PushConstantRead &read, std::size_t pushed)
{
    // A read of the whole block covers a pushed member just when the block declares it: loading a
    // block that holds params alone is no read of frameCount. This case comes first because
    // kEveryMember is a marker, not an index for memberAt.
    if (read.member == PushConstantRead::kEveryMember)
        return std::any_of(members.cbegin(), members.cend(),
                           [pushed](const Member &m) { return pushedMember(m) == &kPushedMembers[pushed]; });
    const Member *member = memberAt(members, read.member);
    return member && pushedMember(*member) == &kPushedMembers[pushed];
}

// The parameter last is the element the caller worked out, which for a read of the whole block can
// differ from read.lastElement. The single-element form is tried first, so a computed index that
// can reach just one element is still printed as that element.
QString paramsReadText(const PushConstantRead &read, std::uint32_t last)
{
    if (read.member != PushConstantRead::kEveryMember && read.firstElement == read.lastElement)
        return QStringLiteral("reads pc.params[%1]").arg(read.firstElement);
    if (read.computedIndex)
        return QStringLiteral("reads pc.params at an index computed at run time, which reaches up to "
                              "pc.params[%1]")
            .arg(last);
    return QStringLiteral("reads all of pc.params, up to pc.params[%1]").arg(last);
}

// Reports reads of params that reach past the pass's slots. With 4 slots, elements 0 to 3 are in
// range. A read of the whole block whose params has 32 floats reaches element 31, and gives "reads
// all of pc.params, up to pc.params[31], but the pass has 4 parameter slot(s)".
QStringList paramsReadCauses(const QList<Member> &members, const QList<PushConstantRead> &blockReads,
                             int slotCount)
{
    // Which elements a read of an array of computed length reaches is not
    // known; its layout cause stands for it.
    const bool computedLength = std::any_of(members.cbegin(), members.cend(), [](const Member &m) {
        return pushedMember(m) == &kPushedMembers[kParams] && m.type == Member::Type::FloatArrayOfComputedLength;
    });
    if (computedLength)
        return {};
    // Each distinct read once, in order of the element it reaches.
    std::set<std::tuple<std::uint32_t, bool, QString>> found;
    for (const PushConstantRead &read : blockReads) {
        if (!reads(members, read, kParams))
            continue;
        // A read of the whole block reaches the array's last element.
        std::uint32_t last = read.lastElement;
        if (read.member == PushConstantRead::kEveryMember) {
            // The length test keeps an array of length 0 from wrapping to the largest unsigned
            // value when 1 is subtracted.
            for (const Member &member : members) {
                if (pushedMember(member) == &kPushedMembers[kParams] && member.length > 0)
                    last = member.length - 1;
            }
        }
        // The last element is an index and slotCount a count, so equality is already out of range.
        // A pass with no slots therefore gets a cause for any read of params.
        if (last < std::uint32_t(slotCount))
            continue;
        // Equal tuples collapse, so the same access repeated in a shader is reported once. Ties on
        // the element put constant indexes before computed ones, then go by text, which keeps the
        // output order independent of the order of the reads.
        found.insert({last, read.computedIndex, paramsReadText(read, last)});
    }
    QStringList causes;
    for (const auto &cause : found)
        causes.append(
            QStringLiteral("%1, but the pass has %2 parameter slot(s)")
                .arg(std::get<2>(cause), QString::number(slotCount)));
    return causes;
}

// Meant for a preset whose graph uses neither frame member; the caller tests that first. Gives at
// most one cause for each of the two members, however often the program reads them. Reads of
// hdrOutputActive are not looked at.
QStringList frameCauses(const QList<Member> &members, const QList<PushConstantRead> &blockReads)
{
    QStringList causes;
    for (const std::size_t pushed : {kFrameCount, kFrameDirection}) {
        const bool read = std::any_of(blockReads.cbegin(), blockReads.cend(),
                                      [&](const PushConstantRead &r) { return reads(members, r, pushed); });
        if (read)
            causes.append(QStringLiteral("reads pc.%1, but the preset's graph uses neither pc.frameCount nor "
                                         "pc.frameDirection")
                              .arg(QLatin1String(kPushedMembers[pushed].name)));
    }
    return causes;
}

using Kind = ResourceUse::Kind;

// What the renderer binds: the pass's inputs as combined image samplers, which
// a shader may also take apart into an image and a sampler.
bool isSampledInput(Kind kind)
{
    return kind == Kind::CombinedImageSampler || kind == Kind::SampledImage || kind == Kind::Sampler;
}

// What a message calls a resource of the kind, and with its article.
struct KindText {
    // Put before a quoted name, as in "storage buffer 'history'"; the form with the article stands
    // in for a missing name.
    const char *noun;
    const char *withArticle;
};

KindText kindText(Kind kind)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // newly added kind. Other leaves the switch for the general wording after it.
    switch (kind) {
    case Kind::CombinedImageSampler:
        return {"combined image sampler", "a combined image sampler"};
    case Kind::SampledImage:
        return {"sampled image", "a sampled image"};
    case Kind::Sampler:
        return {"sampler", "a sampler"};
    case Kind::StorageImage:
        return {"storage image", "a storage image"};
    case Kind::TexelBuffer:
        return {"texel buffer", "a texel buffer"};
    case Kind::InputAttachment:
        return {"input attachment", "an input attachment"};
    case Kind::UniformBuffer:
        return {"uniform buffer", "a uniform buffer"};
    case Kind::StorageBuffer:
        return {"storage buffer", "a storage buffer"};
    case Kind::Other:
        break;
    }
    return {"resource", "a resource"};
}

QString quotedName(const ResourceUse &resource)
{
    return QLatin1Char('\'') + resource.name + QLatin1Char('\'');
}

QString sampledLabel(const ResourceUse &resource)
{
    return resource.name.isEmpty() ? QLatin1String(kindText(resource.kind).withArticle) : quotedName(resource);
}

// Builds, for example, "uses storage buffer 'history' in descriptor set 0 at binding 3, which the
// renderer never binds". The name is joined by concatenation and the two numbers are filled into a
// separate string, so a "%1" inside the name is not taken for a place.
QString unboundCause(const ResourceUse &resource)
{
    const KindText text = kindText(resource.kind);
    QString cause = QStringLiteral("uses ");
    cause += resource.name.isEmpty() ? QString::fromLatin1(text.withArticle)
                                     : QLatin1String(text.noun) + QLatin1Char(' ') + quotedName(resource);
    // The location is left out unless both numbers are declared, since a negative value means the
    // decoration is absent.
    if (resource.set >= 0 && resource.binding >= 0)
        cause += QStringLiteral(" in descriptor set %1 at binding %2").arg(resource.set).arg(resource.binding);
    return cause + QStringLiteral(", which the renderer never binds");
}

// Checks the resources isSampledInput accepts; unboundCauses takes the rest, so a resource is
// judged by one of the two.
QStringList samplingCauses(const QList<ResourceUse> &resources, qsizetype inputCount)
{
    QStringList causes;
    for (const ResourceUse &resource : resources) {
        if (!isSampledInput(resource.kind))
            continue;
        // The set is judged first, and a wrong one ends the matter: a binding number can be held
        // against the pass's inputs only within their own set. With 2 inputs, bindings 0 and 1
        // pass, and binding 2 or an undeclared one gives a cause.
        if (resource.set != Graph::SampledInputDescriptorSet)
            causes.append(QStringLiteral("samples %1 in descriptor set %2, but the renderer binds the pass's "
                                         "inputs in set %3")
                              .arg(sampledLabel(resource),
                                   resource.set < 0 ? QStringLiteral("(none declared)")
                                                    : QString::number(resource.set),
                                   QString::number(Graph::SampledInputDescriptorSet)));
        else if (resource.binding < 0 || resource.binding >= inputCount)
            causes.append(QStringLiteral("samples %1 at binding %2, but the pass has %3 sampled input(s)")
                              .arg(sampledLabel(resource),
                                   resource.binding < 0 ? QStringLiteral("(none declared)")
                                                        : QString::number(resource.binding),
                                   QString::number(inputCount)));
    }
    return causes;
}

QStringList unboundCauses(const QList<ResourceUse> &resources)
{
    QStringList causes;
    for (const ResourceUse &resource : resources) {
        if (!isSampledInput(resource.kind))
            causes.append(unboundCause(resource));
    }
    return causes;
}

QStringList blockCountCauses(int blocks)
{
    // No block at all is fine: such a program simply reads no push constants.
    if (blocks <= 1)
        return {};
    return {QStringLiteral("uses %1 push-constant blocks, where the renderer pushes one").arg(blocks)};
}

// Which fact of the line scan a cause disagrees with.
enum class ScanFact { None, ParameterSlots, SampledInputs };

// The text starts with a verb, because checkPreset puts the module's path, and sometimes an entry
// point's name, in front of it.
struct Cause {
    QString text;
    ScanFact fact;
};

void addCauses(const QStringList &texts, ScanFact fact, QList<Cause> &causes)
{
    for (const QString &text : texts)
        causes.append({text, fact});
}

// A note where the line scan found that fact.
void addSourceNote(ScanFact fact, const QString &slangPath, const ComponentSourceFacts *slang, Diagnostic &failure)
{
    // Null when the pass has no .slang source or its facts could not be had; the failure then goes
    // out without a note.
    if (!slang)
        return;
    // An empty list of places means there is no directive to point at. Slots are shown from their
    // first directive, inputs from their last, matching the wording of each note.
    if (fact == ScanFact::ParameterSlots && !slang->parameterIdPlaces.isEmpty())
        failure.placedNotes.append({QStringLiteral("the pass's slots are those of its //! param directives, "
                                                   "the first of them here"),
                                    slangPath, slang->parameterIdPlaces.first().directive});
    else if (fact == ScanFact::SampledInputs && !slang->aliasInputPlaces.isEmpty())
        failure.placedNotes.append({QStringLiteral("the pass's inputs beyond its implicit ones are those of its "
                                                   "//! input directives, the last of them here"),
                                    slangPath, slang->aliasInputPlaces.last().directive});
}

} // namespace

CompiledProgramCheck::CompiledProgramCheck(SourceFiles &files, SourceCache &sources, const QString &shadersDir,
                                           const QString &spirvDir)
    : m_files(files), m_sources(sources), m_componentsDir(componentsDirectory(shadersDir)), m_spirvDir(spirvDir)
{
}

// Loads a module on the first request for its path and returns the stored outcome after that, so
// passes and presets that share a component share one read. Failures are stored too, and are
// reported again for each pass that uses the program without touching the file again.
const CompiledProgramCheck::Program &CompiledProgramCheck::program(const QString &path)
{
    auto found = m_programs.find(path);
    if (found != m_programs.end())
        return found->second;
    Program program;
    const SourceFileStatus &status = m_sources.status(path);
    QByteArray bytes;
    SpirvModule module;
    QString reason;
    // Each step needs the result of the one before, and the chain stops at the first that fails,
    // so failure holds a single reason. It stays empty when the module was read and walked, which
    // is how checkPreset tells success. The texts follow the path in the message, as in "PATH does
    // not exist".
    if (!status.exists)
        program.failure = QStringLiteral("does not exist");
    else if (!status.readableFile || !m_files.readWhole(path, bytes))
        program.failure = QStringLiteral("cannot be read");
    else if (!readSpirvModule(bytes, module, &reason))
        program.failure = QStringLiteral("is no valid SPIR-V module: ") + reason;
    else if (!walkFragmentProgram(module, program.entryPoints, &reason))
        program.failure = reason;
    // A file that exists counts as an input even if it could not be read or is no valid module; a
    // missing one is not recorded. The early return above means this happens once per path.
    if (status.exists)
        m_sources.recordInput(path);
    return m_programs.emplace(path, std::move(program)).first->second;
}

// Appends to failures and leaves what is already there. The same index p picks the declared pass
// and the emitted one, so emitted must come from this preset, with its passes in the same order
// and no fewer of them.
void CompiledProgramCheck::checkPreset(const PresetDecl &preset, const EmittedPreset &emitted,
                                       QList<Diagnostic> &failures)
{
    for (int p = 0; p < preset.passCount; ++p) {
        const QString component = catalogueText(preset.passes[p].component);
        const QString slangPath = slangSourcePath(m_componentsDir, component);
        const bool hasSlang = m_sources.status(slangPath).exists;
        // With neither a .slang nor a fragment source for the component, the pass is skipped and
        // its compiled program is not looked for.
        if (!hasSlang && !m_sources.status(fragmentSourcePath(m_componentsDir, component)).exists)
            continue;
        const QString path = compiledProgramPath(m_spirvDir, component);
        const Program &compiled = program(path);
        const Graph::Pass &pass = emitted.graph.passes.at(p);
        QList<Cause> causes;
        // Comes ahead of the causes from entry points, so a program that could not be loaded says
        // so first.
        if (!compiled.failure.isEmpty())
            causes.append({compiled.failure, ScanFact::None});
        for (const FragmentProgramFacts &facts : compiled.entryPoints) {
            QList<Cause> entryCauses;
            addCauses(blockCountCauses(facts.pushConstantBlocks), ScanFact::None, entryCauses);
            addCauses(layoutCauses(facts.members), ScanFact::None, entryCauses);
            // The emitted pass's parameter count is the number of slots that reads of params are
            // held against.
            addCauses(paramsReadCauses(facts.members, facts.reads, int(pass.params.size())),
                      ScanFact::ParameterSlots, entryCauses);
            // One flag answers for frameCount and frameDirection together, as the wording of the
            // cause says.
            if (!emitted.usesFrameCount)
                addCauses(frameCauses(facts.members, facts.reads), ScanFact::None, entryCauses);
            addCauses(samplingCauses(facts.resources, pass.sampledInputs.size()), ScanFact::SampledInputs,
                      entryCauses);
            addCauses(unboundCauses(facts.resources), ScanFact::None, entryCauses);
            // Which entry point the renderer starts is not passbake's to know: each must keep the rules.
            if (compiled.entryPoints.size() > 1) {
                // Done once the entry point's causes are complete, so that each of them gets the
                // name, as in "entry point 'main' uses 2 push-constant blocks, where the renderer
                // pushes one". With a single entry point the name would tell the reader nothing.
                for (Cause &cause : entryCauses)
                    cause.text.prepend(QStringLiteral("entry point '%1' ").arg(facts.entryPoint));
            }
            causes += entryCauses;
        }
        // Facts come from the .slang source alone; a pass that has just a fragment source gets its
        // failures without placed notes.
        const ComponentSourceFacts *slang = hasSlang ? m_sources.componentFacts(slangPath) : nullptr;
        for (const Cause &cause : causes) {
            // Path and cause are passed as arguments of the format, not as part of it, so a
            // percent sign in a file or member name is printed as it stands.
            Diagnostic failure = diagnostic(presetPassText(preset, p)
                                                + QString::asprintf(": %s %s", qUtf8Printable(path),
                                                                    qUtf8Printable(cause.text)),
                                            path);
            addSourceNote(cause.fact, slangPath, slang, failure);
            failures.append(failure);
        }
    }
}

} // namespace passbake
