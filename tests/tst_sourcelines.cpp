#include "SourceLines.h"

#include "MemorySourceFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <limits>

using namespace passbake;

// Each row puts its exact bytes in a file of a tree held in memory and reads
// its lines back through the reader the scans use; only the rows of files that
// cannot be read use the disk.
class TestSourceLines : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    MemorySourceFiles m_files;

    QString addSource(const QByteArray &content)
    {
        const QString path = QStringLiteral("shaders/source.slang");
        m_files.addFile(path, content);
        return path;
    }

    static QStringList readerLines(SourceFiles &files, const QString &path, bool &readToTheEnd)
    {
        QStringList lines;
        readToTheEnd = forEachSourceLine(files, path, [&](QStringView line, const InvalidBytes &) { lines.append(line.toString()); });
        return lines;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void encodings_data();
    void encodings();
    void blockBoundary_data();
    void blockBoundary();
    void cutUnitAtTheEnd_data();
    void cutUnitAtTheEnd();
    void loneSurrogates_data();
    void loneSurrogates();
    void firstReadOnlyAMark_data();
    void firstReadOnlyAMark();
    void invalidBytes_data();
    void invalidBytes();
    void failedRead_data();
    void failedRead();
};

namespace {

// The file is read in blocks of this many bytes.
constexpr qsizetype kBlockSize = 64 * 1024;

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding, bool withByteOrderMark)
{
    QStringEncoder encoder(encoding,
                           withByteOrderMark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

struct EncodingRow {
    const char *name;
    QStringConverter::Encoding encoding;
    bool withByteOrderMark;
};

// UTF-16 and UTF-32 are read as such only after a byte-order mark.
const EncodingRow kEncodings[] = {
    {"UTF-8", QStringConverter::Utf8, false},
    {"UTF-8 with BOM", QStringConverter::Utf8, true},
    {"UTF-16 LE", QStringConverter::Utf16LE, true},
    {"UTF-16 BE", QStringConverter::Utf16BE, true},
    {"UTF-32 LE", QStringConverter::Utf32LE, true},
    {"UTF-32 BE", QStringConverter::Utf32BE, true},
};

} // namespace

// The same lines, each ended the same way, in every encoding the reader
// recognises; an empty line, a character beyond ASCII and one beyond the
// Basic Multilingual Plane among them.
void TestSourceLines::encodings_data()
{
    QTest::addColumn<QByteArray>("content");

    const QStringList lines = {
        QStringLiteral("//! param gamma"),
        QString(),
        QString::fromUtf8("float caf\xC3\xA9 = pc.params[0]; // \xF0\x9D\x84\x9E"),
        QStringLiteral("  end"),
    };
    const std::pair<const char *, QString> lineEnds[] = {
        {"LF", QStringLiteral("\n")}, {"CRLF", QStringLiteral("\r\n")}, {"CR", QStringLiteral("\r")}};
    for (const EncodingRow &row : kEncodings) {
        for (const auto &[endName, lineEnd] : lineEnds) {
            QTest::addRow("%s, %s", row.name, endName)
                << encoded(lines.join(lineEnd) + lineEnd, row.encoding, row.withByteOrderMark);
        }
    }
}

void TestSourceLines::encodings()
{
    QFETCH(QByteArray, content);
    const QStringList expected = {
        QStringLiteral("//! param gamma"),
        QString(),
        QStringLiteral("float café = pc.params[0]; // 𝄞"),
        QStringLiteral("  end"),
    };
    bool readToTheEnd = false;
    QCOMPARE(readerLines(m_files, addSource(content), readToTheEnd), expected);
    QVERIFY(readToTheEnd);
}

// A character or a "\r\n" whose bytes lie on both sides of the end of the
// first block reads as if the file were read whole. The filler is as many 'x'
// as put what follows it at the given byte offset from that end.
void TestSourceLines::blockBoundary_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    struct BoundaryRow {
        const char *name;
        QStringConverter::Encoding encoding;
        qsizetype markBytes;
        qsizetype unitBytes;
        qsizetype offset; // of the text after the filler, from the end of the block
        QString rest;
        QStringList restLines; // the lines after the filler's, the filler's own first
    };
    const QString clef = QStringLiteral("𝄞");
    const BoundaryRow rows[] = {
        {"UTF-8, a three-byte character", QStringConverter::Utf8, 0, 1, -1,
         QStringLiteral("€tail\nnext\n"), {QStringLiteral("€tail"), QStringLiteral("next")}},
        {"UTF-8, a four-byte character cut after one byte", QStringConverter::Utf8, 0, 1, -1,
         clef + QStringLiteral("tail\nnext\n"), {clef + QStringLiteral("tail"), QStringLiteral("next")}},
        {"UTF-8, a four-byte character cut after two bytes", QStringConverter::Utf8, 0, 1, -2,
         clef + QStringLiteral("tail\nnext\n"), {clef + QStringLiteral("tail"), QStringLiteral("next")}},
        {"UTF-8, a four-byte character cut after three bytes", QStringConverter::Utf8, 0, 1, -3,
         clef + QStringLiteral("tail\nnext\n"), {clef + QStringLiteral("tail"), QStringLiteral("next")}},
        {"UTF-8, CR and LF", QStringConverter::Utf8, 0, 1, -1,
         QStringLiteral("\r\nnext\n"), {QString(), QStringLiteral("next")}},
        {"UTF-16 LE, the two halves of a surrogate pair", QStringConverter::Utf16LE, 2, 2, -2,
         clef + QStringLiteral("tail\nnext"), {clef + QStringLiteral("tail"), QStringLiteral("next")}},
        {"UTF-16 BE, the two halves of a surrogate pair", QStringConverter::Utf16BE, 2, 2, -2,
         clef + QStringLiteral("tail\nnext"), {clef + QStringLiteral("tail"), QStringLiteral("next")}},
        {"UTF-16 LE, CR and LF", QStringConverter::Utf16LE, 2, 2, -2,
         QStringLiteral("\r\nnext\n"), {QString(), QStringLiteral("next")}},
        {"UTF-16 BE, CR and LF", QStringConverter::Utf16BE, 2, 2, -2,
         QStringLiteral("\r\nnext\n"), {QString(), QStringLiteral("next")}},
        {"UTF-32 LE, CR and LF", QStringConverter::Utf32LE, 4, 4, -4,
         QStringLiteral("\r\nnext\n"), {QString(), QStringLiteral("next")}},
        {"UTF-32 BE, CR and LF", QStringConverter::Utf32BE, 4, 4, -4,
         QStringLiteral("\r\nnext\n"), {QString(), QStringLiteral("next")}},
        {"UTF-32 LE, a character beyond the BMP", QStringConverter::Utf32LE, 4, 4, -4,
         clef + clef + QStringLiteral("\nnext"), {clef + clef, QStringLiteral("next")}},
        {"UTF-32 BE, a character beyond the BMP", QStringConverter::Utf32BE, 4, 4, -4,
         clef + clef + QStringLiteral("\nnext"), {clef + clef, QStringLiteral("next")}},
    };
    for (const BoundaryRow &row : rows) {
        const QString filler((kBlockSize + row.offset - row.markBytes) / row.unitBytes, QLatin1Char('x'));
        const QByteArray content = encoded(filler + row.rest, row.encoding, row.markBytes > 0);
        // What follows the filler starts where the row says.
        QCOMPARE(content.size() - encoded(row.rest, row.encoding, false).size(), kBlockSize + row.offset);
        QStringList expected = row.restLines;
        expected.first().prepend(filler);
        QTest::newRow(row.name) << content << expected;
    }
}

