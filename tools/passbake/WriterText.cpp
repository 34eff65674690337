/*
 * Holds small conversions without state: a check that a number can be written, the escaping of
 * quoted text, and the spelling of two enumerations.
 */
#include "WriterText.h"

#include <cmath>

namespace passbake {

bool hasCppLiteral(float value)
{
    return std::isfinite(value);
}

// Appends the text in runs between the characters that need a backslash, so a
// string without any is one append.
QString cEscape(const QString &text)
{
    // The reserve covers text without escapes; each backslash added may make it grow.
    QString escaped;
    escaped.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'"' || text.at(i) == u'\\') {
            escaped.append(text.constData() + runStart, i - runStart);
            escaped.append(u'\\');
            // The next run starts at the escaped character itself, so it is copied right after its
            // backslash: a"b becomes a\"b.
            runStart = i;
        }
    }
    // The rest after the last escape, or the whole text when there was none.
    escaped.append(text.constData() + runStart, text.size() - runStart);
    return escaped;
}

QLatin1String formatName(VulkanRenderGraph::Format format)
{
    switch (format) {
    case VulkanRenderGraph::Format::RGBA16F:
        return QLatin1String("RGBA16F");
    case VulkanRenderGraph::Format::RGBA8:
        return QLatin1String("RGBA8");
    case VulkanRenderGraph::Format::RGBA32F:
        return QLatin1String("RGBA32F");
    default:
        return QLatin1String("R11G11B10F");
    }
}

QLatin1String scaleSourceName(VulkanRenderGraph::ScaleSource scaleSource)
{
    switch (scaleSource) {
    case VulkanRenderGraph::ScaleSource::Viewport:
        return QLatin1String("Viewport");
    case VulkanRenderGraph::ScaleSource::Absolute:
        return QLatin1String("Absolute");
    default:
        return QLatin1String("Source");
    }
}

} // namespace passbake
