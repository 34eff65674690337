#pragma once

#include "EmittedPreset.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace passbake {

// A C++ float literal with nine significant digits, such as "0.100000001f".
QString floatLiteral(float value);

// The whole generated header for the presets, in list order, as the UTF-8
// bytes that are written.
QByteArray manifestBytes(const QList<EmittedPreset> &presets);

// manifestBytes decoded.
QString manifestText(const QList<EmittedPreset> &presets);

// Writes manifestBytes to the output path. On failure prints one line on stderr
// and returns false.
bool writeManifest(const QString &outputPath, const QList<EmittedPreset> &presets);

} // namespace passbake
