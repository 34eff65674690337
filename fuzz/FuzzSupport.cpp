#include "FuzzSupport.h"

#include "SourceLines.h"

#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

QByteArray inputBytes(const std::uint8_t *data, std::size_t size)
{
    // This constructor copies, so the result does not depend on the fuzzer's buffer staying alive.
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

ReferenceLines referenceLines(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    // QTextStream's choice: a byte-order mark of UTF-16 or UTF-32 sets the
    // encoding, and anything else is UTF-8.
    const QStringConverter::Encoding encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    // Stateless, so that a UTF-8 sequence cut off by the end of the input is
    // replaced too; a cut UTF-16 or UTF-32 unit is dropped, as QTextStream does.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    ReferenceLines reference;
    reference.text = decoder(bytes.first(bytes.size() - bytes.size() % passbake::codeUnitSize(encoding)));
    for (qsizetype i = 0; i < reference.text.size(); ++i) {
        const bool paired = reference.text.at(i).isHighSurrogate() && i + 1 < reference.text.size()
            && reference.text.at(i + 1).isLowSurrogate();
        if (paired)
            ++i;
        else if (reference.text.at(i).isSurrogate())
            reference.text[i] = QChar::ReplacementCharacter;
    }
    const QStringView text(reference.text);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit != u'\r' && unit != u'\n')
            continue;
        reference.lines.append(text.sliced(lineStart, i - lineStart));
        if (unit == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < text.size())
        reference.lines.append(text.sliced(lineStart));
    if (encoding != QStringConverter::Utf8) {
        for (const QStringView line : reference.lines)
            reference.lineBytes.append(line.toUtf8());
        return reference;
    }
    // "\r" and "\n" are bytes of their own in UTF-8, valid or not around them.
    const QByteArrayView raw = bytes.startsWith("\xef\xbb\xbf") ? bytes.sliced(3) : bytes;
    qsizetype rawStart = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != '\r' && raw.at(i) != '\n')
            continue;
        reference.lineBytes.append(raw.sliced(rawStart, i - rawStart).toByteArray());
        if (raw.at(i) == '\r' && i + 1 < raw.size() && raw.at(i + 1) == '\n')
            ++i;
        rawStart = i + 1;
    }
    if (rawStart < raw.size())
        reference.lineBytes.append(raw.sliced(rawStart).toByteArray());
    return reference;
}

bool isAsciiWord(QStringView text)
{
    if (text.isEmpty())
        return false;
    // Compares plain ranges, since QChar's own letter test would also accept letters outside
    // ASCII.
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    }
    return true;
}

void fail(const char *invariant, const QString &detail)
{
    std::fprintf(stderr, "invariant broken: %s: %s\n", invariant, qPrintable(detail));
    std::abort();
}

} // namespace fuzzsupport
