#include "SourceLines.h"

#include <QtAlgorithms>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace passbake {

namespace {

constexpr qsizetype kBlockSize = 64 * 1024;
constexpr QStringDecoder::Flags kBlockFlags = QStringDecoder::Flag::Stateless;

// Where the bytes end once a UTF-8 sequence cut off by the end is left out,
// to be decoded with the next block. Each block is decoded on its own: Qt
// 6.4's decoder, carrying such a sequence over to the next block, drops the
// byte after it when that byte shows it invalid, and a newline there would
// join two lines.
qsizetype endOfWholeSequences(const char *bytes, qsizetype size)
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

#if defined(__SSE2__)
// One bit pair per UTF-16 unit of the eight at data, set where the unit equals
// the pattern's.
int matchBits(const char16_t *data, __m128i pattern)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(units, pattern));
}

int pairMatchBits(const char16_t *data, __m128i first, __m128i second)
{
    return matchBits(data, first) & matchBits(data + 1, second);
}

// The position of the first set bit pair, counted in units from at, or -1.
qsizetype firstMatch(qsizetype at, int bits)
{
    return bits != 0 ? at + qCountTrailingZeroBits(static_cast<quint32>(bits)) / 2 : -1;
}

// Bits of the units from skip on; the ones before were searched already.
int bitsFrom(qsizetype skip, int bits)
{
    return bits & (~0U << (2 * skip));
}
#endif

} // namespace

// Eight units are compared at once where the target has vector registers; the
// last, partial group is a group that overlaps the one before, so even a
// short line costs a single comparison or two.
qsizetype indexOfUnit(QStringView text, char16_t unit, qsizetype from)
{
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = from;
#if defined(__SSE2__)
    if (size >= 8) {
        const __m128i pattern = _mm_set1_epi16(static_cast<short>(unit));
        for (; i + 8 <= size; i += 8) {
            if (const int bits = matchBits(data + i, pattern))
                return firstMatch(i, bits);
        }
        if (i == size)
            return -1;
        const qsizetype last = size - 8;
        return firstMatch(last, bitsFrom(i - last, matchBits(data + last, pattern)));
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == unit)
            return i;
    }
    return -1;
}

qsizetype indexOfUnitPair(QStringView text, char16_t first, char16_t second, qsizetype from)
{
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = from;
#if defined(__SSE2__)
    // Group k covers the pairs starting at positions i to i + 7, whose second
    // units end at i + 8.
    if (size >= 9) {
        const __m128i firstPattern = _mm_set1_epi16(static_cast<short>(first));
        const __m128i secondPattern = _mm_set1_epi16(static_cast<short>(second));
        for (; i + 9 <= size; i += 8) {
            if (const int bits = pairMatchBits(data + i, firstPattern, secondPattern))
                return firstMatch(i, bits);
        }
        if (i >= size - 1)
            return -1;
        const qsizetype last = size - 9;
        return firstMatch(last, bitsFrom(i - last, pairMatchBits(data + last, firstPattern, secondPattern)));
    }
#endif
    for (; i + 1 < size; ++i) {
        if (data[i] == first && data[i + 1] == second)
            return i;
    }
    return -1;
}

SourceLineReader::SourceLineReader(const QString &path)
    : m_file(path)
{
    // Blocks are read straight into m_block; QFile's own buffer would only copy them once more.
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_block.resize(kBlockSize);
}

bool SourceLineReader::fillBuffer()
{
    if (!m_file.isOpen())
        return false;
    const qint64 count = m_file.read(m_block.data() + m_carried, m_block.size() - m_carried);
    if (count <= 0 && m_carried == 0)
        return false;
    // At the end of the file whatever is left is decoded, whole or not.
    const qsizetype available = m_carried + qMax<qint64>(count, 0);
    const qsizetype decoded = count > 0 ? endOfWholeSequences(m_block.constData(), available) : available;
    m_buffer.remove(0, m_position);
    m_position = 0;
    m_nextCarriageReturn = -1;
    // Decoded in place at the end of the buffer, with no temporary string between.
    const qsizetype kept = m_buffer.size();
    // A block is read only when no line end was found, so the kept text holds none.
    m_searchedTo = kept;
    m_buffer.resize(kept + m_decoder.requiredSpace(decoded));
    const QChar *end = m_decoder.appendToBuffer(m_buffer.data() + kept, QByteArrayView(m_block.constData(), decoded));
    m_buffer.truncate(end - m_buffer.constData());
    // Only the file's first character may be a byte-order mark that is skipped.
    if (decoded > 0)
        m_decoder = QStringDecoder(QStringDecoder::Utf8, kBlockFlags | QStringDecoder::Flag::ConvertInitialBom);
    m_carried = available - decoded;
    std::memmove(m_block.data(), m_block.constData() + decoded, static_cast<std::size_t>(m_carried));
    return true;
}

// Carriage returns are rare, so the next one is remembered rather than searched
// for on every line.
qsizetype SourceLineReader::lineEnd()
{
    const QStringView buffer(m_buffer);
    // Searching a line longer than a block again from its start after every
    // block would make reading it quadratic.
    const qsizetype from = qMax(m_position, m_searchedTo);
    if (m_nextCarriageReturn < m_position) {
        const qsizetype found = indexOfUnit(buffer, u'\r', from);
        m_nextCarriageReturn = found < 0 ? buffer.size() : found;
    }
    const qsizetype lineFeed = indexOfUnit(buffer, u'\n', from);
    if (lineFeed >= 0 && lineFeed < m_nextCarriageReturn)
        return lineFeed;
    return m_nextCarriageReturn < buffer.size() ? m_nextCarriageReturn : -1;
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
            line = QStringView(m_buffer).sliced(m_position, end - m_position);
            m_position = end + 1;
            // A "\r" may be the first half of "\r\n", possibly split across blocks.
            m_skipLeadingLineFeed = m_buffer.at(end) == u'\r';
            return true;
        }
        if (!fillBuffer()) {
            if (m_position >= m_buffer.size())
                return false;
            line = QStringView(m_buffer).sliced(m_position);
            m_position = m_buffer.size();
            return true;
        }
    }
}

} // namespace passbake
