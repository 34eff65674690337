// Fuzzes the component source scans. Each scan's result is checked against a
// plain character-by-character reading of the same bytes (line splitting,
// comment stripping, the two directives, the pc. token patterns), and against
// invariants that hold for any input.
#include "FuzzSupport.h"

#include "ComponentSourceScan.h"
#include "SourceLines.h"

#include <QSet>

using namespace fuzzsupport;

namespace {

// The ASCII white space of the patterns' "\s".
bool isPatternSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isWordChar(QChar c)
{
    return isAsciiWord(QString(c));
}

qsizetype skipSpace(const QString &line, qsizetype i)
{
    while (i < line.size() && isPatternSpace(line.at(i)))
        ++i;
    return i;
}

bool takeLiteral(const QString &line, qsizetype &i, QLatin1String literal)
{
    if (QStringView(line).mid(i).startsWith(literal)) {
        i += literal.size();
        return true;
    }
    return false;
}

QStringList strippedReference(const QStringList &lines)
{
    QStringList stripped;
    bool inBlock = false;
    for (const QString &line : lines) {
        qsizetype i = 0;
        if (inBlock) {
            const qsizetype close = line.indexOf(QLatin1String("*/"));
            if (close < 0)
                continue;
            i = close + 2;
            inBlock = false;
        }
        QString code;
        while (i < line.size()) {
            const QStringView pair = QStringView(line).mid(i, 2);
            if (pair == QLatin1String("//"))
                break;
            if (pair == QLatin1String("/*")) {
                const qsizetype close = i + 2 < line.size() ? line.indexOf(QLatin1String("*/"), i + 2) : -1;
                if (close < 0) {
                    inBlock = true;
                    break;
                }
                i = close + 2;
                continue;
            }
            code.append(line.at(i++));
        }
        if (!code.trimmed().isEmpty())
            stripped.append(code);
    }
    return stripped;
}

// "^\s*//!\s*KEYWORD\s+(\w+)\s*$"
bool directiveName(const QString &line, QLatin1String keyword, QString &name)
{
    qsizetype i = skipSpace(line, 0);
    if (!takeLiteral(line, i, QLatin1String("//!")))
        return false;
    i = skipSpace(line, i);
    if (!takeLiteral(line, i, keyword) || i >= line.size() || !isPatternSpace(line.at(i)))
        return false;
    i = skipSpace(line, i);
    const qsizetype start = i;
    while (i < line.size() && isWordChar(line.at(i)))
        ++i;
    if (i == start || skipSpace(line, i) != line.size())
        return false;
    name = line.mid(start, i - start);
    return true;
}

QStringList directiveReference(const QStringList &lines, QLatin1String keyword)
{
    QStringList names;
    QString name;
    for (const QString &line : lines) {
        if (directiveName(line, keyword, name) && !names.contains(name))
            names.append(name);
    }
    return names;
}

// Where "\bpc\s*\.\s*" ends when it starts at position p, or -1.
qsizetype afterPcDot(const QString &line, qsizetype p)
{
    if ((p > 0 && isWordChar(line.at(p - 1))) || !QStringView(line).mid(p).startsWith(QLatin1String("pc")))
        return -1;
    qsizetype i = skipSpace(line, p + 2);
    if (i >= line.size() || line.at(i) != u'.')
        return -1;
    return skipSpace(line, i + 1);
}

// "\bpc\s*\.\s*MEMBER\b" for any of the members.
bool readsMember(const QStringList &stripped, const QStringList &members)
{
    for (const QString &line : stripped) {
        for (qsizetype p = 0; p < line.size(); ++p) {
            const qsizetype i = afterPcDot(line, p);
            if (i < 0)
                continue;
            for (const QString &member : members) {
                const qsizetype end = i + member.size();
                if (QStringView(line).mid(i).startsWith(member) && (end == line.size() || !isWordChar(line.at(end))))
                    return true;
            }
        }
    }
    return false;
}

// Every non-overlapping "\bpc\s*\.\s*params\s*\[\s*(\d+)\s*\]", left to right.
QSet<int> slotReference(const QStringList &stripped)
{
    QSet<int> indices;
    for (const QString &line : stripped) {
        qsizetype p = 0;
        while (p < line.size()) {
            qsizetype i = afterPcDot(line, p);
            if (i < 0 || !takeLiteral(line, i, QLatin1String("params"))) {
                ++p;
                continue;
            }
            i = skipSpace(line, i);
            if (!takeLiteral(line, i, QLatin1String("["))) {
                ++p;
                continue;
            }
            i = skipSpace(line, i);
            const qsizetype start = i;
            while (i < line.size() && line.at(i) >= u'0' && line.at(i) <= u'9')
                ++i;
            const qsizetype digitsEnd = i;
            i = skipSpace(line, i);
            if (digitsEnd == start || !takeLiteral(line, i, QLatin1String("]"))) {
                ++p;
                continue;
            }
            indices.insert(QStringView(line).mid(start, digitsEnd - start).toInt());
            p = i;
        }
    }
    return indices;
}

QStringList readerLines(const QString &path)
{
    QStringList lines;
    passbake::forEachSourceLine(path, [&](const auto &line) {
        lines.append(line.toString());
        return true;
    });
    return lines;
}

void checkStripped(const QStringList &stripped, const QStringList &lines)
{
    if (stripped != strippedReference(lines))
        fail("strippedCodeLines matches the plain reading", stripped.join(u'|'));
    for (const QString &code : stripped) {
        if (code.trimmed().isEmpty())
            fail("no stripped line is blank");
        if (code.contains(QLatin1String("//")) || code.contains(QLatin1String("/*")))
            fail("no stripped line holds a comment opener", code);
        if (code.contains(u'\n') || code.contains(u'\r'))
            fail("no stripped line holds a line end", code);
    }
}

void checkDirectives(const QStringList &names, const QStringList &lines, QLatin1String keyword)
{
    if (names != directiveReference(lines, keyword))
        fail("directive names match the plain reading", names.join(u'|'));
    if (QSet<QString>(names.begin(), names.end()).size() != names.size())
        fail("directive names are listed once", names.join(u'|'));
    for (const QString &name : names) {
        if (!isAsciiWord(name))
            fail("a directive name is a run of word characters", name);
    }
}

// The input after its first byte, moved to just before the reader's 64 KiB
// block boundary (by as many bytes as the first byte says, up to 15), so that
// a "\r\n" pair or a UTF-8 sequence in it is split between two reads.
void checkAcrossBlockBoundary(const std::uint8_t *data, std::size_t size)
{
    constexpr qsizetype kBlockSize = 64 * 1024;
    if (size == 0)
        return;
    QByteArray shifted(kBlockSize - data[0] % 16, 'x');
    shifted.append(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(shifted.constData());
    const auto count = static_cast<std::size_t>(shifted.size());
    if (readerLines(writeScratchFile(bytes, count)) != referenceLines(bytes, count))
        fail("SourceLineReader splits lines across a block boundary as the plain reading does");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = writeScratchFile(data, size);
    const QStringList lines = referenceLines(data, size);
    if (readerLines(path) != lines)
        fail("SourceLineReader splits lines as the plain reading does");

    const QStringList stripped = passbake::strippedCodeLines(path);
    checkStripped(stripped, lines);
    checkDirectives(passbake::declaredAliasInputs(path), lines, QLatin1String("input"));
    checkDirectives(passbake::declaredParameterIds(path), lines, QLatin1String("param"));

    const QSet<int> indices = passbake::usedParamSlotIndices(path);
    if (indices != slotReference(stripped))
        fail("pc.params indices match the plain reading");
    for (const int slot : indices) {
        if (slot < 0)
            fail("every slot index is non-negative", QString::number(slot));
    }
    const bool frame = readsMember(stripped, {QStringLiteral("frameCount"), QStringLiteral("frameDirection")});
    if (passbake::sourceUsesFrameCount(path) != frame)
        fail("the frame-counter scan matches the plain reading");
    if (passbake::sourceReadsHdrOutputActive(path) != readsMember(stripped, {QStringLiteral("hdrOutputActive")}))
        fail("the HDR scan matches the plain reading");
    const passbake::ComponentSourceFacts facts = passbake::scanComponentSource(path);
    if (facts.aliasInputs != passbake::declaredAliasInputs(path)
        || facts.parameterIds != passbake::declaredParameterIds(path) || facts.slotIndices != indices
        || facts.usesFrameCount != frame || facts.readsHdrOutputActive != passbake::sourceReadsHdrOutputActive(path))
        fail("the one-pass scan finds what the five scans find");
    checkAcrossBlockBoundary(data, size);
    return 0;
}
