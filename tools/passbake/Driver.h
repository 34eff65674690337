#pragma once

#include "EmittedPreset.h"
#include "FirstPartyPresets.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace passbake {

struct CommandLine {
    QString shadersDir;
    QString outputPath;
};

// Reads "--shaders-dir <path>" and "--out <path>" as pairs from the arguments
// after the program name; the last occurrence wins and anything else is skipped
// with its neighbour. Returns false when either value is missing or empty.
bool parseCommandLine(const QStringList &arguments, CommandLine &commandLine);

// True when some pass's Slang source reads the frame counter; stops at the first hit.
bool presetUsesFrameCount(const QString &shadersDir,
                          const FirstPartyPresetSource::PresetDecl &preset);

// Scans, compiles and collects one preset. On failure the failing step has
// printed its message.
bool gatherPreset(const QString &shadersDir,
                  const FirstPartyPresetSource::PresetDecl &preset,
                  EmittedPreset &emitted);

// gatherPreset over every catalogue preset in table order, stopping at the first failure.
bool gatherAllPresets(const QString &shadersDir, QList<EmittedPreset> &emitted);

} // namespace passbake
