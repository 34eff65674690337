#include "SourceLines.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace passbake {

namespace {

constexpr qsizetype kBlockSize = 64 * 1024;
// Room for a cut-off character carried over and the bytes after it.
constexpr qsizetype kSmallestBlock = 16;
constexpr QStringDecoder::Flags kBlockFlags = QStringDecoder::Flag::Stateless;

// Where the bytes end once a UTF-8 sequence cut off by the end is left out,
// to be decoded with the next block. Each block is decoded on its own: Qt
// 6.4's decoder, carrying such a sequence over to the next block, drops the
// byte after it when that byte shows it invalid, and a newline there would
// join two lines.
qsizetype endOfWholeUtf8Sequences(const char *bytes, qsizetype size)
{
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if (byte < 0x80)
            return size;
        if (byte >= 0xC0) {
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return length > back ? size - back : size;
        }
    }
    return size;
}

// The same for UTF-16: a cut code unit, or a high surrogate whose low half
// may follow in the next block, waits for it.
qsizetype endOfWholeUtf16Units(QStringConverter::Encoding encoding, const char *bytes, qsizetype size)
{
    const qsizetype whole = size & ~qsizetype(1);
    if (whole == 0)
        return 0;
    const auto high = static_cast<unsigned char>(bytes[whole - (encoding == QStringConverter::Utf16LE ? 1 : 2)]);
    return (high & 0xFC) == 0xD8 ? whole - 2 : whole;
}

// What is left at the end of the file: UTF-8 decodes it, whole or not, into
// replacement characters; in UTF-16 and UTF-32, QTextStream's decoder drops a
// cut-off code unit, and a lone high surrogate is left to the line's check.
qsizetype endOfFinalCharacters(QStringConverter::Encoding encoding, qsizetype size)
{
    return size - size % codeUnitSize(encoding);
}

qsizetype endOfWholeCharacters(QStringConverter::Encoding encoding, const char *bytes, qsizetype size)
{
    switch (codeUnitSize(encoding)) {
    case 1:
        return endOfWholeUtf8Sequences(bytes, size);
    case 2:
        return endOfWholeUtf16Units(encoding, bytes, size);
    default:
        return endOfFinalCharacters(encoding, size);
    }
}

} // namespace

SourceLineReader::SourceLineReader(std::unique_ptr<SourceFileReader> file)
    : m_file(std::move(file))
{
    if (!m_file) {
        m_failed = true;
        return;
    }
    // A file known to be small needs no more room than it holds; the read
    // after it, which finds the end, reads nothing.
    const qint64 size = m_file->knownSize();
    m_block.resize(size >= 0 ? qBound<qint64>(kSmallestBlock, size, kBlockSize) : kBlockSize);
}

// As QTextStream does, from the first bytes read: a byte-order mark of
// UTF-16 or UTF-32 decides the encoding, and anything else reads as UTF-8.
void SourceLineReader::chooseEncoding(qsizetype available)
{
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(QByteArrayView(m_block.constData(), available));
    m_encoding = marked ? *marked : QStringConverter::Utf8;
    // The first block's decoder skips a leading byte-order mark.
    m_decoder = QStringDecoder(m_encoding, kBlockFlags);
    m_encodingChosen = true;
}

// The text not yet handed out moves to the front of the buffer. QString::remove
// would only advance the buffer's start, so the resize that follows would find
// no room at the end and reallocate the buffer for nearly every block.
void SourceLineReader::dropHandedOutText()
{
    const qsizetype kept = m_buffer.size() - m_position;
    m_invalidBytes.erase(m_invalidBytes.begin(),
                         std::lower_bound(m_invalidBytes.begin(), m_invalidBytes.end(), m_position));
    for (qsizetype &position : m_invalidBytes)
        position -= m_position;
    if (m_position > 0 && kept > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_position, static_cast<std::size_t>(kept) * sizeof(QChar));
    m_buffer.truncate(kept);
}

bool SourceLineReader::fillBuffer()
{
    if (!m_file)
        return false;
    const qint64 count = m_file->read(m_block.data() + m_carried, m_block.size() - m_carried);
    if (count < 0) {
        m_failed = true;
        return false;
    }
    if (count == 0 && m_carried == 0)
        return false;
    const qsizetype available = m_carried + count;
    if (!m_encodingChosen)
        chooseEncoding(available);
    const qsizetype decoded = count > 0 ? endOfWholeCharacters(m_encoding, m_block.constData(), available)
                                        : endOfFinalCharacters(m_encoding, available);
    dropHandedOutText();
    m_lineFeeds.dropFirst(m_position);
    m_carriageReturns.dropFirst(m_position);
    m_nuls.dropFirst(m_position);
    m_position = 0;
    // Decoded in place at the end of the buffer, with no temporary string between.
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + m_decoder.requiredSpace(decoded));
    const QChar *end = m_decoder.appendToBuffer(m_buffer.data() + kept, QByteArrayView(m_block.constData(), decoded));
    m_buffer.truncate(end - m_buffer.constData());
    if (m_encoding == QStringConverter::Utf8 && QStringView(m_buffer).sliced(kept).contains(QChar::ReplacementCharacter)) {
        // The first block's decoder has skipped a byte-order mark.
        const bool markSkipped = m_atStart && QByteArrayView(m_block.constData(), decoded).startsWith("\xef\xbb\xbf");
        noteInvalidBytes(kept, markSkipped ? 3 : 0, decoded);
    }
    // Only the file's first character may be a byte-order mark that is skipped.
    if (decoded > 0 && m_atStart) {
        m_decoder = QStringDecoder(m_encoding, kBlockFlags | QStringDecoder::Flag::ConvertInitialBom);
        m_atStart = false;
    }
    if (count == 0) {
        // What no character could be made of is dropped.
        m_carried = 0;
        return true;
    }
    m_carried = available - decoded;
    std::memmove(m_block.data(), m_block.constData() + decoded, static_cast<std::size_t>(m_carried));
    return true;
}

