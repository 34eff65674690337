/*
 * Writes presets as text, one line per value, by passing a growing prefix down from preset to pass
 * to push-constant parameter. The prefix names the full position, so a line such as "preset 0 pass
 * 1 scaleX 2" can be understood on its own in a diff. The text overloads choose the notation by
 * type, and field joins prefix, name and value. The functions append to one shared output string,
 * so the order of the calls is the order of the lines.
 */
#include "PresetDump.h"

#include <QStringList>

namespace {

using Pass = VulkanRenderGraph::Pass;

// The quotes make an empty string and leading or trailing spaces visible in the dump.
QString text(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// A string literal passed to text would land here, because a pointer converts to bool before it
// converts to QString.
QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(float value)
{
    // With nine digits 0.1f prints as 0.100000001, while 0.5f stays 0.5 because the g format drops
    // trailing zeros.
    return QString::number(static_cast<double>(value), 'g', 9);
}

// Integers and enumerations are cast to qint64 by the callers: a plain int converts equally well
// to bool, float and qint64, so the call would be ambiguous.
QString text(qint64 value)
{
    return QString::number(value);
}

// The prefix has to bring its own trailing space, since nothing is put between it and the name.
// The text overloads must stay declared above this template, or the lookup for bool, float and
// qint64 does not find them.
template <typename Value>
void field(const QString &prefix, const char *name, const Value &value, QString &out)
{
    out += prefix + QLatin1String(name) + QLatin1Char(' ') + text(value) + QLatin1Char('\n');
}

QString inputsText(const Pass &pass)
{
    // Keeps the order of the inputs: indices 0 and 2 give "0 2", and a pass without inputs ends up
    // as "sampledInputs []".
    QStringList inputs;
    for (const VulkanRenderGraph::ResourceRef &input : pass.sampledInputs)
        inputs.append(QString::number(input.passIndex));
    return inputs.join(QLatin1Char(' '));
}

void appendPass(const QString &prefix, const Pass &pass, QString &out)
{
    field(prefix, "fragmentSpirvResource", pass.fragmentSpirvResource, out);
    field(prefix, "vertexSpirvResource", pass.vertexSpirvResource, out);
    field(prefix, "debugName", pass.debugName, out);
    field(prefix, "format", qint64(pass.format), out);
    field(prefix, "scaleSource", qint64(pass.scaleSource), out);
    field(prefix, "scaleX", pass.scaleX, out);
    field(prefix, "scaleY", pass.scaleY, out);
    field(prefix, "absoluteWidth", qint64(pass.absoluteWidth), out);
    field(prefix, "absoluteHeight", qint64(pass.absoluteHeight), out);
    field(prefix, "scaleInputPassIndex", qint64(pass.scaleInputPassIndex), out);
    field(prefix, "linearFilter", pass.linearFilter, out);
    field(prefix, "mipmap", pass.mipmap, out);
    field(prefix, "cacheByParameters", pass.cacheByParameters, out);
    field(prefix, "constantBlackWhenZero", pass.constantBlackWhenZero, out);
    field(prefix, "constantBlackAlpha", pass.constantBlackAlpha, out);
    field(prefix, "shareConstantBlack", pass.shareConstantBlack, out);
    field(prefix, "wrapMode", qint64(pass.wrapMode), out);
    field(prefix, "isFeedbackTarget", pass.isFeedbackTarget, out);
    field(prefix, "isFeedbackReader", pass.isFeedbackReader, out);
    field(prefix, "isFinalPass", pass.isFinalPass, out);
    // The manifest loader does not set the three aux fields, so its presets show the defaults
    // here; a source that sets them shows up in the diff.
    field(prefix, "auxPassIndex", qint64(pass.auxPassIndex), out);
    field(prefix, "auxFlag", pass.auxFlag, out);
    field(prefix, "auxValue", pass.auxValue, out);
    out += prefix + QStringLiteral("sampledInputs [") + inputsText(pass) + QStringLiteral("]\n");
    for (qsizetype n = 0; n < pass.params.size(); ++n) {
        const QString paramPrefix = prefix + QStringLiteral("param %1 ").arg(n);
        field(paramPrefix, "id", pass.params.at(n).id, out);
        field(paramPrefix, "floatOffset", qint64(pass.params.at(n).floatOffset), out);
    }
}

void appendParameter(const QString &prefix, const PresetParameter &parameter, QString &out)
{
    field(prefix, "id", parameter.id, out);
    field(prefix, "description", parameter.description, out);
    field(prefix, "initialValue", parameter.initialValue, out);
    field(prefix, "defaultValue", parameter.defaultValue, out);
    field(prefix, "min", parameter.min, out);
    field(prefix, "max", parameter.max, out);
    field(prefix, "step", parameter.step, out);
}

void appendPreset(const QString &prefix, const LoadedPreset &preset, QString &out)
{
    const VulkanRenderGraph &graph = preset.graph;
    field(prefix, "presetQrcPath", graph.presetQrcPath, out);
    field(prefix, "feedbackPassIndex", qint64(graph.feedbackPassIndex), out);
    field(prefix, "finalRealPassRespondsToHdr", graph.finalRealPassRespondsToHdr, out);
    field(prefix, "vulkanOnly", preset.vulkanOnly, out);
    field(prefix, "usesFrameCount", preset.usesFrameCount, out);
    // The count comes before the passes, so an empty graph still leaves a line and a missing pass
    // shows first as a changed number.
    field(prefix, "passCount", qint64(graph.passes.size()), out);
    for (qsizetype n = 0; n < graph.passes.size(); ++n)
        appendPass(prefix + QStringLiteral("pass %1 ").arg(n), graph.passes.at(n), out);
    field(prefix, "parameterCount", qint64(preset.parameters.size()), out);
    for (qsizetype n = 0; n < preset.parameters.size(); ++n)
        appendParameter(prefix + QStringLiteral("parameter %1 ").arg(n), preset.parameters.at(n), out);
}

} // namespace

QString presetDumpText(const QList<LoadedPreset> &presets)
{
    QString out;
    // Presets are numbered by their place in the list, so the same presets in another order give a
    // different dump.
    for (qsizetype n = 0; n < presets.size(); ++n)
        appendPreset(QStringLiteral("preset %1 ").arg(n), presets.at(n), out);
    return out;
}
