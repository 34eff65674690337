// Fuzzes the whole run: the input is a shader tree (see WholeRunInput.h), and
// the run gathers all thirteen presets from it in memory and builds the header,
// as the tool does. Checked for every input: the run succeeds, or fails with
// exactly one message and not every preset gathered, so nothing would be
// written; under another hash seed it gives the same header bytes or the same
// message; every sampled input of a successful run names an earlier pass, the
// source image or, for a feedback pass, the pass itself; and every pc.params
// index that a plain character-by-character reading finds in a pass's source
// is below the pass's slot count.
#include "FuzzSupport.h"
#include "SourceReference.h"
#include "WholeRunInput.h"

#include "ComponentSourceScan.h"
#include "Driver.h"
#include "FirstPartyPresets.h"
#include "ManifestWriter.h"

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
    if (gathered && !passbake::allValuesAreFinite(outcome.run.presets, &failure))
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
    if (outcome.messages.isEmpty())
        outcome.header = passbake::manifestBytes(outcome.run.presets);
    return outcome;
}

void checkSampledInputs(const passbake::EmittedPreset &preset)
{
    const QList<VulkanRenderGraph::Pass> &passes = preset.graph.passes;
    for (qsizetype i = 0; i < passes.size(); ++i) {
        for (const VulkanRenderGraph::ResourceRef &input : passes.at(i).sampledInputs) {
            const bool earlier = input.passIndex >= 0 && input.passIndex < i;
            const bool feedback = input.passIndex == -1 && passes.at(i).isFeedbackReader;
            if (!earlier && !feedback && input.passIndex != -2)
                fail("a sampled input names an earlier pass, the source image or the pass's own feedback",
                     preset.name + QLatin1Char(' ') + QString::number(i));
        }
    }
}

// The slots a plain reading finds read in each source, by path, each source
// read once however many passes share it.
using SlotReads = QHash<QString, QSet<int>>;

const QSet<int> &slotsReadIn(const QString &path, const QByteArray &bytes, SlotReads &slotReads)
{
    auto found = slotReads.find(path);
    if (found == slotReads.end()) {
        const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
        found = slotReads.insert(path, slotReference(strippedReference(referenceLines(data, std::size_t(bytes.size())).lines).lines));
    }
    return found.value();
}

void checkSlotReads(const passbake::EmittedPreset &preset, const FirstPartyPresetSource::PresetDecl &decl,
                    const QHash<QString, QByteArray> &contents, SlotReads &slotReads)
{
    const QString componentsDir = passbake::componentsDirectory(kShadersDir);
    for (int p = 0; p < decl.passCount; ++p) {
        const QString path = passbake::slangSourcePath(componentsDir, QString::fromLatin1(decl.passes[p].component));
        const auto source = contents.constFind(path);
        if (source == contents.constEnd())
            continue;
        for (const int slot : slotsReadIn(path, source.value(), slotReads)) {
            if (slot >= preset.graph.passes.at(p).params.size())
                fail("every slot a pass's source reads is one of its slots", preset.name);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    passbake::MemorySourceFiles files;
    QHash<QString, QByteArray> contents;
    decodeTree(data, size, kShadersDir, files, contents);

    QHashSeed::setDeterministicGlobalSeed();
    const Outcome first = runOnce(files);
    QHashSeed::resetRandomGlobalSeed();
    const Outcome second = runOnce(files);
    if (first.messages != second.messages || first.header != second.header)
        fail("another hash seed gives the same header and the same message", first.messages.join(u'\n'));

    if (!first.messages.isEmpty())
        return 0;
    SlotReads slotReads;
    for (qsizetype i = 0; i < first.run.presets.size(); ++i) {
        checkSampledInputs(first.run.presets.at(i));
        checkSlotReads(first.run.presets.at(i), FirstPartyPresetSource::kPresets[i], contents, slotReads);
    }
    return 0;
}
