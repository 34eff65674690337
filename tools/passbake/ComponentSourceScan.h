#pragma once

#include "Diagnostic.h"
#include "SourceFiles.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The scan of a component's Slang source. Nothing here prints.
namespace passbake {

// Removes the // and /* */ comments of one file's lines, read in order: a
// block comment left open by one line carries on into the next. The scan reads
// member reads only in the code it leaves.
class CommentStripper {
public:
    // The line's code with its comments left out; empty when the line holds
    // nothing but comments and white space. The view is valid while the line
    // and the stripper are.
    QStringView code(QStringView line);

    // Where the character at offset in the code the last call returned stands
    // in its line.
    qsizetype lineOffset(qsizetype offset) const;

    // Where each run of the code starts in the code and in its line.
    struct CodeRun {
        qsizetype codeStart;
        qsizetype lineStart;
    };

private:
    bool m_inBlockComment = false;
    QString m_joined; // code on both sides of a closed block comment, joined
    std::vector<CodeRun> m_runs;
};

// Where a directive stands: its "//!" and its name.
struct DirectivePlace {
    SourcePosition directive;
    SourcePosition name;
};

// A directive line the scan cannot read: where it stands, line 0 when there
// is none, and its keyword, "input" or "param".
struct MalformedDirective {
    SourcePosition where;
    QString keyword;

    bool isEmpty() const { return where.line == 0; }
};

// What a component source declares and reads.
struct ComponentSourceFacts {
    // Names of whole-line "//! input NAME" and "//! param NAME" directives, in
    // first occurrence order, no repeats. Directives count inside comments too.
    QStringList aliasInputs;
    QStringList parameterIds;
    // The code reads pc.frameCount or pc.frameDirection.
    bool usesFrameCount = false;
    // The code reads pc.hdrOutputActive.
    bool readsHdrOutputActive = false;
    // Where each directive name is first declared.
    QList<DirectivePlace> aliasInputPlaces;
    QList<DirectivePlace> parameterIdPlaces;
    // Every literal index the code reads through pc.params[...] that fits an
    // int, read as the shader language reads an integer literal, and where it
    // is first read (at its "pc"); in ascending order, so the smallest index
    // at or beyond a pass's slot count is one lookup.
    QMap<int, SourcePosition> firstSlotReads;
    // The first pc.params read whose index fits no int, or is no literal of
    // the language ("09", "9uu"), as written, and where it stands; empty when
    // there is none. Such an index lies beyond every pass's slots.
    QString unfitSlotLiteral;
    SourcePosition unfitSlotRead;
    // The first line holding a NUL character: such a file is no text, and
    // read as UTF-8 (UTF-16 without a byte-order mark, say) it would lose
    // every directive.
    SourcePosition firstNul;
    // The first line that starts with "//!" and the keyword "input" or "param"
    // but is no directive of the form "//! KEYWORD NAME".
    MalformedDirective malformedDirective;
};

// Gathers the facts of one component source from its lines, handed in order;
// all but firstNul, which is the line reader's (SourceLineReader::firstNul).
class ComponentSourceScanner {
public:
    // Clears facts, which then hold what the lines added so far declare and read.
    explicit ComponentSourceScanner(ComponentSourceFacts &facts);

    // invalidBytes: where in the line a U+FFFD stands for one invalid byte of
    // the file, for the columns of the places kept.
    void addLine(QStringView line, const InvalidBytes &invalidBytes);

private:
    ComponentSourceFacts &m_facts;
    CommentStripper m_stripper;
    int m_lineNumber = 0;
};

// The facts of the file at path, from a single read of it. False when the
// file could not be read to its end: facts then hold what was read before.
bool scanComponentSource(SourceFiles &files, const QString &path, ComponentSourceFacts &facts);

} // namespace passbake
