#pragma once

#include "Diagnostic.h"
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

// Infinity and NaN have no portable C++ literal; refusing them keeps every
// header that is written compilable. On such a value fills error with one line
// naming the preset and returns false.
bool allValuesAreFinite(const QList<EmittedPreset> &presets, Diagnostic *error);

} // namespace passbake
