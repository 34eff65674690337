#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>

namespace passbake {

// Reads a source file line by line, decoded as UTF-8 (a byte-order mark
// skipped, invalid bytes replaced), with each line's terminator removed. "\n",
// "\r\n" and a lone "\r" all end a line, so files saved with any convention read
// alike. The file is read in blocks, so a huge file is never held whole. A file
// that cannot be opened has no lines.
class SourceLineReader {
public:
    explicit SourceLineReader(const QString &path);
    SourceLineReader(const SourceLineReader &) = delete;
    SourceLineReader &operator=(const SourceLineReader &) = delete;

    // The next line; false after the last one.
    bool readLine(QString &line);

private:
    bool fillBuffer();

    QFile m_file;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
    qsizetype m_position = 0;
    bool m_skipLeadingLineFeed = false;
};

// Calls onLine for every line of the file until onLine returns false.
template <typename LineHandler>
void forEachSourceLine(const QString &path, LineHandler onLine)
{
    SourceLineReader reader(path);
    QString line;
    while (reader.readLine(line)) {
        if (!onLine(line))
            return;
    }
}

} // namespace passbake
