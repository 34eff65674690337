/*
 * Walks the preset table and turns each entry into a record of its graph and parameters. The
 * shaders directory is checked first, and a failure there ends the run before any preset is
 * gathered. The presets share one source cache, which at the end supplies the run's inputs and the
 * paths looked at. A preset is recorded only when neither its gathering nor the check of its
 * compiled programs added a failure.
 */
#include "Driver.h"

#include "CatalogueText.h"
#include "CompiledProgramCheck.h"
#include "PresetCompiler.h"
#include "PresetParameters.h"
#include "SourceCache.h"

namespace passbake {

namespace {

bool checkShadersDirectory(SourceFiles &files, const QString &shadersDir, Diagnostic *error)
{
    const SourceFileStatus status = files.status(shadersDir);
    if (status.directory)
        return true;
    const char *problem = status.exists ? "is not a directory" : "does not exist";
    *error = diagnostic(QString::asprintf("shaders directory '%s' %s", qUtf8Printable(shadersDir), problem),
                        shadersDir);
    return false;
}

// Scans, compiles and collects one preset, its sources read through the cache.
bool gatherPreset(const QString &shadersDir, const FirstPartyPresetSource::PresetDecl &preset, SourceCache &sources,
                  EmittedPreset &emitted, QStringList &notices, Diagnostic *error)
{
    emitted = EmittedPreset();
    emitted.name = catalogueText(preset.name);
    emitted.vulkanOnly = preset.vulkanOnly;
    // Parameters are collected only once the passes compile, so a compile failure is reported
    // alone.
    return compilePreset(shadersDir, preset, sources, emitted.graph, emitted.usesFrameCount, error)
        && collectPresetParameters(shadersDir, preset, sources, emitted.presetParams, notices, error);
}

} // namespace

bool gatherAllPresets(SourceFiles &files, const QString &shadersDir, FailurePolicy policy, RunRecord &run,
                      QList<Diagnostic> &failures, const QString &spirvDir)
{
    run = RunRecord();
    failures.clear();
    Diagnostic failure;
    if (!checkShadersDirectory(files, shadersDir, &failure)) {
        failures.append(failure);
        return false;
    }
    // One cache for the run: the sources do not change while it lasts.
    SourceCache sources(files);
    CompiledProgramCheck programs(files, sources, shadersDir, spirvDir);
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets) {
        EmittedPreset record;
        // The program check returns nothing here, so growth of the list marks the failure: 2
        // entries before and 4 after drop this record.
        const qsizetype failedBefore = failures.size();
        if (!gatherPreset(shadersDir, preset, sources, record, run.notices, &failure))
            failures.append(failure);
        else if (!spirvDir.isEmpty())
            programs.checkPreset(preset, record, failures);
        if (failures.size() == failedBefore) {
            run.presets.append(record);
        } else if (policy == FailurePolicy::StopAtFirst) {
            // The compiled programs may give several causes for the one preset.
            failures.resize(1);
            // Every earlier preset passed, or the loop would have ended there, so the entry kept
            // is this preset's first.
            break;
        }
    }
    // Taken after failed presets too, up to where the loop stopped.
    run.inputs = sources.inputs();
    run.pathsLookedAt = sources.pathsLookedAt();
    return failures.isEmpty();
}

} // namespace passbake
