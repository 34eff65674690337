#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Where a scanner target's input stands in its in-memory tree.
inline constexpr QLatin1String kInputPath("input");

// The input's bytes.
QByteArray inputBytes(const std::uint8_t *data, std::size_t size);

// The bytes of one code unit of the encoding.
qsizetype unitSize(QStringConverter::Encoding encoding);

// The file's lines as an independent reading gives them: the whole input
// decoded at once in the encoding its byte-order mark names (UTF-8 without
// one), invalid bytes replaced, split at "\r\n", "\r" and "\n", with no
// empty last line after a final line end.
QStringList referenceLines(const std::uint8_t *data, std::size_t size);

// True when text is one or more ASCII word characters, as "\w+" matches.
bool isAsciiWord(const QString &text);

// Prints what broke and aborts, so libFuzzer records the input.
[[noreturn]] void fail(const char *invariant, const QString &detail = QString());

} // namespace fuzzsupport
