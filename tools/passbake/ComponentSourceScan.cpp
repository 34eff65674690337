#include "ComponentSourceScan.h"

#include "SourceLines.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace passbake {

namespace {

// Where the first "pc" at or after from starts, or -1.
qsizetype indexOfPc(QStringView code, qsizetype from = 0)
{
    return indexOfUnitPair(code, u'p', u'c', from);
}

// The text after "pc" at position at once blanks, one '.' and blanks again are
// passed over; empty when no '.' comes next.
QStringView memberAfterPc(QStringView code, qsizetype at)
{
    const QStringView rest = withoutLeadingBlanks(code.sliced(at + 2));
    if (!rest.startsWith(u'.'))
        return {};
    return withoutLeadingBlanks(rest.sliced(1));
}

// Every token pattern reads "pc", white space, '.', white space and then the
// member's name, and every character \s matches is a blank here. So a read of
// the member can only start at a "pc" followed that way by a name starting
// with member: the position of the first such "pc" at or after from, or -1.
qsizetype nextPossibleRead(QStringView code, QStringView member, qsizetype from = 0)
{
    for (qsizetype at = indexOfPc(code, from); at >= 0; at = indexOfPc(code, at + 2)) {
        if (memberAfterPc(code, at).startsWith(member))
            return at;
    }
    return -1;
}

// Code without a possible read is settled without the pattern.
bool mayReadMember(QStringView code, QStringView member)
{
    return nextPossibleRead(code, member) >= 0;
}

bool startsAsDirective(QStringView line)
{
    const QStringView rest = withoutLeadingBlanks(line);
    return rest.startsWith(u'/') && rest.startsWith(u"//!");
}

// What follows "//!" and the blanks after it on a line that starts as a
// directive; empty on any other line.
QStringView directiveKeywordAndName(QStringView line)
{
    if (!startsAsDirective(line))
        return {};
    return withoutLeadingBlanks(withoutLeadingBlanks(line).sliced(3));
}

// Where a directive found on line lineNumber stands: its "//!" and its name.
DirectivePlace directivePlace(QStringView line, int lineNumber, qsizetype nameStart)
{
    const qsizetype directiveStart = line.size() - withoutLeadingBlanks(line).size();
    return DirectivePlace{SourcePosition{lineNumber, byteColumn(line, directiveStart)},
                          SourcePosition{lineNumber, byteColumn(line, nameStart)}};
}

// Adds the directive's name unless the names already hold it, and where it
// first stands when places are kept. The pattern runs only on lines that start
// as a directive with its keyword; most lines fail that already, and a
// directive line names one keyword.
void addDirectiveName(QStringView line, int lineNumber, QStringView keyword, const QRegularExpression &directive,
                      QStringList &names, QList<DirectivePlace> *places)
{
    if (!directiveKeywordAndName(line).startsWith(keyword))
        return;
    const QRegularExpressionMatch match = directive.match(line);
    if (!match.hasMatch() || names.contains(match.capturedView(1)))
        return;
    names.append(match.captured(1));
    if (places)
        places->append(directivePlace(line, lineNumber, match.capturedStart(1)));
}

void addInputName(QStringView line, int lineNumber, QStringList &names, QList<DirectivePlace> *places = nullptr)
{
    static const QRegularExpression kInputDirective(QStringLiteral("^\\s*//!\\s*input\\s+(\\w+)\\s*$"));
    addDirectiveName(line, lineNumber, u"input", kInputDirective, names, places);
}

void addParamName(QStringView line, int lineNumber, QStringList &names, QList<DirectivePlace> *places = nullptr)
{
    static const QRegularExpression kParamDirective(QStringLiteral("^\\s*//!\\s*param\\s+(\\w+)\\s*$"));
    addDirectiveName(line, lineNumber, u"param", kParamDirective, names, places);
}

// Collects the runs of code of one line. Code that is one run of the line stays
// a view of it, so most lines are never copied; only runs on both sides of a
// closed block comment are joined, in a buffer reserved to the line's length.
// Where each run of code starts in the joined code and in its line.
struct CodeRun {
    qsizetype codeStart;
    qsizetype lineStart;
};

class CodeOfLine {
public:
    CodeOfLine(QStringView line, QString &joined, std::vector<CodeRun> &runs)
        : m_line(line), m_joined(joined), m_runs(runs) {}

