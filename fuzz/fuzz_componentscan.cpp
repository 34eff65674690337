// Fuzzes the component source scan. Its facts, the lines the reader hands out
// and the code the comment stripper leaves are checked against a plain
// character-by-character reading of the same bytes (line splitting, comment
// stripping, the two directives, the pc. member patterns), and against
// invariants that hold for any input.
#include "FuzzSupport.h"
#include "SourceReference.h"

#include "ComponentSourceScan.h"
#include "MemorySourceFiles.h"
#include "SourceLines.h"

#include <QSet>

#include <limits>

using namespace fuzzsupport;

namespace {

// Reads the input once and checks, line by line as the reader hands them out,
// that its lines are the plain reading's and that the comment stripper leaves
// of them what the plain reading leaves; the views are compared where they
// stand, without copying them. The scanner gathers its facts from the same
// lines.
void scanCheckingLinesAndCode(passbake::SourceFiles &files, const QList<QStringView> &lines,
                              const QList<QStringView> &stripped, qint64 largestRead,
                              passbake::ComponentSourceFacts &facts)
{
    qsizetype lineCount = 0;
    qsizetype codeCount = 0;
    passbake::CommentStripper stripper;
    passbake::ComponentSourceScanner scanner(facts);
    const bool read = passbake::forEachSourceLine(files, kInputPath, [&](QStringView line, const passbake::InvalidBytes &invalidBytes) {
        if (lineCount >= lines.size() || line != lines.at(lineCount))
            fail("SourceLineReader splits lines as the plain reading does", QString::number(largestRead));
        ++lineCount;
        scanner.addLine(line, invalidBytes);
        const QStringView code = stripper.code(line);
        if (code.isEmpty())
            return;
        if (codeCount >= stripped.size() || code != stripped.at(codeCount))
            fail("the comment stripper leaves what the plain reading leaves", code.toString());
        ++codeCount;
    }, &facts.firstNul);
    if (!read)
        fail("the input is read to its end");
    if (lineCount != lines.size() || codeCount != stripped.size())
        fail("the reader and the stripper leave out nothing the plain reading has");
}

// What the stripped code, the plain reading's and so the stripper's, never holds.
void checkStrippedInvariants(const QList<QStringView> &stripped)
{
    for (const QStringView code : stripped) {
        if (code.trimmed().isEmpty())
            fail("no stripped line is blank");
        if (code.contains(QLatin1String("//")) || code.contains(QLatin1String("/*")))
            fail("no stripped line holds a comment opener", code.toString());
        if (code.contains(u'\n') || code.contains(u'\r'))
            fail("no stripped line holds a line end", code.toString());
    }
}

void checkDirectives(const QStringList &names, const QList<QStringView> &lines, QLatin1String keyword)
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

// What stands in the line's bytes from the place on; empty for no place.
QByteArray bytesFrom(const passbake::SourcePosition &at, const QList<QByteArray> &lineBytes)
{
    return at.line < 1 || at.column < 1 ? QByteArray() : lineBytes.value(at.line - 1).mid(at.column - 1);
}

// True when the bytes start with the letters of the word, with nothing but
// whole block comments between them: the comment stripper joins the two sides
// of a comment it leaves out, so "p/**/c.params[0]" reads pc.params[0],
// placed at its "p".
bool startsWithCodeWord(const QByteArray &bytes, const char *word)
{
    qsizetype i = 0;
    for (const char *letter = word; *letter != '\0'; ++letter) {
        while (letter != word && bytes.mid(i).startsWith("/*")) {
            const qsizetype close = bytes.indexOf("*/", i + 2);
            if (close < 0)
                return false;
            i = close + 2;
        }
        if (i >= bytes.size() || bytes.at(i) != *letter)
            return false;
        ++i;
    }
    return true;
}

// The first line that starts as a directive but is none, of either keyword.
void checkMalformedDirective(const passbake::MalformedDirective &malformed, const QList<QStringView> &lines,
                             const QList<QByteArray> &lineBytes)
{
    const int input = malformedDirectiveReference(lines, QLatin1String("input"));
    const int param = malformedDirectiveReference(lines, QLatin1String("param"));
    const int first = input == 0 ? param : param == 0 ? input : qMin(input, param);
    if (malformed.where.line != first)
        fail("the first malformed directive matches the plain reading", QString::number(malformed.where.line));
    if (first != 0 && malformed.keyword != QLatin1String(first == input ? "input" : "param"))
        fail("a malformed directive's keyword is the one its line starts with", malformed.keyword);
    if (first != 0 && !bytesFrom(malformed.where, lineBytes).startsWith("//!"))
        fail("a malformed directive's //! stands where its place says");
}

void checkFirstNul(const passbake::SourcePosition &firstNul, const QList<QStringView> &lines,
                   const QList<QByteArray> &lineBytes)
{
    int line = 0;
    for (qsizetype k = 0; k < lines.size() && line == 0; ++k) {
        if (lines.at(k).contains(QChar(0)))
            line = int(k + 1);
    }
    if (firstNul.line != line)
        fail("the first line holding a NUL matches the plain reading", QString::number(firstNul.line));
    if (line != 0 && !bytesFrom(firstNul, lineBytes).startsWith('\0'))
        fail("the first NUL stands where its place says");
}

// The name stands in the line at the recorded place, columns counted in the
// line's bytes.
void checkPlaces(const QStringList &names, const QList<passbake::DirectivePlace> &places, const QList<QByteArray> &lineBytes)
{
    if (places.size() != names.size())
        fail("every directive name has its place");
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (!bytesFrom(places.at(k).name, lineBytes).startsWith(names.at(k).toUtf8()))
            fail("a directive name stands where its place says", names.at(k));
        if (!bytesFrom(places.at(k).directive, lineBytes).startsWith("//!"))
            fail("a directive's //! stands where its place says", names.at(k));
    }
}

