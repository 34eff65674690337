#pragma once

#include "EmittedPreset.h"

#include <QList>
#include <QString>

namespace passbake {

// The body of a C string literal: a backslash before each '"' and '\'.
QString cEscape(const QString &text);

// A C++ float literal with nine significant digits, such as "0.100000001f".
QString floatLiteral(float value);

// The whole generated header for the presets, in list order.
QString manifestText(const QList<EmittedPreset> &presets);

// Writes manifestText to the output path. On failure prints one line on stderr
// and returns false.
bool writeManifest(const QString &outputPath, const QList<EmittedPreset> &presets);

} // namespace passbake
