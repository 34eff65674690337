#pragma once

#include "SourceFiles.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The two facts read from a legacy .glslp preset file. Nothing here prints.
namespace passbake {

// "<presetName>.glslp" directly inside the shaders directory.
QString legacyPresetPath(const QString &shadersDir, const QString &presetName);

struct LegacyPresetFacts {
    // Items of the first parameters="a;b;c" line, split at ';' with empty items dropped.
    QStringList parameterList;
    // Every key = "number" line, the last value of each key winning. Values
    // that do not convert to a finite float are left out.
    QMap<QString, float> valueOverrides;
    // The 1-based line of the parameters list; 0 when the file has none.
    int parameterListLine = 0;
};

// Both facts from a single read of the file. False when the file could not be
// read to its end: facts then hold what was read before.
bool readLegacyPresetFile(SourceFiles &files, const QString &path, LegacyPresetFacts &facts);

} // namespace passbake
