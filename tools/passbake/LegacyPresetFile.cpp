#include "LegacyPresetFile.h"

#include "SourceLines.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>

namespace passbake {

QString legacyPresetPath(const QString &shadersDir, const QString &presetName)
{
    return QDir(shadersDir).filePath(QStringLiteral("%1.glslp").arg(presetName));
}

QStringList presetDeclaredParameterList(const QString &path)
{
    static const QRegularExpression kParametersLine(QStringLiteral("^\\s*parameters\\s*=\\s*\"([^\"]*)\""));
    QStringList items;
    forEachSourceLine(path, [&](const QString &line) {
        const QRegularExpressionMatch match = kParametersLine.match(line);
        if (!match.hasMatch())
            return true;
        items = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        return false;
    });
    return items;
}

QMap<QString, float> presetValueOverrides(const QString &path)
{
    static const QRegularExpression kValueLine(QStringLiteral("^\\s*(\\w+)\\s*=\\s*\"([^\"]*)\""));
    QMap<QString, float> values;
    forEachSourceLine(path, [&](const QString &line) {
        const QRegularExpressionMatch match = kValueLine.match(line);
        if (!match.hasMatch())
            return true;
        bool converted = false;
        const float value = match.capturedView(2).toFloat(&converted);
        // toFloat accepts "inf" and "nan", which would reach the header as no
        // valid C++ literal: treat them like any other value that is no number.
        if (converted && std::isfinite(value))
            values.insert(match.captured(1), value);
        return true;
    });
    return values;
}

} // namespace passbake
