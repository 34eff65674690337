#include "SourceLines.h"

namespace passbake {

namespace {

constexpr qint64 kBlockSize = 64 * 1024;

qsizetype lineEnd(const QString &text, qsizetype from)
{
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = from; i < size; ++i) {
        const char16_t unit = data[i].unicode();
        if (unit == u'\n' || unit == u'\r')
            return i;
    }
    return -1;
}

} // namespace

SourceLineReader::SourceLineReader(const QString &path)
    : m_file(path)
{
    m_file.open(QIODevice::ReadOnly);
}

bool SourceLineReader::fillBuffer()
{
    if (!m_file.isOpen() || m_file.atEnd())
        return false;
    m_buffer.remove(0, m_position);
    m_position = 0;
    const QByteArray block = m_file.read(kBlockSize);
    if (block.isEmpty())
        return false;
    m_buffer += m_decoder(block);
    return true;
}

bool SourceLineReader::readLine(QString &line)
{
    for (;;) {
        if (m_skipLeadingLineFeed && m_position < m_buffer.size()) {
            if (m_buffer.at(m_position) == u'\n')
                ++m_position;
            m_skipLeadingLineFeed = false;
        }
        const qsizetype end = lineEnd(m_buffer, m_position);
        if (end >= 0) {
            line = QStringView(m_buffer).mid(m_position, end - m_position).toString();
            m_position = end + 1;
            // A "\r" may be the first half of "\r\n", possibly split across blocks.
            m_skipLeadingLineFeed = m_buffer.at(end) == u'\r';
            return true;
        }
        if (!fillBuffer()) {
            if (m_position >= m_buffer.size())
                return false;
            line = QStringView(m_buffer).mid(m_position).toString();
            m_position = m_buffer.size();
            return true;
        }
    }
}

} // namespace passbake