    void addRun(qsizetype from, qsizetype to)
    {
        if (from == to)
            return;
        const QStringView run = m_line.sliced(from, to - from);
        if (!m_hasRun)
            m_runs.clear();
        m_runs.push_back(CodeRun{m_hasRun ? code().size() : 0, from});
        if (!m_hasRun) {
            m_first = run;
            m_hasRun = true;
            return;
        }
        if (!m_isJoined) {
            m_joined.resize(0);
            m_joined.reserve(m_line.size());
            m_joined.append(m_first);
            m_isJoined = true;
        }
        m_joined.append(run);
    }

    QStringView code() const { return m_isJoined ? QStringView(m_joined) : m_first; }

private:
    QStringView m_line;
    QString &m_joined;
    std::vector<CodeRun> &m_runs;
    QStringView m_first;
    bool m_hasRun = false;
    bool m_isJoined = false;
};

// The code of one line with comments left out, valid while line and joined are.
// inBlockComment says whether a block comment is open at the start and is
// updated for the next line.
QStringView codeOfLine(QStringView line, bool &inBlockComment, QString &joined, std::vector<CodeRun> &runs)
{
    const qsizetype length = line.size();
    qsizetype runStart = 0;
    if (inBlockComment) {
        const qsizetype close = indexOfUnitPair(line, u'*', u'/');
        if (close < 0)
            return {};
        runStart = close + 2;
        inBlockComment = false;
    }
    CodeOfLine code(line, joined, runs);
    qsizetype i = runStart;
    for (;;) {
        const qsizetype slash = indexOfUnit(line, u'/', i);
        if (slash < 0 || slash + 1 >= length) {
            code.addRun(runStart, length);
            break;
        }
        const QChar next = line[slash + 1];
        if (next != u'/' && next != u'*') {
            i = slash + 1;
            continue;
        }
        code.addRun(runStart, slash);
        if (next == u'/')
            break;
        // The closing "*/" is searched only after the "/*", so "/*/" stays open.
        const qsizetype close = slash + 2 < length ? indexOfUnitPair(line, u'*', u'/', slash + 2) : -1;
        if (close < 0) {
            inBlockComment = true;
            break;
        }
        runStart = i = close + 2;
    }
    return code.code();
}

bool hasNonSpace(QStringView text)
{
    // The same notion of white space as QString::trimmed. Code is indented but
    // seldom ends in a space, so its last character nearly always settles it.
    if (text.isEmpty())
        return false;
    return !text.back().isSpace() || std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// Strips the comments of one file's lines, read in order; the block comment
// state carries from one line to the next.
class CommentStripper {
public:
    // The code of the line, valid while the line and the stripper are; empty
    // when the line holds nothing but comments and white space.
    QStringView code(QStringView line)
    {
        const QStringView code = codeOfLine(line, m_inBlockComment, m_joined, m_runs);
        return hasNonSpace(code) ? code : QStringView();
    }

    // Where the character at offset in the code the last call returned stands
    // in its line.
    qsizetype lineOffset(qsizetype offset) const
    {
        auto run = m_runs.cbegin();
        while (run + 1 != m_runs.cend() && (run + 1)->codeStart <= offset)
            ++run;
        return run->lineStart + offset - run->codeStart;
    }

private:
    bool m_inBlockComment = false;
    QString m_joined;
    std::vector<CodeRun> m_runs;
};

// A directive and the start or end of a comment hold '/', and a member read
// holds "pc". A line with neither is code that reads no member or lies wholly
// in a block comment, and leaves the comment state as it was: no scan needs it.
bool mayMatterToScans(QStringView line)
{
    return holdsUnitOrPair(line, u'/', u'p', u'c');
}

// Calls onCodeLine with the code of every line that has any, in file order,
// until onCodeLine returns false. The view is valid only during the call.
template <typename CodeLineHandler>
void forEachCodeLine(const QString &path, CodeLineHandler onCodeLine)
{
    CommentStripper stripper;
    forEachSourceLine(path, [&](QStringView line) {
        const QStringView code = stripper.code(line);
        return code.isEmpty() || onCodeLine(code);
    });
}

bool codeReadsFrameCount(QStringView code)
{
    static const QRegularExpression kFrameToken(QStringLiteral("\\bpc\\s*\\.\\s*(frameCount|frameDirection)\\b"));
    // Both member names begin with "frame".
    return mayReadMember(code, u"frame") && kFrameToken.match(code).hasMatch();
}

bool codeReadsHdrOutputActive(QStringView code)
{
    static const QRegularExpression kHdrToken(QStringLiteral("\\bpc\\s*\\.\\s*hdrOutputActive\\b"));
    return mayReadMember(code, u"hdrOutputActive") && kHdrToken.match(code).hasMatch();
}

// Calls onRead with the index and the position of each read through pc.params
// with a literal index, left to right.
template <typename ReadHandler>
void forEachParamSlotRead(QStringView code, ReadHandler onRead)
{
    static const QRegularExpression kParamsIndex(QStringLiteral("\\bpc\\s*\\.\\s*params\\s*\\[\\s*(\\d+)\\s*\\]"));
    // Matches left to right, each search starting where the last match ended,
    // as a global match does. A match starts at a possible read, so the pattern
    // is tried only there, anchored, and the positions between are passed over.
    for (qsizetype at = nextPossibleRead(code, u"params"); at >= 0;) {
        const QRegularExpressionMatch match =
            kParamsIndex.match(code, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch()) {
            at = nextPossibleRead(code, u"params", at + 2);
            continue;
        }
        // toInt gives 0 for an index that overflows int, and 0 is what counts then.
        onRead(match.capturedView(1).toInt(), at);
        at = nextPossibleRead(code, u"params", match.capturedEnd(0));
    }
}

// Stops reading at the first matching line.
template <typename CodeTest>
bool anyCodeLineReads(const QString &path, CodeTest codeReads)
{
    bool found = false;
    forEachCodeLine(path, [&](QStringView code) {
        found = codeReads(code);
        return !found;
    });
    return found;
}

template <typename NameAdder>
QStringList directiveNames(const QString &path, NameAdder addName)
{
    QStringList names;
    forEachSourceLine(path, [&](QStringView line) {
        addName(line, 0, names, nullptr);
        return true;
    });
    return names;
}

QString sourcePathIn(const QString &componentsDir, const QString &component, QLatin1String extension)
{
    QString path;
    path.reserve(componentsDir.size() + 1 + component.size() + extension.size());
    path.append(componentsDir).append(u'/').append(component).append(extension);
    return path;
}

} // namespace

QString componentsDirectory(const QString &shadersDir)
{
    return QDir(shadersDir).filePath(QStringLiteral("vulkan/components"));
}

QString slangSourcePath(const QString &componentsDir, const QString &component)
{
    return sourcePathIn(componentsDir, component, QLatin1String(".slang"));
}

QString fragmentSourcePath(const QString &componentsDir, const QString &component)
{
    return sourcePathIn(componentsDir, component, QLatin1String(".frag"));
}

QString slangComponentPath(const QString &shadersDir, const QString &component)
{
    return slangSourcePath(componentsDirectory(shadersDir), component);
}

QStringList strippedCodeLines(const QString &path)
{
    QStringList codeLines;
    forEachCodeLine(path, [&](QStringView code) {
        codeLines.append(code.toString());
        return true;
    });
    return codeLines;
}

QStringList declaredAliasInputs(const QString &path)
{
    return directiveNames(path, addInputName);
}

QStringList declaredParameterIds(const QString &path)
{
    return directiveNames(path, addParamName);
}

QSet<int> usedParamSlotIndices(const QString &path)
{
    QSet<int> indices;
    forEachCodeLine(path, [&](QStringView code) {
        forEachParamSlotRead(code, [&](int index, qsizetype) { indices.insert(index); });
        return true;
    });
    return indices;
}

bool sourceUsesFrameCount(const QString &path)
{
    return anyCodeLineReads(path, codeReadsFrameCount);
}

bool sourceReadsHdrOutputActive(const QString &path)
{
    return anyCodeLineReads(path, codeReadsHdrOutputActive);
}

bool scanComponentSource(const QString &path, ComponentSourceFacts &facts)
{
    facts = ComponentSourceFacts();
    CommentStripper stripper;
    int lineNumber = 0;
    return forEachSourceLine(path, [&](QStringView line) {
        ++lineNumber;
        if (!mayMatterToScans(line))
            return true;
        if (startsAsDirective(line)) {
            addInputName(line, lineNumber, facts.aliasInputs, &facts.aliasInputPlaces);
            addParamName(line, lineNumber, facts.parameterIds, &facts.parameterIdPlaces);
        }
        const QStringView code = stripper.code(line);
        // Every member read starts with "pc", which most code lines lack.
        if (code.isEmpty() || indexOfPc(code) < 0)
            return true;
        facts.usesFrameCount = facts.usesFrameCount || codeReadsFrameCount(code);
        facts.readsHdrOutputActive = facts.readsHdrOutputActive || codeReadsHdrOutputActive(code);
        forEachParamSlotRead(code, [&](int index, qsizetype at) {
            if (facts.slotIndices.contains(index))
                return;
            facts.slotIndices.insert(index);
            facts.firstSlotReads.insert(index, SourcePosition{lineNumber, byteColumn(line, stripper.lineOffset(at))});
        });
        return true;
    });
}

} // namespace passbake
