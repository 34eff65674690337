// Fuzzes the component source scan. Its facts, the lines the reader hands out
// and the code the comment stripper leaves are checked against a plain
// character-by-character reading of the same bytes (line splitting, comment
// stripping, the two directives, the pc. member patterns), and against
// invariants that hold for any input.
#include "FuzzSupport.h"
#include "SourceReference.h"

#include "ComponentSourceScan.h"
#include "SourceLines.h"

#include <QSet>

using namespace fuzzsupport;

namespace {

// The lines the reader hands out, and the code the comment stripper leaves of
// them, from one read.
QStringList readerLines(passbake::SourceFiles &files, QStringList *stripped = nullptr)
{
    QStringList lines;
    passbake::CommentStripper stripper;
    const bool read = passbake::forEachSourceLine(files, kInputPath, [&](QStringView line) {
        lines.append(line.toString());
        const QStringView code = stripped ? stripper.code(line) : QStringView();
        if (!code.isEmpty())
            stripped->append(code.toString());
    });
    if (!read)
        fail("the input is read to its end");
    return lines;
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

// The name stands in the line at the recorded place, columns counted in UTF-8 bytes.
void checkPlaces(const QStringList &names, const QList<passbake::DirectivePlace> &places, const QStringList &lines)
{
    if (places.size() != names.size())
        fail("every directive name has its place");
    for (qsizetype k = 0; k < names.size(); ++k) {
        const passbake::SourcePosition at = places.at(k).name;
        const QByteArray line = lines.value(at.line - 1).toUtf8();
        if (at.column < 1 || !line.mid(at.column - 1).startsWith(names.at(k).toUtf8()))
            fail("a directive name stands where its place says", names.at(k));
    }
}

void checkFacts(passbake::SourceFiles &files, const QStringList &lines, const QStringList &stripped)
{
    passbake::ComponentSourceFacts facts;
    if (!passbake::scanComponentSource(files, kInputPath, facts))
        fail("the scan reads the input to its end");
    checkPlaces(facts.aliasInputs, facts.aliasInputPlaces, lines);
    checkPlaces(facts.parameterIds, facts.parameterIdPlaces, lines);
    for (auto read = facts.firstSlotReads.cbegin(); read != facts.firstSlotReads.cend(); ++read) {
        const QByteArray line = lines.value(read.value().line - 1).toUtf8();
        if (!facts.slotIndices.contains(read.key()) || !line.mid(read.value().column - 1).startsWith("pc"))
            fail("a slot read starts with pc where its place says", QString::number(read.key()));
    }
    if (facts.firstSlotReads.size() != facts.slotIndices.size())
        fail("every slot index has the place of its first read");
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

// The same bytes served a few at a time, so that the reader's blocks end at
// every kind of place: inside a "\r\n" pair, a UTF-8 sequence, a code unit or
// a surrogate pair. The input's last byte chooses how few (at least the four
// bytes a byte-order mark needs in the first read).
void checkAcrossReadBoundaries(const QByteArray &bytes, const QStringList &lines)
{
    const qint64 largestRead = 4 + (bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.back()) % 61);
    passbake::MemorySourceFiles files(largestRead);
    files.addFile(kInputPath, bytes);
    if (readerLines(files) != lines)
        fail("SourceLineReader splits lines across its read boundaries as the plain reading does",
             QString::number(largestRead));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    passbake::MemorySourceFiles files;
    files.addFile(kInputPath, bytes);
    const QStringList lines = referenceLines(data, size);
    QStringList stripped;
    if (readerLines(files, &stripped) != lines)
        fail("SourceLineReader splits lines as the plain reading does");
    checkStripped(stripped, lines);
    checkFacts(files, lines, stripped);
    checkAcrossReadBoundaries(bytes, lines);
    return 0;
}
