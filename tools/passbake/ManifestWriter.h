#pragma once

#include "EmittedPreset.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace passbake {

// The body of a C string literal: a backslash before each '"' and '\'.
QString cEscape(const QString &text);

// A C++ float literal with nine significant digits, such as "0.100000001f".
QString floatLiteral(float value);

// The name the header prints beside a format value; out-of-range values read
// as R11G11B10F, the format 0.
QString formatName(VulkanRenderGraph::Format format);

// The whole generated header for the presets, in list order, as the UTF-8
// bytes that are written.
QByteArray manifestBytes(const QList<EmittedPreset> &presets);

// manifestBytes decoded.
QString manifestText(const QList<EmittedPreset> &presets);

// Infinity and NaN have no portable C++ literal; refusing them keeps every
// header that is written compilable. On such a value fills error with one line
// naming the preset and returns false.
bool allValuesAreFinite(const QList<EmittedPreset> &presets, QString *error);

} // namespace passbake
