#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The two facts read from a legacy .glslp preset file. A file that cannot be
// opened reads as empty; nothing here prints.
namespace passbake {

// "<presetName>.glslp" directly inside the shaders directory.
QString legacyPresetPath(const QString &shadersDir, const QString &presetName);

// Items of the first parameters="a;b;c" line, split at ';' with empty items dropped.
QStringList presetDeclaredParameterList(const QString &path);

// Every key = "number" line, the last value of each key winning. Values that do
// not convert to a finite float are ignored.
QMap<QString, float> presetValueOverrides(const QString &path);

// Both facts of one file.
struct LegacyPresetFacts {
    QStringList parameterList;           // presetDeclaredParameterList
    int parameterListLine = 0;           // the 1-based line of that list; 0 when the file has none
    QMap<QString, float> valueOverrides; // presetValueOverrides
};

// Both readers above from a single read of the file. False when the file could
// not be read to its end: facts then hold what was read before.
bool readLegacyPresetFile(const QString &path, LegacyPresetFacts &facts);

} // namespace passbake