void TestSourceLines::blockBoundary()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    bool readToTheEnd = false;
    QCOMPARE(readerLines(m_files, addSource(content), readToTheEnd), expected);
    QVERIFY(readToTheEnd);
}

// Bytes at the end of a UTF-16 or UTF-32 file that make no whole code unit
// read as QTextStream reads them, in the first block and in a later one; only
// a lone high surrogate last reads as U+FFFD.
void TestSourceLines::cutUnitAtTheEnd_data()
{
    QTest::addColumn<QByteArray>("content");

    const QString lines = QStringLiteral("a\nb\n");
    const QString longLines = QString(kBlockSize, QLatin1Char('x')) + QStringLiteral("\nb");
    const QByteArray highSurrogateLe("\x34\xD8", 2);
    const QByteArray highSurrogateBe("\xD8\x34", 2);
    QTest::newRow("UTF-16 LE, an odd byte after the last line end")
        << encoded(lines, QStringConverter::Utf16LE, true) + 'y';
    QTest::newRow("UTF-16 BE, an odd byte after the last line end")
        << encoded(lines, QStringConverter::Utf16BE, true) + 'y';
    QTest::newRow("UTF-16 LE, an odd byte ending the last line")
        << encoded(QStringLiteral("a\nb"), QStringConverter::Utf16LE, true) + 'y';
    QTest::newRow("UTF-16 BE, an odd byte in a later block")
        << encoded(longLines, QStringConverter::Utf16BE, true) + 'y';
    QTest::newRow("UTF-16 LE, a lone high surrogate last")
        << encoded(lines, QStringConverter::Utf16LE, true) + highSurrogateLe;
    QTest::newRow("UTF-16 BE, a lone high surrogate and an odd byte")
        << encoded(lines, QStringConverter::Utf16BE, true) + highSurrogateBe + 'y';
    for (const int extra : {1, 2, 3}) {
        QTest::addRow("UTF-32 LE, %d bytes of a unit", extra)
            << encoded(lines, QStringConverter::Utf32LE, true) + QByteArray(extra, 'y');
        QTest::addRow("UTF-32 BE, %d bytes of a unit in a later block", extra)
            << encoded(longLines, QStringConverter::Utf32BE, true) + QByteArray(extra, 'y');
    }
}

