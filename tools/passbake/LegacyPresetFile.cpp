#include "LegacyPresetFile.h"

#include "ScanText.h"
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

// True when the line is a parameters line; its items then replace items.
bool takeParameterList(QStringView line, QStringList &items)
{
    static const QRegularExpression kParametersLine(QStringLiteral("^\\s*parameters\\s*=\\s*\"([^\"]*)\""));
    if (!withoutLeadingBlanks(line).startsWith(u"parameters"))
        return false;
    const QRegularExpressionMatch match = kParametersLine.match(line);
    if (!match.hasMatch())
        return false;
    items = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return true;
}

// False when the line's value cannot be a finite number: the key, the blanks
// and the "=" before the value hold no double quote, so the value follows the
// line's first one, and a number starts, after white space, with a digit, a
// sign or a point. Paths, names and switches are most of the values.
bool mayHoldNumber(QStringView line)
{
    const qsizetype quote = line.indexOf(u'"');
    if (quote < 0)
        return false;
    for (const QChar c : line.sliced(quote + 1)) {
        if (c.isSpace())
            continue;
        const char16_t unit = c.unicode();
        // Characters beyond ASCII are left to the conversion to judge.
        return (unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-' || unit == u'.' || unit >= 0x80;
    }
    return false;
}

// Sets the line's key to its value when the line is a value line whose value
// is a finite number.
void addValueOverride(QStringView line, QMap<QString, float> &values)
{
    static const QRegularExpression kValueLine(QStringLiteral("^\\s*(\\w+)\\s*=\\s*\"([^\"]*)\""));
    // Blank and "#" comment lines are most of what is not a value line.
    if (!startsWithAsciiWordCharacter(withoutLeadingBlanks(line)) || !mayHoldNumber(line))
        return;
    const QRegularExpressionMatch match = kValueLine.match(line);
    if (!match.hasMatch())
        return;
    bool converted = false;
    const float value = match.capturedView(2).toFloat(&converted);
    // toFloat accepts "inf" and "nan", which would reach the header as no
    // valid C++ literal: treat them like any other value that is no number.
    if (converted && std::isfinite(value))
        values.insert(match.captured(1), value);
}

} // namespace

QString legacyPresetPath(const QString &shadersDir, const QString &presetName)
{
    return QDir(shadersDir).filePath(QStringLiteral("%1.glslp").arg(presetName));
}

bool readLegacyPresetFile(SourceFiles &files, const QString &path, LegacyPresetFacts &facts)
{
    facts = LegacyPresetFacts();
    int lineNumber = 0;
    return forEachSourceLine(files, path, [&](QStringView line) {
        ++lineNumber;
        addValueOverride(line, facts.valueOverrides);
        // Only the first parameters line counts.
        if (facts.parameterListLine == 0 && takeParameterList(line, facts.parameterList))
            facts.parameterListLine = lineNumber;
    });
}

} // namespace passbake
