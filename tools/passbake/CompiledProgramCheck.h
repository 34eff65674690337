#pragma once

#include "Diagnostic.h"
#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "SourceCache.h"
#include "SourceFiles.h"
#include "SpirvWalk.h"

#include <QList>
#include <QString>

#include <unordered_map>

// Checks the baked graphs against the fragment programs the application's
// build compiled from the same sources: what the code can reach of the push
// constants and the sampled images, which the line scans cannot fully see.
namespace passbake {

class CompiledProgramCheck {
public:
    CompiledProgramCheck(SourceFiles &files, SourceCache &sources, const QString &shadersDir,
                         const QString &spirvDir);

    // Appends one failure per cause to failures, for every pass whose
    // component has a source in the shaders tree; each program is read once
    // for the run and recorded among its inputs.
    void checkPreset(const FirstPartyPresetSource::PresetDecl &preset, const EmittedPreset &emitted,
                     QList<Diagnostic> &failures);

private:
    // What reading and walking one program gave: its facts, or why there are none.
    struct Program {
        QList<FragmentProgramFacts> entryPoints; // those of its fragment entry points
        QString failure;
    };

    const Program &program(const QString &path);

    SourceFiles &m_files;
    SourceCache &m_sources;
    const QString m_componentsDir;
    const QString m_spirvDir;
    std::unordered_map<QString, Program> m_programs;
};

} // namespace passbake
