#include "Diagnostic.h"

#include <algorithm>

namespace passbake {

namespace {

QString location(const QString &file, SourcePosition where)
{
    if (file.isEmpty())
        return QStringLiteral("passbake");
    if (where.line <= 0)
        return file;
    // Joined rather than formatted: a path may hold "%1" or "%2" itself.
    return file + QLatin1Char(':') + QString::number(where.line) + QLatin1Char(':') + QString::number(where.column);
}

// A control character, or the backslash that starts the escape written for one.
bool isEscaped(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7f && unit < 0xa0) || unit == u'\\';
}

QString escapedCharacter(char16_t unit)
{
    switch (unit) {
    case u'\\':
        return QStringLiteral("\\\\");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\t':
        return QStringLiteral("\\t");
    case u'\r':
        return QStringLiteral("\\r");
    default:
        return QStringLiteral("\\x%1").arg(unsigned(unit), 2, 16, QLatin1Char('0'));
    }
}

// The text with each control character written as an escape ("\n", "\t",
// "\r", "\xNN" with the code point in hex), so that a message naming a path
// that holds one is still one line; a backslash is written "\\", so that no
// two characters of a path read as one of those escapes.
QString withEscapes(const QString &text)
{
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return isEscaped(c.unicode()); });
    if (first == text.cend())
        return text;
    QString escaped = text.first(first - text.cbegin());
    for (auto it = first; it != text.cend(); ++it) {
        if (isEscaped(it->unicode()))
            escaped += escapedCharacter(it->unicode());
        else
            escaped += *it;
    }
    return escaped;
}

} // namespace

Diagnostic diagnostic(const QString &text, const QString &file, SourcePosition where)
{
    return Diagnostic{text, file, where, {}, {}};
}

QString plainForm(const Diagnostic &diagnostic)
{
    return withEscapes(QStringLiteral("passbake: ") + diagnostic.text);
}

QString warningForm(const QString &text)
{
    return withEscapes(QStringLiteral("passbake: warning: ") + text);
}

QStringList compilerForm(const Diagnostic &diagnostic)
{
    const QString place = location(diagnostic.file, diagnostic.where);
    QStringList lines{withEscapes(place + QStringLiteral(": error: ") + diagnostic.text)};
    for (const QString &note : diagnostic.notes)
        lines.append(withEscapes(place + QStringLiteral(": note: ") + note));
    for (const PlacedNote &note : diagnostic.placedNotes)
        lines.append(withEscapes(location(note.file, note.where) + QStringLiteral(": note: ")
                                                  + note.text));
    return lines;
}

namespace {

// What toUtf8 makes of text, counted without building it: a surrogate pair
// takes four bytes, and a lone surrogate becomes one '?'.
qsizetype utf8Size(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.unicode() < 0x80)
            bytes += 1;
        else if (unit.unicode() < 0x800)
            bytes += 2;
        else if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else
            bytes += unit.isSurrogate() ? 1 : 3;
    }
    return bytes;
}

// The bytes of the line's characters from..to: what toUtf8 makes of them, less
// the two bytes more than its one that a U+FFFD standing for an invalid byte
// counts there.
qsizetype lineBytes(QStringView line, const InvalidBytes &invalidBytes, qsizetype from, qsizetype to)
{
    const auto first = std::lower_bound(invalidBytes.cbegin(), invalidBytes.cend(), from);
    const auto last = std::lower_bound(first, invalidBytes.cend(), to);
    return utf8Size(line.sliced(from, to - from)) - 2 * (last - first);
}

} // namespace

int byteColumn(QStringView line, const InvalidBytes &invalidBytes, qsizetype position)
{
    return static_cast<int>(lineBytes(line, invalidBytes, 0, position)) + 1;
}

int ByteColumns::at(qsizetype position)
{
    // A place left of the last one is counted from the line's start again.
    if (position < m_counted) {
        m_counted = 0;
        m_bytes = 0;
    }
    m_bytes += lineBytes(m_line, m_invalidBytes, m_counted, position);
    m_counted = position;
    return static_cast<int>(m_bytes) + 1;
}

} // namespace passbake