void TestSourceLines::cutUnitAtTheEnd()
{
    QFETCH(QByteArray, content);
    QTextStream stream(content);
    QStringList expected;
    QString line;
    while (stream.readLineInto(&line)) {
        // A surrogate left without its other half reads as U+FFFD.
        if (!line.isEmpty() && line.back().isHighSurrogate())
            line.back() = QChar::ReplacementCharacter;
        expected.append(line);
    }
    QVERIFY(expected.size() >= 2);

    bool readToTheEnd = false;
    QCOMPARE(readerLines(m_files, addSource(content), readToTheEnd), expected);
    QVERIFY(readToTheEnd);
}

namespace {

// The code units as they stand, behind the encoding's byte-order mark: an
// encoder would not write a surrogate without its other half.
QByteArray rawUnits(const QList<char32_t> &units, QStringConverter::Encoding encoding)
{
    const bool wide = encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE;
    const bool bigEndian = encoding == QStringConverter::Utf16BE || encoding == QStringConverter::Utf32BE;
    const int unitBytes = wide ? 4 : 2;
    QByteArray bytes;
    for (const char32_t unit : QList<char32_t>{0xFEFF} + units) {
        for (int b = 0; b < unitBytes; ++b) {
            const int shift = 8 * (bigEndian ? unitBytes - 1 - b : b);
            bytes.append(char((unit >> shift) & 0xFF));
        }
    }
    return bytes;
}

} // namespace

// A surrogate without its other half reads as U+FFFD, where QTextStream keeps
// it: the scans' patterns match nothing in a line that holds one. A pair stays.
void TestSourceLines::loneSurrogates_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    const QList<char32_t> units = {'a', 0xD800, 'b', '\n', 0xDC00, 'c', 0xD834, '\n', 0xD834, 0xDD1E, '\n'};
    const QString replacement(QChar::ReplacementCharacter);
    const QStringList lines = {QStringLiteral("a") + replacement + QStringLiteral("b"),
                               replacement + QStringLiteral("c") + replacement, QStringLiteral("\U0001D11E")};
    for (const EncodingRow &row : kEncodings) {
        if (row.withByteOrderMark && row.encoding != QStringConverter::Utf8)
            QTest::newRow(row.name) << rawUnits(units, row.encoding) << lines;
    }
    // The high surrogate's bytes end the first block; the reader waits for its low half.
    const QList<char32_t> filler(kBlockSize / 2 - 2, 'x');
    QTest::newRow("UTF-16 LE, a lone high surrogate ending the first block")
        << rawUnits(filler + QList<char32_t>{0xD834, 'y', '\n'}, QStringConverter::Utf16LE)
        << QStringList{QString(filler.size(), QLatin1Char('x')) + replacement + QStringLiteral("y")};
}

void TestSourceLines::loneSurrogates()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    bool readToTheEnd = false;
    QCOMPARE(readerLines(m_files, addSource(content), readToTheEnd), expected);
    QVERIFY(readToTheEnd);
}