// The decoder makes one U+FFFD of every byte that starts no valid UTF-8
// sequence, and decodes every other character from its UTF-8 bytes. Walking
// the block's bytes beside the text it decoded to tells the U+FFFD written in
// the file, three bytes, from those that stand for one invalid byte.
void SourceLineReader::noteInvalidBytes(qsizetype decodedFrom, qsizetype rawFrom, qsizetype rawTo)
{
    const QStringView text(m_buffer);
    const auto *raw = reinterpret_cast<const unsigned char *>(m_block.constData());
    qsizetype r = rawFrom;
    for (qsizetype d = decodedFrom; d < text.size() && r < rawTo; ++d) {
        const char16_t unit = text[d].unicode();
        if (unit == QChar::ReplacementCharacter) {
            const bool written = r + 2 < rawTo && raw[r] == 0xef && raw[r + 1] == 0xbf && raw[r + 2] == 0xbd;
            if (!written)
                m_invalidBytes.push_back(d);
            r += written ? 3 : 1;
        } else if (QChar::isHighSurrogate(unit)) {
            r += 4;
            ++d;
        } else {
            r += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        }
    }
}

void SourceLineReader::UnitFinder::dropFirst(qsizetype removed)
{
    m_found = m_found >= removed ? m_found - removed : -1;
    m_searchedTo = qMax<qsizetype>(m_searchedTo - removed, 0);
}

qsizetype SourceLineReader::lineEnd()
{
    const QStringView text(m_buffer);
    const qsizetype lineFeed = m_lineFeeds.next(text, m_position);
    const qsizetype carriageReturn = m_carriageReturns.next(text, m_position);
    if (lineFeed < 0 || carriageReturn < 0)
        return qMax(lineFeed, carriageReturn);
    return qMin(lineFeed, carriageReturn);
}

// UTF-16 and UTF-32 decode a surrogate without its other half as it is; it
// becomes U+FFFD, as invalid UTF-8 does, since the scans' pattern matcher
// finds nothing at all in a line that holds one. A line is whole here, so a
// high surrogate at its end has no low half to come.
void SourceLineReader::replaceLoneSurrogates(qsizetype from, qsizetype to)
{
    if (codeUnitSize(m_encoding) == 1)
        return;
    QChar *text = m_buffer.data();
    for (qsizetype i = from; i < to; ++i) {
        if (text[i].isHighSurrogate() && i + 1 < to && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

QStringView SourceLineReader::handOut(qsizetype from, qsizetype to)
{
    m_lineInvalidBytes.clear();
    if (!m_invalidBytes.empty()) {
        const auto first = std::lower_bound(m_invalidBytes.cbegin(), m_invalidBytes.cend(), from);
        for (auto it = first; it != m_invalidBytes.cend() && *it < to; ++it)
            m_lineInvalidBytes.push_back(*it - from);
    }
    const QStringView line = QStringView(m_buffer).sliced(from, to - from);
    ++m_lineNumber;
    if (m_firstNul.line == 0) {
        const qsizetype nul = m_nuls.next(m_buffer, from);
        if (nul >= 0 && nul < to)
            m_firstNul = SourcePosition{m_lineNumber, byteColumn(line, m_lineInvalidBytes, nul - from)};
    }
    return line;
}

bool SourceLineReader::readLine(QStringView &line)
{
    for (;;) {
        if (m_skipLeadingLineFeed && m_position < m_buffer.size()) {
            if (m_buffer.at(m_position) == u'\n')
                ++m_position;
            m_skipLeadingLineFeed = false;
        }
        const qsizetype end = lineEnd();
        if (end >= 0) {
            replaceLoneSurrogates(m_position, end);
            line = handOut(m_position, end);
            m_position = end + 1;
            // A "\r" may be the first half of "\r\n", possibly split across blocks.
            m_skipLeadingLineFeed = m_buffer.at(end) == u'\r';
            return true;
        }
        if (!fillBuffer()) {
            if (m_position >= m_buffer.size())
                return false;
            replaceLoneSurrogates(m_position, m_buffer.size());
            line = handOut(m_position, m_buffer.size());
            m_position = m_buffer.size();
            return true;
        }
    }
}

} // namespace passbake
