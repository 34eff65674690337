#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

namespace passbake {

// Reads a source file line by line as a QTextStream with its default decoding
// would: UTF-8, unless the file starts with a byte-order mark of UTF-16 or
// UTF-32, which then sets the encoding; the mark itself is skipped and invalid
// bytes are replaced. Each line's terminator is removed. "\n", "\r\n" and a
// lone "\r" all end a line, so files saved with any convention read alike. The
// file is read in blocks, so a huge file is never held whole.
class SourceLineReader {
public:
    explicit SourceLineReader(const QString &path);
    SourceLineReader(const SourceLineReader &) = delete;
    SourceLineReader &operator=(const SourceLineReader &) = delete;

    // The next line, a view into the reader's buffer that stays valid until the
    // next call; false after the last one. Lines are never copied, so a scan
    // that settles most lines with a cheap test pays only for reading them.
    bool readLine(QStringView &line);

    // True when the file could not be opened or a read from it failed: the
    // lines handed out are then not the whole file.
    bool failed() const { return m_failed; }

private:
    bool fillBuffer();
    void chooseEncoding(qsizetype available);
    qsizetype lineEnd();

    QFile m_file;
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    QStringDecoder m_decoder;
    QByteArray m_block;
    QString m_buffer;
    qsizetype m_position = 0;
    qsizetype m_searchedTo = 0; // no line end lies between m_position and here
    qsizetype m_carried = 0;    // bytes of a cut-off character kept at the start of m_block
    bool m_encodingChosen = false;
    bool m_atStart = true; // nothing decoded yet, so a byte-order mark is skipped
    bool m_failed = false;
    bool m_skipLeadingLineFeed = false;
};

// Calls onLine for every line of the file until onLine returns false. The view
// handed to onLine is valid only during the call. False when the file could not
// be read to the end (or to where onLine stopped).
template <typename LineHandler>
bool forEachSourceLine(const QString &path, LineHandler onLine)
{
    SourceLineReader reader(path);
    QStringView line;
    while (reader.readLine(line)) {
        if (!onLine(line))
            break;
    }
    return !reader.failed();
}

// The first position at or after from that holds unit, or -1. Searches eight
// characters at a time; on lines as short as source lines this is faster than
// QStringView::indexOf, whose set-up costs more than the search itself.
qsizetype indexOfUnit(QStringView text, char16_t unit, qsizetype from = 0);

// The first position at or after from that holds one or other, or -1.
qsizetype indexOfEitherUnit(QStringView text, char16_t one, char16_t other, qsizetype from = 0);

// The first position at or after from where first is directly followed by
// second, or -1. Eight positions are tested at once, so a line full of first
// alone costs no more than one without it.
qsizetype indexOfUnitPair(QStringView text, char16_t first, char16_t second, qsizetype from = 0);

// True when text holds unit anywhere or first directly followed by second,
// found in one pass.
bool holdsUnitOrPair(QStringView text, char16_t unit, char16_t first, char16_t second);

// The line from its first character that is neither a control character nor a
// space. Every character the patterns' \s matches is one of those, so a line
// whose rest does not start as a pattern requires can be passed over without it.
inline QStringView withoutLeadingBlanks(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].unicode() <= u' ')
        ++i;
    return line.sliced(i);
}

} // namespace passbake
