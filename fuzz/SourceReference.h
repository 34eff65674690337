#pragma once

#include <QLatin1String>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// A plain character-by-character reading of a component source, written
// apart from the tool's scanner so the fuzz targets can check one against the
// other: comment stripping, the two directives and the pc. member reads.
namespace fuzzsupport {

// The ASCII white space of the patterns' "\s".
bool isPatternSpace(QChar c);

// The position of the first character at or after i that is no pattern space.
qsizetype skipSpace(QStringView line, qsizetype i);

// The code of each line with comments left out, lines left blank dropped: views into text.
struct StrippedCode {
    QString text;
    QList<QStringView> lines;
};

StrippedCode strippedReference(const QList<QStringView> &lines);

// The names of "^\s*//!\s*KEYWORD\s+(\w+)\s*$" lines, first occurrence order, no repeats.
QStringList directiveReference(const QList<QStringView> &lines, QLatin1String keyword);

// The 1-based line of the first line whose first word after a leading "//!"
// is KEYWORD but which is no such directive; 0 when there is none.
int malformedDirectiveReference(const QList<QStringView> &lines, QLatin1String keyword);

// True when some stripped line reads "\bpc\s*\.\s*MEMBER\b" for one of the members.
bool readsMember(const QList<QStringView> &stripped, const QStringList &members);

// Every non-overlapping read "\bpc\s*\.\s*params\s*\[\s*LITERAL\s*\]", left to
// right, with LITERAL a run of digits, or "0x" and hexadecimal digits, then
// letters u, U, l, L: the values of the literals of the shader language that
// fit an int, and the first literal that does not.
struct SlotReads {
    QSet<int> indices;
    QString firstUnfit;
};

SlotReads slotReference(const QList<QStringView> &stripped);

} // namespace fuzzsupport
