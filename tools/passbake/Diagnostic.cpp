#include "Diagnostic.h"

namespace passbake {

namespace {

QString location(const Diagnostic &diagnostic)
{
    if (diagnostic.file.isEmpty())
        return QStringLiteral("passbake");
    if (diagnostic.where.line <= 0)
        return diagnostic.file;
    return QStringLiteral("%1:%2:%3").arg(diagnostic.file).arg(diagnostic.where.line).arg(diagnostic.where.column);
}

} // namespace

Diagnostic diagnostic(const QString &text, const QString &file, SourcePosition where)
{
    return Diagnostic{text, file, where, {}};
}

QString plainForm(const Diagnostic &diagnostic)
{
    return QStringLiteral("passbake: ") + diagnostic.text;
}

QStringList compilerForm(const Diagnostic &diagnostic)
{
    const QString place = location(diagnostic);
    QStringList lines{place + QStringLiteral(": error: ") + diagnostic.text};
    for (const QString &note : diagnostic.notes)
        lines.append(place + QStringLiteral(": note: ") + note);
    return lines;
}

int byteColumn(QStringView line, qsizetype position)
{
    return static_cast<int>(line.first(position).toUtf8().size()) + 1;
}

} // namespace passbake
