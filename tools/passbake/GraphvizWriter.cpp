/*
 * Turns one emitted preset into Graphviz DOT text by joining string fragments. presetGraphDot
 * writes the graph header and the source node, then walks the passes in index order, adding each
 * pass's node and then the edges that enter it. The helpers return finished fragments and share no
 * state, but node and edge statements must agree on the names that nodeId builds.
 */
#include "GraphvizWriter.h"

#include "WriterText.h"

#include <QStringList>

namespace passbake {

namespace {

using Pass = VulkanRenderGraph::Pass;

constexpr QChar kTimes(0x00D7);

// DOT strings take the same escapes as C strings: a backslash before each
// double quote and backslash. The label's own line breaks are added after
// escaping, so a name cannot turn into one.
QString dotQuoted(const QString &text)
{
    return QLatin1Char('"') + cEscape(text) + QLatin1Char('"');
}

// Lines joined with Graphviz's centred line break.
QString dotLabel(const QStringList &lines)
{
    QStringList escaped;
    for (const QString &line : lines)
        escaped.append(cEscape(line));
    return QLatin1Char('"') + escaped.join(QStringLiteral("\\n")) + QLatin1Char('"');
}

QString scaleFactor(float value)
{
    // Six digits also hide the float's widening to double: 0.1f prints as 0.1, and 1.0f as 1. From
    // 1000000 up the result takes exponent form, 1e+06.
    return QString::number(static_cast<double>(value), 'g', 6);
}

// Built from the index and not from debugName, so two passes with the same name stay separate
// nodes and the id needs no quoting.
QString nodeId(int passIndex)
{
    return QStringLiteral("pass") + QString::number(passIndex);
}

QString sizeRuleText(const Pass &pass)
{
    const QString rule = scaleSourceName(pass.scaleSource) + QLatin1Char(' ');
    if (pass.scaleSource == VulkanRenderGraph::ScaleSource::Absolute)
        return rule + QString::number(pass.absoluteWidth) + kTimes + QString::number(pass.absoluteHeight);
    const QString scaled = rule + scaleFactor(pass.scaleX) + kTimes + scaleFactor(pass.scaleY);
    // Only a Source size has a reference extent; the other rules ignore it.
    if (pass.scaleSource == VulkanRenderGraph::ScaleSource::Viewport || pass.scaleInputPassIndex < 0)
        return scaled;
    return scaled + QStringLiteral(" of pass ") + QString::number(pass.scaleInputPassIndex);
}

QString passNode(const VulkanRenderGraph &graph, int passIndex)
{
    const Pass &pass = graph.passes.at(passIndex);
    QStringList lines = {QString::number(passIndex) + QStringLiteral(": ") + pass.debugName,
                         QString(formatName(pass.format)), sizeRuleText(pass)};
    for (const VulkanRenderGraph::PushConstantParam &param : pass.params)
        lines.append(QStringLiteral("slot ") + QString::number(param.floatOffset) + QStringLiteral(": ") + param.id);
    // Each attribute starts with a comma because it follows the label. The two tests below are
    // independent, so a pass that is both feedback and final gets both lines and both styles.
    QString attributes;
    if (passIndex == graph.feedbackPassIndex) {
        lines.append(QStringLiteral("feedback pass"));
        attributes += QStringLiteral(", style=filled, fillcolor=lightgrey");
    }
    if (pass.isFinalPass) {
        lines.append(QStringLiteral("final pass"));
        attributes += QStringLiteral(", peripheries=2");
    }
    return QStringLiteral("  ") + nodeId(passIndex) + QStringLiteral(" [label=") + dotLabel(lines) + attributes
        + QStringLiteral("];\n");
}

// Feedback is the pass's own previous output, drawn as a dashed loop.
QString inputEdge(int passIndex, int binding, int input)
{
    const QString target = nodeId(passIndex);
    using ResourceRef = VulkanRenderGraph::ResourceRef;
    // An input is a pass index or one of the ResourceRef markers. The markers must be sorted out
    // before nodeId, or Graphviz would draw an extra node for an id that no pass declares. Input 0
    // at binding 1 of pass 2 gives pass0 -> pass2 with label 1.
    const bool feedback = input == ResourceRef::FeedbackImage;
    const QString from =
        input == ResourceRef::SourceImage ? QStringLiteral("source") : feedback ? target : nodeId(input);
    const QString style = feedback ? QStringLiteral(", style=dashed") : QString();
    return QStringLiteral("  ") + from + QStringLiteral(" -> ") + target + QStringLiteral(" [label=\"")
        + QString::number(binding) + QLatin1Char('"') + style + QStringLiteral("];\n");
}

} // namespace

QString presetGraphDot(const EmittedPreset &preset)
{
    const VulkanRenderGraph &graph = preset.graph;
    QString out = QStringLiteral("digraph ") + dotQuoted(preset.name) + QStringLiteral(" {\n");
    out += QStringLiteral("  label=") + dotQuoted(preset.name) + QStringLiteral(";\n");
    out += QStringLiteral("  labelloc=t;\n");
    out += QStringLiteral("  node [shape=box];\n");
    out += QStringLiteral("  source [label=\"source image\", shape=ellipse];\n");
    for (int i = 0; i < graph.passes.size(); ++i) {
        out += passNode(graph, i);
        const QList<VulkanRenderGraph::ResourceRef> &inputs = graph.passes.at(i).sampledInputs;
        // The binding is the position in sampledInputs. An image sampled twice gets two parallel
        // edges, which a plain digraph keeps.
        for (int binding = 0; binding < inputs.size(); ++binding)
            out += inputEdge(i, binding, inputs.at(binding).passIndex);
    }
    return out + QStringLiteral("}\n");
}

} // namespace passbake
