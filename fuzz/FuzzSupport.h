#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Where a scanner target's input stands in its in-memory tree.
inline constexpr QLatin1String kInputPath("input");

// The input's bytes.
QByteArray inputBytes(const std::uint8_t *data, std::size_t size);

// A file as an independent reading gives it: the whole input decoded at once
// in the encoding its byte-order mark names (UTF-8 without one), invalid bytes
// and surrogates without their other half replaced, and its lines, split at
// "\r\n", "\r" and "\n", with no empty last line after a final line end. The
// lines are views into the text. The bytes of each line are those the file
// holds for it in UTF-8, invalid ones included, and the UTF-8 of the decoded
// line in the other encodings: what columns count.
struct ReferenceLines {
    QString text;
    QList<QStringView> lines;
    QList<QByteArray> lineBytes;
};

ReferenceLines referenceLines(const std::uint8_t *data, std::size_t size);

// True when text is one or more ASCII word characters, as "\w+" matches.
bool isAsciiWord(QStringView text);

// Prints what broke and aborts, so libFuzzer records the input.
[[noreturn]] void fail(const char *invariant, const QString &detail = QString());

} // namespace fuzzsupport
