#pragma once

#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "SourceCache.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

namespace passbake {

struct CommandLine {
    QString shadersDir;
    QString outputPath;
    QString depfilePath;   // optional: a Make-syntax depfile written with the header
    QString depfileTarget; // the depfile's target; the output path when not given
    QString graphDir;      // optional: one Graphviz file per preset
};

// What gathering the catalogue found.
struct RunRecord {
    QList<EmittedPreset> presets; // in table order
    QStringList notices;          // one line per retired .glslp file, for standard output
    QStringList inputs;           // every existing file the run read or whose existence decided a pass
};

// Reads "--shaders-dir <path>", "--out <path>", "--depfile <path>",
// "--depfile-target <path>" and "--graph-dir <dir>" as pairs from the raw
// arguments after the program name; the last occurrence wins and anything else
// is skipped with its neighbour. Fails with the usage line when the shaders
// directory or the output path is missing or empty, and with one line when a
// value does not survive the conversion from the local 8-bit encoding.
bool parseCommandLine(const QByteArrayList &arguments, CommandLine &commandLine, QString *error);

// True when some pass's Slang source reads the frame counter; stops at the first hit.
bool presetUsesFrameCount(const QString &shadersDir,
                          const FirstPartyPresetSource::PresetDecl &preset,
                          SourceCache &sources);

// Scans, compiles and collects one preset, its sources read through the cache.
bool gatherPreset(const QString &shadersDir,
                  const FirstPartyPresetSource::PresetDecl &preset,
                  SourceCache &sources,
                  EmittedPreset &emitted,
                  QStringList &notices,
                  QString *error);

// Checks the shaders directory, then gathers every catalogue preset in table
// order, stopping at the first failure. The notices and inputs of what was
// gathered before a failure stay in the record.
bool gatherAllPresets(const QString &shadersDir, RunRecord &run, QString *error);

} // namespace passbake
