#include "Diagnostic.h"

namespace passbake {

namespace {

QString location(const QString &file, SourcePosition where)
{
    if (file.isEmpty())
        return QStringLiteral("passbake");
    if (where.line <= 0)
        return file;
    return QStringLiteral("%1:%2:%3").arg(file).arg(where.line).arg(where.column);
}

} // namespace

Diagnostic diagnostic(const QString &text, const QString &file, SourcePosition where)
{
    return Diagnostic{text, file, where, {}, {}};
}

QString plainForm(const Diagnostic &diagnostic)
{
    return QStringLiteral("passbake: ") + diagnostic.text;
}

QStringList compilerForm(const Diagnostic &diagnostic)
{
    const QString place = location(diagnostic.file, diagnostic.where);
    QStringList lines{place + QStringLiteral(": error: ") + diagnostic.text};
    for (const QString &note : diagnostic.notes)
        lines.append(place + QStringLiteral(": note: ") + note);
    for (const PlacedNote &note : diagnostic.placedNotes)
        lines.append(location(note.file, note.where) + QStringLiteral(": note: ") + note.text);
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

} // namespace

int byteColumn(QStringView line, qsizetype position)
{
    return static_cast<int>(utf8Size(line.first(position))) + 1;
}

int ByteColumns::at(qsizetype position)
{
    // A place left of the last one is counted from the line's start again.
    if (position < m_counted) {
        m_counted = 0;
        m_bytes = 0;
    }
    m_bytes += utf8Size(m_line.sliced(m_counted, position - m_counted));
    m_counted = position;
    return static_cast<int>(m_bytes) + 1;
}

} // namespace passbake
