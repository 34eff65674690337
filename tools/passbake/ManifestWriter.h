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
// bytes that are written. A value without a C++ literal (see hasCppLiteral)
// would make a header that does not compile: then fills error with one line
// naming the preset and returns false.
bool manifestBytes(const QList<EmittedPreset> &presets, QByteArray &bytes, Diagnostic *error);

} // namespace passbake
