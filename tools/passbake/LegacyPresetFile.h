#pragma once

#include "Diagnostic.h"
#include "SourceFiles.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The two facts read from a legacy .glslp preset file. Nothing here prints.
namespace passbake {

// One "key = value" line: its value as written after the "=" (a quoted value
// with its quotes, anything else up to the end of the line without the white
// space around it, white space as the patterns' \s reads it), and where the
// value stands.
struct ValueLine {
    QString written;
    SourcePosition where; // line 0 when there is no such line
    float number = 0.0f;  // the value, for a line that reads as a finite number
};

// What the "key = value" lines of one key hold: the first whose value does
// not read as a finite float in double quotes, and, of those that do, each
// that lies below every one before it and each that lies above every one
// before it, in the order of the file. The first line beyond a bound is one
// of those, so the file's first offending line is found without keeping the
// others.
struct KeyValueLines {
    ValueLine firstUnreadable;
    QList<ValueLine> lowerThanBefore;
    QList<ValueLine> higherThanBefore;
};

// The first line of the key, in the order of the file, whose value lies below
// min or above max; null when none does.
const ValueLine *firstValueOutside(const KeyValueLines &lines, float min, float max);

struct LegacyPresetFacts {
    // Items of the first parameters="a;b;c" line, split at ';' with empty items dropped.
    QStringList parameterList;
    // Every key = "number" line, the last value of each key winning. Values
    // that do not convert to a finite float are left out.
    QMap<QString, float> valueOverrides;
    // The 1-based line of the parameters list; 0 when the file has none.
    int parameterListLine = 0;
    // Every key of a "key = value" line, quoted or not.
    QHash<QString, KeyValueLines> valueLines;
    // The first line holding a NUL character, which makes the file no text;
    // line 0 when there is none.
    SourcePosition firstNul;
};

// Both facts from a single read of the file. False when the file could not be
// read to its end: facts then hold what was read before.
bool readLegacyPresetFile(SourceFiles &files, const QString &path, LegacyPresetFacts &facts);

} // namespace passbake
