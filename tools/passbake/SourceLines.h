#pragma once

#include "Diagnostic.h"
#include "SourceFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <memory>

namespace passbake {

// The bytes of one code unit of the encoding.
inline qsizetype codeUnitSize(QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        return 2;
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        return 4;
    default:
        return 1;
    }
}

// Reads a source file line by line as a QTextStream with its default decoding
// would: UTF-8, unless the file starts with a byte-order mark of UTF-16 or
// UTF-32, which then sets the encoding; the mark itself is skipped, and
// invalid bytes are replaced. Unlike QTextStream, it also replaces a surrogate
// without its other half by U+FFFD. Each line's terminator is removed. "\n",
// "\r\n" and a lone "\r" all end a line, so files saved with any convention
// read alike. The file is read in blocks, so a huge file is never held whole:
// held whole, each file's bytes and text take three times its size in fresh
// memory, and faulting that in slows a run over large sources down
// (docs/performance.md has the figures).
class SourceLineReader {
public:
    // Reads nothing, and has failed, when file is null.
    explicit SourceLineReader(std::unique_ptr<SourceFileReader> file);
    SourceLineReader(const SourceLineReader &) = delete;
    SourceLineReader &operator=(const SourceLineReader &) = delete;

    // The next line, a view into the reader's buffer that stays valid until the
    // next call; false after the last one. Lines are never copied, so a scan
    // that settles most lines with a cheap test pays only for reading them.
    bool readLine(QStringView &line);

    // True when the file could not be opened or a read from it failed: the
    // lines handed out are then not the whole file.
    bool failed() const { return m_failed; }

    // Where, in the last line handed out, a U+FFFD stands for one invalid
    // byte of a UTF-8 file, ascending; each is one byte of the file where a
    // U+FFFD written in the file is three.
    const InvalidBytes &invalidBytesOfLine() const { return m_lineInvalidBytes; }

    // Where the first NUL of the lines handed out so far stands, its column
    // counted in the file's bytes; line 0 while there is none. A file that
    // holds one is no text, such as UTF-16 without a byte-order mark read as
    // UTF-8, and its lines mean nothing that a scan could read. It is searched
    // for in the buffer, not in each line, so a file without one costs one
    // search per block.
    const SourcePosition &firstNul() const { return m_firstNul; }

private:
    bool fillBuffer();
    void dropHandedOutText();
    void chooseEncoding(qsizetype available);
    qsizetype lineEnd();
    void replaceLoneSurrogates(qsizetype from, qsizetype to);
    void noteInvalidBytes(qsizetype decodedFrom, qsizetype rawFrom, qsizetype rawTo);
    QStringView handOut(qsizetype from, qsizetype to);

    // Where the next "\n", "\r" or NUL lies in the buffer. Each search starts
    // where the last one ended, so every stretch of text is searched once for
    // each of them, however long its line is, and a file without "\r" is
    // searched for it once per block.
    class UnitFinder {
    public:
        explicit UnitFinder(char16_t unit) : m_unit(unit) {}
        // The first position at or after from that holds the unit, or -1.
        // Called for every line, so it is inline.
        qsizetype next(QStringView text, qsizetype from)
        {
            if (m_found >= from)
                return m_found;
            // Text before m_searchedTo holds no unit, or only one already
            // passed. A file without the unit has been searched to the end of
            // its buffer after its first line, and its further lines need no
            // search at all.
            const qsizetype start = qMax(from, m_searchedTo);
            m_found = start < text.size() ? text.indexOf(QChar(m_unit), start) : -1;
            m_searchedTo = m_found >= 0 ? m_found + 1 : text.size();
            return m_found;
        }
        // The text's first removed units are gone.
        void dropFirst(qsizetype removed);

    private:
        char16_t m_unit;
        qsizetype m_found = -1;
        qsizetype m_searchedTo = 0;
    };

    std::unique_ptr<SourceFileReader> m_file;
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    QStringDecoder m_decoder;
    QByteArray m_block;
    QString m_buffer;
    qsizetype m_position = 0;
    UnitFinder m_lineFeeds{u'\n'};
    UnitFinder m_carriageReturns{u'\r'};
    UnitFinder m_nuls{u'\0'};
    int m_lineNumber = 0; // of the last line handed out
    SourcePosition m_firstNul;
    qsizetype m_carried = 0; // bytes of a cut-off character kept at the start of m_block
    bool m_encodingChosen = false;
    bool m_atStart = true; // nothing decoded yet, so a byte-order mark is skipped
    bool m_failed = false;
    bool m_skipLeadingLineFeed = false;
    InvalidBytes m_invalidBytes;     // buffer positions, ascending
    InvalidBytes m_lineInvalidBytes; // of the last line, from its start
};

// Calls onLine for every line of the file, with the line and where in it a
// U+FFFD stands for one invalid byte (see invalidBytesOfLine). Both are valid
// only during the call. False when the file could not be read to its end.
// firstNul, when given, is set to where the first NUL of the lines read
// stands (see SourceLineReader::firstNul).
template <typename LineHandler>
bool forEachSourceLine(SourceFiles &files, const QString &path, LineHandler onLine, SourcePosition *firstNul = nullptr)
{
    SourceLineReader reader(files.open(path));
    QStringView line;
    while (reader.readLine(line))
        onLine(line, reader.invalidBytesOfLine());
    if (firstNul)
        *firstNul = reader.firstNul();
    return !reader.failed();
}

} // namespace passbake