// A first read that brings nothing but the byte-order mark, or only a part of
// it: the mark is skipped, and only that one, so a U+FEFF that starts the next
// read is text.
void TestSourceLines::firstReadOnlyAMark_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("largestRead");
    QTest::addColumn<QStringList>("expected");

    const QString mark(QChar(0xFEFF));
    QTest::newRow("UTF-8, the file") << QByteArray("\xef\xbb\xbf") << qint64(3) << QStringList();
    QTest::newRow("UTF-8, then a line") << QByteArray("\xef\xbb\xbf" "ab\n") << qint64(3) << QStringList{QStringLiteral("ab")};
    QTest::newRow("UTF-8, then a U+FEFF")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx\n") << qint64(3) << QStringList{mark + QStringLiteral("x")};
    QTest::newRow("UTF-8, the mark cut by the first read")
        << QByteArray("\xef\xbb\xbf" "ab\n") << qint64(2) << QStringList{QStringLiteral("ab")};
    QTest::newRow("UTF-16 LE, then a U+FEFF")
        << QByteArray("\xff\xfe\xff\xfex\0\n\0", 8) << qint64(2) << QStringList{mark + QStringLiteral("x")};
    QTest::newRow("UTF-16 BE, then a line")
        << QByteArray("\xfe\xff\0a\0b", 6) << qint64(2) << QStringList{QStringLiteral("ab")};
}

void TestSourceLines::firstReadOnlyAMark()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, largestRead);
    QFETCH(QStringList, expected);
    MemorySourceFiles files(largestRead);
    files.addFile(QStringLiteral("f"), content);
    QStringList lines;
    QVERIFY(forEachSourceLine(files, QStringLiteral("f"), [&](QStringView line, const InvalidBytes &) { lines.append(line.toString()); }));
    QCOMPARE(lines, expected);
}

// Where a U+FFFD stands for one invalid UTF-8 byte, line by line: a U+FFFD
// written in the file is no such place, and a file in UTF-16 has none.
void TestSourceLines::invalidBytes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("largestRead");
    QTest::addColumn<QStringList>("places"); // per line, the positions joined with ","

    const qint64 whole = std::numeric_limits<qint64>::max();
    QTest::newRow("none") << QByteArray("a\nb\n") << whole << QStringList{QString(), QString()};
    QTest::newRow("invalid bytes and a written U+FFFD")
        << QByteArray("a\xff\xef\xbf\xbd\xe2\x82(\n\xc3\nok\n") << whole
        << QStringList{QStringLiteral("1,3,4"), QStringLiteral("0"), QString()};
    QTest::newRow("after a byte-order mark and a four-byte character")
        << QByteArray("\xef\xbb\xbf\xf0\x9f\x98\x80\x80x\r\n\x80") << whole
        << QStringList{QStringLiteral("2"), QStringLiteral("0")};
    QTest::newRow("reads of three bytes, sequences cut at every place")
        << QByteArray("ab\xe2\x82\xac\xe2\x82x\xf0\x9f\x98\x80\xff\n\xed\xa0\x80") << qint64(3)
        << QStringList{QStringLiteral("3,4,8"), QStringLiteral("0,1,2")};
    QTest::newRow("a line longer than a block")
        << QByteArray(70000, 'a') + "\xff\n\xff" << whole << QStringList{QStringLiteral("70000"), QStringLiteral("0")};
    QTest::newRow("UTF-16 has none") << QByteArray("\xff\xfe\xfd\xff\n\x00", 6) << whole << QStringList{QString()};
}

void TestSourceLines::invalidBytes()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, largestRead);
    QFETCH(QStringList, places);
    MemorySourceFiles files(largestRead);
    files.addFile(QStringLiteral("f"), content);
    QStringList found;
    QVERIFY(forEachSourceLine(files, QStringLiteral("f"), [&](QStringView, const InvalidBytes &invalidBytes) {
        QStringList positions;
        for (const qsizetype position : invalidBytes)
            positions.append(QString::number(position));
        found.append(positions.join(QLatin1Char(',')));
    }));
    QCOMPARE(found, places);
}

void TestSourceLines::failedRead_data()
{
    testsupport::addUnreadablePathRows();
}

void TestSourceLines::failedRead()
{
    QFETCH(QString, kind);
    QFETCH(bool, readToTheEnd);
    const QString path = testsupport::unreadablePath(m_dir.path(), kind);
    QVERIFY(!path.isEmpty());

    SourceLineReader reader(testsupport::disk().open(path));
    QStringView line;
    QVERIFY(!reader.readLine(line));
    QCOMPARE(reader.failed(), !readToTheEnd);
    bool read = !readToTheEnd;
    QCOMPARE(readerLines(testsupport::disk(), path, read), QStringList());
    QCOMPARE(read, readToTheEnd);
}

QTEST_APPLESS_MAIN(TestSourceLines)

#include "tst_sourcelines.moc"
