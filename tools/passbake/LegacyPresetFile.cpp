#include "LegacyPresetFile.h"

#include "SourceLines.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>

namespace passbake {

namespace {

// The pattern's \w is ASCII only, so no other character can start a key.
bool startsWithAsciiWordCharacter(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    return (first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z') || (first >= u'0' && first <= u'9')
        || first == u'_';
}

} // namespace

QString legacyPresetPath(const QString &shadersDir, const QString &presetName)
{
    return QDir(shadersDir).filePath(QStringLiteral("%1.glslp").arg(presetName));
}

QStringList presetDeclaredParameterList(const QString &path)
{
    static const QRegularExpression kParametersLine(QStringLiteral("^\\s*parameters\\s*=\\s*\"([^\"]*)\""));
    QStringList items;
    forEachSourceLine(path, [&](QStringView line) {
        if (!withoutLeadingBlanks(line).startsWith(u"parameters"))
            return true;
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
    forEachSourceLine(path, [&](QStringView line) {
        // Blank and "#" comment lines are most of what is not a value line.
        if (!startsWithAsciiWordCharacter(withoutLeadingBlanks(line)))
            return true;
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
