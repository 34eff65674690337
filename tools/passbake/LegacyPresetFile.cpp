#include "LegacyPresetFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

namespace passbake {

QString legacyPresetPath(const QString &shadersDir, const QString &presetName)
{
    return QDir(shadersDir).filePath(QStringLiteral("%1.glslp").arg(presetName));
}

QStringList presetDeclaredParameterList(const QString &path)
{
    static const QRegularExpression kParametersLine(QStringLiteral("^\\s*parameters\\s*=\\s*\"([^\"]*)\""));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList();
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        const QRegularExpressionMatch match = kParametersLine.match(line);
        if (match.hasMatch())
            return match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return QStringList();
}

QMap<QString, float> presetValueOverrides(const QString &path)
{
    static const QRegularExpression kValueLine(QStringLiteral("^\\s*(\\w+)\\s*=\\s*\"([^\"]*)\""));
    QMap<QString, float> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        const QRegularExpressionMatch match = kValueLine.match(line);
        if (!match.hasMatch())
            continue;
        bool converted = false;
        const float value = match.capturedView(2).toFloat(&converted);
        // toFloat accepts "inf" and "nan", which would reach the header as no
        // valid C++ literal: treat them like any other value that is no number.
        if (converted && std::isfinite(value))
            values.insert(match.captured(1), value);
    }
    return values;
}

} // namespace passbake