void checkFacts(const passbake::ComponentSourceFacts &facts, const ReferenceLines &reference,
                const QList<QStringView> &stripped)
{
    const QList<QStringView> &lines = reference.lines;
    const QList<QByteArray> &lineBytes = reference.lineBytes;
    if (lineBytes.size() != lines.size())
        fail("the plain reading has the bytes of every line");
    checkPlaces(facts.aliasInputs, facts.aliasInputPlaces, lineBytes);
    checkPlaces(facts.parameterIds, facts.parameterIdPlaces, lineBytes);
    for (auto read = facts.firstSlotReads.cbegin(); read != facts.firstSlotReads.cend(); ++read) {
        if (!startsWithCodeWord(bytesFrom(read.value(), lineBytes), "pc"))
            fail("a slot read starts with pc where its place says", QString::number(read.key()));
    }
    if (!facts.unfitSlotLiteral.isEmpty() && !startsWithCodeWord(bytesFrom(facts.unfitSlotRead, lineBytes), "pc"))
        fail("a slot read whose index fits no int starts with pc where its place says");
    checkMalformedDirective(facts.malformedDirective, lines, lineBytes);
    checkFirstNul(facts.firstNul, lines, lineBytes);
    checkDirectives(facts.aliasInputs, lines, QLatin1String("input"));
    checkDirectives(facts.parameterIds, lines, QLatin1String("param"));
    const SlotReads slotReads = slotReference(stripped);
    const QList<int> indices = facts.firstSlotReads.keys();
    if (QSet<int>(indices.cbegin(), indices.cend()) != slotReads.indices)
        fail("pc.params indices match the plain reading");
    if (facts.unfitSlotLiteral != slotReads.firstUnfit)
        fail("the first pc.params index that fits no int matches the plain reading", facts.unfitSlotLiteral);
    if (!indices.isEmpty() && indices.first() < 0)
        fail("every slot index is non-negative", QString::number(indices.first()));
    if (facts.usesFrameCount != readsMember(stripped, {QStringLiteral("frameCount"), QStringLiteral("frameDirection")}))
        fail("the frame-counter read matches the plain reading");
    if (facts.readsHdrOutputActive != readsMember(stripped, {QStringLiteral("hdrOutputActive")}))
        fail("the HDR flag read matches the plain reading");
}

// How the reader gets the bytes: most inputs serve them a few at a time, so
// that the reader's blocks end at every kind of place (inside a "\r\n" pair,
// a UTF-8 sequence, a code unit or a surrogate pair), and the rest in one
// read, as the disk serves a small file. The input's last byte chooses; a read
// takes at least the four bytes a byte-order mark needs.
qint64 largestReadFor(const QByteArray &bytes)
{
    const int choice = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.back());
    return choice % 5 == 0 ? std::numeric_limits<qint64>::max() : 4 + choice % 61;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const qint64 largestRead = largestReadFor(bytes);
    passbake::MemorySourceFiles files(largestRead);
    files.addFile(kInputPath, bytes);
    const ReferenceLines reference = referenceLines(data, size);
    const QList<QStringView> &lines = reference.lines;
    const StrippedCode strippedCode = strippedReference(lines);
    const QList<QStringView> &stripped = strippedCode.lines;
    passbake::ComponentSourceFacts facts;
    scanCheckingLinesAndCode(files, lines, stripped, largestRead, facts);
    checkStrippedInvariants(stripped);
    checkFacts(facts, reference, stripped);
    return 0;
}
