// Fuzzes the whole run: the input is a shader tree (see WholeRunInput.h), and
// the run gathers all thirteen presets from it in memory and builds the header,
// as the tool does. Checked for every input: the run succeeds, or fails with
// exactly one message and not every preset gathered, so nothing would be
// written; under another hash seed it gives the same header bytes, or for one
// failed input in four the same message; every sampled input of a successful run names an earlier pass, the
// source image or, for a feedback pass, the pass itself; and every pc.params
// index that a plain character-by-character reading finds in a pass's source
// is below the pass's slot count, and none fits no int.
#include "FuzzSupport.h"
#include "SourceReference.h"
#include "WholeRunInput.h"

#include "Driver.h"
#include "MemorySourceFiles.h"
#include "FirstPartyPresets.h"
#include "ManifestWriter.h"
#include "ShaderTree.h"

#include <QHashSeed>

using namespace fuzzsupport;

namespace {

constexpr QLatin1String kShadersDir("/shaders");

struct Outcome {
    passbake::RunRecord run;
    QStringList messages;
    QByteArray header;
};

Outcome runOnce(passbake::MemorySourceFiles &files)
{
    Outcome outcome;
    QList<passbake::Diagnostic> failures;
    const bool gathered =
        passbake::gatherAllPresets(files, kShadersDir, passbake::FailurePolicy::StopAtFirst, outcome.run, failures);
    if (gathered != failures.isEmpty())
        fail("a run fails exactly when it reports a failure");
    passbake::Diagnostic failure;
    if (gathered && !passbake::manifestBytes(outcome.run.presets, outcome.header, &failure))
        failures.append(failure);
    for (const passbake::Diagnostic &each : failures)
        outcome.messages.append(passbake::plainForm(each));
    if (outcome.messages.size() > 1)
        fail("a failed run reports one message", outcome.messages.join(u'\n'));
    const qsizetype presetCount = std::size(FirstPartyPresetSource::kPresets);
    if (!gathered && outcome.run.presets.size() >= presetCount)
        fail("a failed run has not gathered every preset, so nothing is written");
    if (gathered && outcome.run.presets.size() != presetCount)
        fail("a successful run gathers every preset");
    return outcome;
}

void checkSampledInputs(const passbake::EmittedPreset &preset)
{
    using ResourceRef = VulkanRenderGraph::ResourceRef;
    const QList<VulkanRenderGraph::Pass> &passes = preset.graph.passes;
    for (qsizetype i = 0; i < passes.size(); ++i) {
        for (const ResourceRef &input : passes.at(i).sampledInputs) {
            const bool earlier = input.passIndex >= 0 && input.passIndex < i;
            const bool feedback = input.passIndex == ResourceRef::FeedbackImage && passes.at(i).isFeedbackReader;
            if (!earlier && !feedback && input.passIndex != ResourceRef::SourceImage)
                fail("a sampled input names an earlier pass, the source image or the pass's own feedback",
                     preset.name + QLatin1Char(' ') + QString::number(i));
        }
    }
}

// The slots a plain reading finds read in a source, by its bytes. Most inputs
// the fuzzer makes change one file of the tree, so the plain reading of the
// others is kept from input to input; the table is emptied once the sources
// it holds pass a few MiB, so its memory stays bounded.
SlotReads slotsReadIn(const QByteArray &bytes)
{
    static QHash<QByteArray, SlotReads> slotReads;
    static qsizetype heldBytes = 0;
    constexpr qsizetype kMostHeldBytes = 8 * 1024 * 1024;
    const auto found = slotReads.constFind(bytes);
    if (found != slotReads.constEnd())
        return found.value();
    if (heldBytes + bytes.size() > kMostHeldBytes) {
        slotReads.clear();
        heldBytes = 0;
    }
    heldBytes += bytes.size();
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    const ReferenceLines lines = referenceLines(data, std::size_t(bytes.size()));
    return slotReads.insert(bytes, slotReference(strippedReference(lines.lines).lines)).value();
}

void checkSlotReads(const passbake::EmittedPreset &preset, const FirstPartyPresetSource::PresetDecl &decl,
                    const QHash<QString, QByteArray> &contents)
{
    for (int p = 0; p < decl.passCount; ++p) {
        const QString path = passbake::slangComponentPath(kShadersDir, QString::fromLatin1(decl.passes[p].component));
        const auto source = contents.constFind(path);
        if (source == contents.constEnd())
            continue;
        const SlotReads reads = slotsReadIn(source.value());
        for (const int slot : reads.indices) {
            if (slot >= preset.graph.passes.at(p).params.size())
                fail("every slot a pass's source reads is one of its slots", preset.name);
        }
        if (!reads.firstUnfit.isEmpty())
            fail("no pass's source reads a slot whose index fits no int", preset.name);
    }
}

// Whether a failed run is repeated under another hash seed, for its message:
// for one input in four, chosen by the input's bytes so that a failure
// reproduces. Most inputs the fuzzer makes break the tree and fail, and the
// repeat of every one of them took a quarter of the target's time, while a
// message that follows hashing still shows up within seconds.
bool repeatsFailedRun(const std::uint8_t *data, std::size_t size)
{
    return qHashBits(data, size, 0) % 4 == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    passbake::MemorySourceFiles files;
    QHash<QString, QByteArray> contents;
    decodeTree(data, size, kShadersDir, files, contents);

    QHashSeed::setDeterministicGlobalSeed();
    const Outcome first = runOnce(files);
    if (first.messages.isEmpty() || repeatsFailedRun(data, size)) {
        QHashSeed::resetRandomGlobalSeed();
        const Outcome second = runOnce(files);
        if (first.messages != second.messages || first.header != second.header)
            fail("another hash seed gives the same header and the same message", first.messages.join(u'\n'));
    }

    if (!first.messages.isEmpty())
        return 0;
    for (qsizetype i = 0; i < first.run.presets.size(); ++i) {
        checkSampledInputs(first.run.presets.at(i));
        checkSlotReads(first.run.presets.at(i), FirstPartyPresetSource::kPresets[i], contents);
    }
    return 0;
}
