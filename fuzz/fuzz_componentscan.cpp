// Fuzzes the component source scan. Its facts, the lines the reader hands out
// and the code the comment stripper leaves are checked against a plain
// character-by-character reading of the same bytes (line splitting, comment
// stripping, the two directives, the pc. member patterns), and against
// invariants that hold for any input.
#include "FuzzSupport.h"

#include "ComponentSourceScan.h"
#include "SourceLines.h"

#include <QSet>
#include <QStringEncoder>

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
    if (!passbake::forEachSourceLine(path, [&](QStringView line) { lines.append(line.toString()); }))
        fail("the scratch file is read to its end", path);
    return lines;
}

// The code the scan reads member reads in, line by line.
QStringList strippedLines(const QString &path)
{
    QStringList stripped;
    passbake::CommentStripper stripper;
    passbake::forEachSourceLine(path, [&](QStringView line) {
        const QStringView code = stripper.code(line);
        if (!code.isEmpty())
            stripped.append(code.toString());
    });
    return stripped;
}

void checkStripped(const QStringList &stripped, const QStringList &lines)
{
    if (stripped != strippedReference(lines))
        fail("the comment stripper leaves what the plain reading leaves", stripped.join(u'|'));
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

void checkFacts(const QString &path, const QStringList &lines, const QStringList &stripped)
{
    passbake::ComponentSourceFacts facts;
    if (!passbake::scanComponentSource(path, facts))
        fail("the scan reads the scratch file to its end", path);
    checkDirectives(facts.aliasInputs, lines, QLatin1String("input"));
    checkDirectives(facts.parameterIds, lines, QLatin1String("param"));
    if (facts.slotIndices != slotReference(stripped))
        fail("pc.params indices match the plain reading");
    for (const int slot : facts.slotIndices) {
        if (slot < 0)
            fail("every slot index is non-negative", QString::number(slot));
    }
    if (facts.usesFrameCount != readsMember(stripped, {QStringLiteral("frameCount"), QStringLiteral("frameDirection")}))
        fail("the frame-counter read matches the plain reading");
    if (facts.readsHdrOutputActive != readsMember(stripped, {QStringLiteral("hdrOutputActive")}))
        fail("the HDR flag read matches the plain reading");
}

// The input after its first byte, moved to just before the reader's 64 KiB
// block boundary, so that a "\r\n" pair, a UTF-8 sequence, a code unit or a
// surrogate pair in it is split between two reads. The first byte chooses
// the encoding, given by a byte-order mark and filler in it before the input,
// and how many code units before the boundary the input starts (up to 15).
void checkAcrossBlockBoundary(const std::uint8_t *data, std::size_t size)
{
    constexpr qsizetype kBlockSize = 64 * 1024;
    constexpr QStringConverter::Encoding kEncodings[] = {QStringConverter::Utf8, QStringConverter::Utf16LE,
                                                         QStringConverter::Utf16BE, QStringConverter::Utf32LE,
                                                         QStringConverter::Utf32BE};
    if (size == 0)
        return;
    const QStringConverter::Encoding encoding = kEncodings[data[0] % 5];
    const qsizetype unit = unitSize(encoding);
    const qsizetype fillerUnits = kBlockSize / unit - 1 - (data[0] / 5) % 16;
    // UTF-8 needs no mark: the filler decides it.
    const QStringEncoder::Flags flags =
        encoding == QStringConverter::Utf8 ? QStringEncoder::Flag::Default : QStringEncoder::Flag::WriteBom;
    QStringEncoder encoder(encoding, flags);
    QByteArray shifted = encoder.encode(QString(fillerUnits, QLatin1Char('x')));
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
    const QStringList stripped = strippedLines(path);
    checkStripped(stripped, lines);
    checkFacts(path, lines, stripped);
    checkAcrossBlockBoundary(data, size);
    return 0;
}
