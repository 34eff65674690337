#include "LegacyPresetFile.h"

#include "ScanText.h"
#include "SourceLines.h"
#include "WriterText.h"

#include <QRegularExpression>

#include <algorithm>

namespace passbake {

namespace {

// True when the line is a parameters line; its items then replace items.
bool takeParameterList(QStringView line, QStringList &items)
{
    static const QRegularExpression kParametersLine(QStringLiteral("^\\s*parameters\\s*=\\s*\"([^\"]*)\""));
    // Spares the pattern all other lines.
    if (!withoutLeadingBlanks(line).startsWith(u"parameters"))
        return false;
    const QRegularExpressionMatch match = kParametersLine.match(line);
    if (!match.hasMatch())
        return false;
    items = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return true;
}

// Where the key of a "key = value" line ends and its value starts: optional
// white space, a key of ASCII word characters, optional white space, "=" and
// optional white space, white space as "\s" reads it. False on any other line.
bool splitKeyValueLine(QStringView line, QStringView &key, qsizetype &valueStart)
{
    const QStringView rest = withoutLeadingPatternSpace(line);
    qsizetype length = 0;
    while (length < rest.size() && isAsciiWordCharacter(rest[length]))
        ++length;
    if (length == 0)
        return false;
    key = rest.first(length);
    const QStringView afterKey = withoutLeadingPatternSpace(rest.sliced(length));
    if (!afterKey.startsWith(u'='))
        return false;
    const QStringView value = withoutLeadingPatternSpace(afterKey.sliced(1));
    valueStart = line.size() - value.size();
    return true;
}

// A "key = value" line's value: as written, and, when it is a finite float
// between double quotes (the first two on the line; what follows is a
// comment), its number.
struct LineValue {
    QStringView written;
    float number = 0.0f;
    bool isNumber = false;
};

LineValue valueAt(QStringView line, qsizetype valueStart)
{
    const QStringView value = line.sliced(valueStart);
    const qsizetype close = value.startsWith(u'"') ? value.indexOf(u'"', 1) : -1;
    LineValue read{close > 0 ? value.first(close + 1) : withoutTrailingPatternSpace(value)};
    if (close > 0) {
        read.number = value.sliced(1, close - 1).toFloat(&read.isNumber);
        // toFloat accepts "inf" and "nan", which the header cannot write.
        read.isNumber = read.isNumber && hasCppLiteral(read.number);
    }
    return read;
}

// The entry of the key, which is looked up as a view of the line: a key most
// lines repeat is copied only once, when it is first seen.
QHash<QString, KeyValueLines>::iterator entryOfKey(QStringView key, QHash<QString, KeyValueLines> &valueLines)
{
    const auto found = valueLines.find(QString::fromRawData(key.data(), key.size()));
    return found != valueLines.end() ? found : valueLines.insert(key.toString(), KeyValueLines());
}

// Keeps what a "key = value" line tells of its key; a finite float in double
// quotes is also the key's tuned value, the last one winning. The value is
// copied only for a line that is kept.
void addValueLine(QStringView line, const InvalidBytes &invalidBytes, int lineNumber, LegacyPresetFacts &facts)
{
    QStringView key;
    qsizetype valueStart = 0;
    if (!splitKeyValueLine(line, key, valueStart))
        return;
    const LineValue value = valueAt(line, valueStart);
    const auto entry = entryOfKey(key, facts.valueLines);
    KeyValueLines &lines = entry.value();
    const auto kept = [&] {
        return ValueLine{value.written.toString(), SourcePosition{lineNumber, byteColumn(line, invalidBytes, valueStart)},
                         value.number};
    };
    if (!value.isNumber) {
        if (lines.firstUnreadable.where.line == 0)
            lines.firstUnreadable = kept();
        return;
    }
    const bool lower = lines.lowerThanBefore.isEmpty() || value.number < lines.lowerThanBefore.constLast().number;
    const bool higher = lines.higherThanBefore.isEmpty() || value.number > lines.higherThanBefore.constLast().number;
    if (lower || higher) {
        const ValueLine read = kept();
        if (lower)
            lines.lowerThanBefore.append(read);
        if (higher)
            lines.higherThanBefore.append(read);
    }
    facts.valueOverrides.insert(entry.key(), value.number);
}

} // namespace

const ValueLine *firstValueOutside(const KeyValueLines &lines, float min, float max)
{
    const auto below = std::find_if(lines.lowerThanBefore.cbegin(), lines.lowerThanBefore.cend(),
                                    [min](const ValueLine &line) { return line.number < min; });
    const auto above = std::find_if(lines.higherThanBefore.cbegin(), lines.higherThanBefore.cend(),
                                    [max](const ValueLine &line) { return line.number > max; });
    const ValueLine *first = below == lines.lowerThanBefore.cend() ? nullptr : &*below;
    if (above != lines.higherThanBefore.cend() && (!first || above->where.line < first->where.line))
        first = &*above;
    return first;
}

bool readLegacyPresetFile(SourceFiles &files, const QString &path, LegacyPresetFacts &facts)
{
    facts = LegacyPresetFacts();
    int lineNumber = 0;
    const auto addLine = [&](QStringView line, const InvalidBytes &invalidBytes) {
        ++lineNumber;
        addValueLine(line, invalidBytes, lineNumber, facts);
        // Only the first parameters line counts.
        if (facts.parameterListLine == 0 && takeParameterList(line, facts.parameterList))
            facts.parameterListLine = lineNumber;
    };
    return forEachSourceLine(files, path, addLine, &facts.firstNul);
}

} // namespace passbake
