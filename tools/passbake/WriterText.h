#pragma once

#include "VulkanRenderGraph.h"

#include <QLatin1String>
#include <QString>

// Text the header and the pictures write alike: quoted strings and the names
// of the render graph's enumerations.
namespace passbake {

// The body of a C string literal: a backslash before each '"' and '\'. DOT
// strings take the same escapes.
QString cEscape(const QString &text);

// True for a value the header can write: infinity and NaN have no portable
// C++ literal, so every value a run takes in, the tuned ones of a .glslp file
// included, must be finite.
bool hasCppLiteral(float value);

// "R11G11B10F", "RGBA16F", "RGBA8" or "RGBA32F"; a value outside the
// enumeration reads as R11G11B10F, the format 0.
QLatin1String formatName(VulkanRenderGraph::Format format);

// "Source", "Viewport" or "Absolute"; a value outside the enumeration reads as
// Source, the size rule 0.
QLatin1String scaleSourceName(VulkanRenderGraph::ScaleSource scaleSource);

} // namespace passbake
