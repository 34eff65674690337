#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace passbake {

// A place in a source file: a 1-based line, as the line reader counts them,
// and a 1-based column counted in bytes of the line (see byteColumn). Zero where the
// diagnostic concerns no line, or no particular column of it.
struct SourcePosition {
    int line = 0;
    int column = 0;
};

// Help that stands at a place of its own: where another file states what an
// error disagrees with.
struct PlacedNote {
    QString text;
    QString file;
    SourcePosition where;
};

// A failure travels in the carrier that holds what the code it passes through
// knows of it, and no further than that code: a platform::Failure, the
// system's code, from the call of the platform layer that failed to the code
// that knows which output it concerns; an OutputFailure, which request of a
// commit failed and at which step, from OutputFile, which knows paths but not
// what they are to the run, to RunOutputs, which names the output (--out,
// --depfile, a picture) in the message; a QString, the reason alone, from a
// check that knows what is wrong but not which file, preset or pass it
// concerns (a SPIR-V module, a path the depfile cannot spell) to the caller
// that puts it into a message; and a Diagnostic, the whole message with its
// file, place and notes, from the code that knows all of that up to the run
// on the command line (ToolMain), the only code that prints.
//
// Why a run failed: one message, the file it concerns and where in it, and
// help that only the compiler-style form shows.
struct Diagnostic {
    QString text;         // the message, without the "passbake: " of its plain form
    QString file;         // empty when the failure concerns no one file
    SourcePosition where; // line 0 when it concerns the file as a whole
    QStringList notes;    // shown after the error, at the same place
    QList<PlacedNote> placedNotes; // shown after those, each at its own place

    bool isEmpty() const { return text.isEmpty(); }
};

Diagnostic diagnostic(const QString &text, const QString &file = QString(), SourcePosition where = {});

// The one line a plain run prints: "passbake: " and the text. In every form a
// control character is written as an escape ("\n", "\t", "\r", "\xNN") and a
// backslash as "\\", so that a message is one line and reads one way.
QString plainForm(const Diagnostic &diagnostic);

// A warning's one line, the same in both forms: "passbake: warning: " and the
// text. A warning concerns the command line, which has no file or line.
QString warningForm(const QString &text);

// The lines that compilers print, which editors and IDEs read:
// "file:line:column: error: text", then a "note:" line per note at the same
// place; "file: error: text" without a line, "passbake: error: text" without a
// file; then a "note:" line at the place of each placed note.
QStringList compilerForm(const Diagnostic &diagnostic);

// Where, in a line, a U+FFFD stands for one invalid byte of its file,
// ascending (SourceLineReader::invalidBytesOfLine).
using InvalidBytes = std::vector<qsizetype>;

// The column, 1-based, of the character at position in line, counted in the
// bytes of the line as its file holds it: the bytes of each character in
// UTF-8, and one for each invalid byte, as compilers count columns.
int byteColumn(QStringView line, const InvalidBytes &invalidBytes, qsizetype position);

// The same for places of one line at whole characters. Asked for from left to
// right, each stretch of the line is counted once, however many places it holds.
class ByteColumns {
public:
    ByteColumns(QStringView line, const InvalidBytes &invalidBytes) : m_line(line), m_invalidBytes(invalidBytes) {}

    int at(qsizetype position);

private:
    QStringView m_line;
    const InvalidBytes &m_invalidBytes;
    qsizetype m_counted = 0; // the line's first m_counted characters
    qsizetype m_bytes = 0;   // take this many bytes
};

} // namespace passbake
