// Fuzzes the legacy .glslp reader against a plain reading of the same bytes
// and against invariants that hold for any input.
#include "FuzzSupport.h"
#include "SourceReference.h"

#include "LegacyPresetFile.h"
#include "MemorySourceFiles.h"

#include <QMap>

#include <cmath>

using namespace fuzzsupport;

namespace {

// "^\s*(\w+)\s*=\s*" and the rest of the line, whatever it holds.
bool keyAndRest(QStringView line, QString &key, QString &rest)
{
    qsizetype i = skipSpace(line, 0);
    const qsizetype keyStart = i;
    // Testing one character at a time with isAsciiWord() keeps the key ASCII: an accented letter
    // ends it, and the line then fails for want of '='.
    while (i < line.size() && isAsciiWord(line.sliced(i, 1)))
        ++i;
    if (i == keyStart)
        return false;
    // The key is set before '=' is looked for, so callers must not use it when the result is
    // false.
    key = line.mid(keyStart, i - keyStart).toString();
    i = skipSpace(line, i);
    if (i >= line.size() || line.at(i) != u'=')
        return false;
    // When '=' ends the line, skipSpace() returns the line's size and the rest is empty: "a =" is
    // still a key line, with nothing after it.
    rest = line.sliced(skipSpace(line, i + 1)).toString();
    return true;
}

// "^\s*(\w+)\s*=\s*"([^"]*)"": the key and the quoted value.
bool valueLine(QStringView line, QString &key, QString &value)
{
    QString rest;
    if (!keyAndRest(line, key, rest) || !rest.startsWith(u'"'))
        return false;
    // The search starts past the opening quote, and what follows the closing one is ignored: for
    // "0.5" in its quotes close is 4, and mid(1, 3) takes 0.5.
    const qsizetype close = rest.indexOf(u'"', 1);
    if (close < 0)
        return false;
    value = rest.mid(1, close - 1);
    return true;
}

// The first "parameters" line with a quoted value decides, even if its list is empty; later ones
// are ignored. Empty items fall away, so "a;;b;" gives a and b.
QStringList parameterListReference(const QList<QStringView> &lines)
{
    QString key;
    QString value;
    for (const QStringView line : lines) {
        if (valueLine(line, key, value) && key == QLatin1String("parameters"))
            return value.split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

QMap<QString, float> valuesReference(const QList<QStringView> &lines)
{
    QMap<QString, float> values;
    QString key;
    QString value;
    for (const QStringView line : lines) {
        if (!valueLine(line, key, value))
            continue;
        bool converted = false;
        const float number = value.toFloat(&converted);
        // "inf" and "nan" convert successfully, so finiteness is tested separately. A later finite
        // value replaces an earlier one, while an unreadable one leaves it standing.
        if (converted && std::isfinite(number))
            values.insert(key, number);
    }
    return values;
}

// For each key, "line" of its first value that is no finite quoted float and
// the lowest and highest values that are.
QMap<QString, QString> valueLinesReference(const QList<QStringView> &lines)
{
    QMap<QString, int> firstUnreadable;
    QMap<QString, float> lowest;
    QMap<QString, float> highest;
    QString key;
    QString rest;
    QString value;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        // The looser pattern decides which lines count, so an unquoted a = 1 is recorded as
        // unreadable for key a instead of being passed over.
        if (!keyAndRest(lines.at(k), key, rest))
            continue;
        bool converted = false;
        const float number = valueLine(lines.at(k), key, value) ? value.toFloat(&converted) : 0.0f;
        if (!converted || !std::isfinite(number)) {
            // Lines are counted from 1, which leaves 0 free to mean that the key has no unreadable
            // value.
            if (!firstUnreadable.contains(key))
                firstUnreadable.insert(key, int(k + 1));
            continue;
        }
        // A value equal to the one kept (0 and -0, say) does not replace it.
        if (!lowest.contains(key) || number < lowest.value(key))
            lowest.insert(key, number);
        if (!highest.contains(key) || number > highest.value(key))
            highest.insert(key, number);
    }
    QMap<QString, QString> described;
    for (const QString &each : firstUnreadable.keys() + lowest.keys()) {
        described.insert(each, QStringLiteral("%1 %2 %3")
                                   .arg(firstUnreadable.value(each))
                                   .arg(double(lowest.value(each)))
                                   .arg(double(highest.value(each))));
    }
    return described;
}

// Puts the reader's records into the text form of valueLinesReference() so the two maps compare
// directly. The last entry of each list stands for the extreme, and an empty list gives 0, as a
// missing key does there.
QMap<QString, QString> described(const QHash<QString, passbake::KeyValueLines> &valueLines)
{
    QMap<QString, QString> described;
    for (auto it = valueLines.cbegin(); it != valueLines.cend(); ++it) {
        const QList<passbake::ValueLine> &lows = it.value().lowerThanBefore;
        const QList<passbake::ValueLine> &highs = it.value().higherThanBefore;
        described.insert(it.key(), QStringLiteral("%1 %2 %3")
                                       .arg(it.value().firstUnreadable.where.line)
                                       .arg(lows.isEmpty() ? 0.0 : double(lows.constLast().number))
                                       .arg(highs.isEmpty() ? 0.0 : double(highs.constLast().number)));
    }
    return described;
}

// Whether each line stands after the one before it and its number lies
// beyond that one's, below it for a direction of -1 and above it for 1.
bool eachBeyondTheOnesBefore(const QList<passbake::ValueLine> &lines, float direction)
{
    // Lists of no or one entry pass. Multiplying by the direction lets one comparison serve both:
    // for -1, 3 then 2 compares -2 with -3 and passes, while an equal number is refused.
    for (qsizetype k = 1; k < lines.size(); ++k) {
        if (lines.at(k).where.line <= lines.at(k - 1).where.line
            || direction * lines.at(k).number <= direction * lines.at(k - 1).number)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    passbake::MemorySourceFiles files;
    files.addFile(kInputPath, inputBytes(data, size));
    const ReferenceLines reference = referenceLines(data, size);
    // These are views into reference.text, so reference must outlive their use.
    const QList<QStringView> &lines = reference.lines;
    passbake::LegacyPresetFacts facts;
    if (!passbake::readLegacyPresetFile(files, kInputPath, facts))
        fail("the reader reads the input to its end");
    // The recorded line is 1-based, and 0 means no list was found. Reading that line alone must
    // give the same list; value() turns a number past the end into an empty line, so a wrong place
    // is reported and not read out of bounds.
    if (facts.parameterListLine > 0
        && parameterListReference({lines.value(facts.parameterListLine - 1)}) != facts.parameterList)
        fail("the parameters list stands on the line recorded for it", QString::number(facts.parameterListLine));

    if (facts.parameterList != parameterListReference(lines))
        fail("the parameters list matches the plain reading", facts.parameterList.join(u'|'));
    for (const QString &item : facts.parameterList) {
        if (item.isEmpty() || item.contains(u';') || item.contains(u'"'))
            fail("a parameters item is non-empty and holds no ';' or '\"'", item);
    }

    if (facts.valueOverrides != valuesReference(lines))
        fail("the value overrides match the plain reading", QStringList(facts.valueOverrides.keys()).join(u'|'));
    if (described(facts.valueLines) != valueLinesReference(lines))
        fail("the value lines of each key match the plain reading", QStringList(facts.valueLines.keys()).join(u'|'));
    // The comparison above sees only the last entry of each list, so the order of the entries
    // before it is checked here.
    for (auto it = facts.valueLines.cbegin(); it != facts.valueLines.cend(); ++it) {
        if (!eachBeyondTheOnesBefore(it.value().lowerThanBefore, -1.0f)
            || !eachBeyondTheOnesBefore(it.value().higherThanBefore, 1.0f))
            fail("each low or high kept lies beyond the one before it, on a later line", it.key());
    }
    for (auto it = facts.valueOverrides.cbegin(); it != facts.valueOverrides.cend(); ++it) {
        if (!isAsciiWord(it.key()))
            fail("a key is a run of word characters", it.key());
        if (!std::isfinite(it.value()))
            fail("every value is finite", it.key());
    }
    return 0;
}
