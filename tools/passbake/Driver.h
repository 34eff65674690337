#pragma once

#include "ComponentSourceScan.h"
#include "EmittedPreset.h"
#include "FirstPartyPresets.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace passbake {

struct CommandLine {
    QString shadersDir;
    QString outputPath;
    QString depfilePath;   // optional: a Make-syntax depfile written after the header
    QString depfileTarget; // the depfile's target; the output path when not given
    QString graphDir;    // optional: one Graphviz file per preset
};

// Has Qt match the scans' patterns without compiling them to machine code,
// unless QT_ENABLE_REGEXP_JIT is set already. A run matches them against a few
// hundred lines, fewer than it takes for the compilation to pay off: on the
// sample tree it took a sixth of the run's instructions. Qt reads the setting
// when it compiles the first pattern, so this must come before that.
void matchPatternsWithoutJit();

// Reads "--shaders-dir <path>", "--out <path>", "--depfile <path>",
// "--depfile-target <path>" and "--graph-dir <dir>" as pairs from the arguments after the program name; the
// last occurrence wins and anything else is skipped with its neighbour. Returns
// false when the shaders directory or the output path is missing or empty.
bool parseCommandLine(const QStringList &arguments, CommandLine &commandLine);

// True when some pass's Slang source reads the frame counter; stops at the first hit.
bool presetUsesFrameCount(const QString &shadersDir,
                          const FirstPartyPresetSource::PresetDecl &preset,
                          ComponentSourceCache &sources);

// Scans, compiles and collects one preset, its sources read through the cache.
// On failure the failing step has printed its message.
bool gatherPreset(const QString &shadersDir,
                  const FirstPartyPresetSource::PresetDecl &preset,
                  ComponentSourceCache &sources,
                  EmittedPreset &emitted);

// gatherPreset over every catalogue preset in table order, stopping at the first failure.
bool gatherAllPresets(const QString &shadersDir, QList<EmittedPreset> &emitted);

} // namespace passbake
