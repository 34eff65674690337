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

private:
    bool fillBuffer();
    void dropHandedOutText();
    void chooseEncoding(qsizetype available);
    qsizetype lineEnd();
    void replaceLoneSurrogates(qsizetype from, qsizetype to);
    void noteInvalidBytes(qsizetype decodedFrom, qsizetype rawFrom, qsizetype rawTo);
    QStringView handOut(qsizetype from, qsizetype to);

    // Where the next "\n", or the next "\r", lies in the buffer. Each search
    // starts where the last one ended, so every stretch of text is searched
    // once for each of the two, however long its line is, and a file without
    // "\r" is searched for it once per block.
    class UnitFinder {
    public:
        explicit UnitFinder(char16_t unit) : m_unit(unit) {}
        // The first position at or after from that holds the unit, or -1.
        qsizetype next(QStringView text, qsizetype from);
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
template <typename LineHandler>
bool forEachSourceLine(SourceFiles &files, const QString &path, LineHandler onLine)
{
    SourceLineReader reader(files.open(path));
    QStringView line;
    while (reader.readLine(line))
        onLine(line, reader.invalidBytesOfLine());
    return !reader.failed();
}

} // namespace passbake
