#include "ComponentSourceScan.h"

#include "ScanText.h"
#include "SourceLines.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <vector>

namespace passbake {

namespace {

// The first position at or after from where first is directly followed by
// second, or -1.
qsizetype indexOfPair(QStringView text, char16_t first, char16_t second, qsizetype from = 0)
{
    for (qsizetype at = text.indexOf(QChar(first), from); at >= 0; at = text.indexOf(QChar(first), at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == second)
            return at;
    }
    return -1;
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

// A group of a match in text, as a view of text. capturedView costs Qt
// several times what reading the group's two offsets does.
QStringView capturedIn(QStringView text, const QRegularExpressionMatch &match, int group)
{
    return text.sliced(match.capturedStart(group), match.capturedLength(group));
}

// The pattern's match starting at at, or none.
QRegularExpressionMatch matchAt(const QRegularExpression &pattern, QStringView code, qsizetype at)
{
    return pattern.match(code, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
}

bool readsFrameCountAt(QStringView code, qsizetype at)
{
    static const QRegularExpression kFrameToken(QStringLiteral("\\bpc\\s*\\.\\s*(frameCount|frameDirection)\\b"));
    return matchAt(kFrameToken, code, at).hasMatch();
}

bool readsHdrOutputActiveAt(QStringView code, qsizetype at)
{
    static const QRegularExpression kHdrToken(QStringLiteral("\\bpc\\s*\\.\\s*hdrOutputActive\\b"));
    return matchAt(kHdrToken, code, at).hasMatch();
}

// True for an integer literal's suffix: an unsigned "u" and a long "l" or
// "ll", in either order, each optional, each letter in either case but "ll"
// in one.
bool isIntegerSuffix(QStringView suffix)
{
    if (suffix.startsWith(u'u') || suffix.startsWith(u'U'))
        suffix = suffix.sliced(1);
    else if (suffix.endsWith(u'u') || suffix.endsWith(u'U'))
        suffix.chop(1);
    return suffix.isEmpty() || suffix == u"l" || suffix == u"L" || suffix == u"ll" || suffix == u"LL";
}

// The value of an integer literal of the shader language: decimal, "0x"
// hexadecimal or "0" octal digits, then its suffix. False when it is none or
// exceeds int.
bool slotLiteralValue(QStringView digits, QStringView suffix, int &value)
{
    if (!isIntegerSuffix(suffix))
        return false;
    int base = 10;
    if (digits.startsWith(u"0x") || digits.startsWith(u"0X")) {
        digits = digits.sliced(2);
        base = 16;
    } else if (digits.size() > 1 && digits.startsWith(u'0')) {
        base = 8;
    }
    bool converted = false;
    const qulonglong number = digits.toULongLong(&converted, base);
    if (!converted || number > qulonglong(std::numeric_limits<int>::max()))
        return false;
    value = int(number);
    return true;
}

// A read of pc.params[...] with a literal index.
struct SlotRead {
    bool found = false;
    bool fits = false; // the literal is one of the language and its value fits an int
    int index = 0;
    QStringView literal;
};

SlotRead paramSlotReadAt(QStringView code, qsizetype at)
{
    static const QRegularExpression kParamsIndex(
        QStringLiteral("\\bpc\\s*\\.\\s*params\\s*\\[\\s*((0[xX][0-9A-Fa-f]+|\\d+)([uUlL]*))\\s*\\]"));
    const QRegularExpressionMatch match = matchAt(kParamsIndex, code, at);
    SlotRead read;
    read.found = match.hasMatch();
    if (read.found) {
        read.literal = capturedIn(code, match, 1);
        read.fits = slotLiteralValue(capturedIn(code, match, 2), capturedIn(code, match, 3), read.index);
    }
    return read;
}

// Adds the index of a slot read, and where it is first read; the place is
// worked out only for an index not read before.
template <typename PositionOf>
void addSlotRead(const SlotRead &read, qsizetype at, PositionOf positionOf, ComponentSourceFacts &facts)
{
    if (!read.fits) {
        if (facts.unfitSlotLiteral.isEmpty()) {
            facts.unfitSlotLiteral = read.literal.toString();
            facts.unfitSlotRead = positionOf(at);
        }
        return;
    }
    if (!facts.firstSlotReads.contains(read.index))
        facts.firstSlotReads.insert(read.index, positionOf(at));
}

// Every member pattern reads "pc", white space, '.', white space and then the
// member's name, and every character \s matches is a blank here. So a read can
// only start at a "pc" followed that way by a name starting as the member's,
// and only there is a pattern tried. No read holds a second "pc", so the reads
// found at each "pc" in turn are those a global match takes, left to right
// without overlapping. positionOf gives where a place in the code stands in
// its file. Running the patterns on every line instead, or all three at each
// "pc", would make the scan of a long source costlier (docs/performance.md
// has the figures).
template <typename PositionOf>
void addMemberReads(QStringView code, PositionOf positionOf, ComponentSourceFacts &facts)
{
    for (qsizetype at = indexOfPair(code, u'p', u'c'); at >= 0; at = indexOfPair(code, u'p', u'c', at + 2)) {
        // Both frame members' names begin with "frame".
        const QStringView member = memberAfterPc(code, at);
        SlotRead slotRead;
        if (member.startsWith(u"params") && (slotRead = paramSlotReadAt(code, at)).found)
            addSlotRead(slotRead, at, positionOf, facts);
        else if (member.startsWith(u"frame"))
            facts.usesFrameCount = facts.usesFrameCount || readsFrameCountAt(code, at);
        else if (member.startsWith(u"hdrOutputActive"))
            facts.readsHdrOutputActive = facts.readsHdrOutputActive || readsHdrOutputActiveAt(code, at);
    }
}

// The word after a "//!" that starts the line, past the white space around
// it; empty on any other line.
QStringView directiveKeyword(QStringView line)
{
    const QStringView rest = withoutLeadingPatternSpace(line);
    // The test of one character is inline, and settles nearly every line.
    if (!rest.startsWith(u'/') || !rest.startsWith(u"//!"))
        return {};
    const QStringView keyword = withoutLeadingPatternSpace(rest.sliced(3));
    qsizetype length = 0;
    while (length < keyword.size() && isAsciiWordCharacter(keyword[length]))
        ++length;
    return keyword.first(length);
}

SourcePosition directivePosition(QStringView line, const InvalidBytes &invalidBytes, int lineNumber)
{
    return SourcePosition{lineNumber,
                          byteColumn(line, invalidBytes, line.size() - withoutLeadingPatternSpace(line).size())};
}

// One line handed to the directive scan.
struct DirectiveLine {
    QStringView text;
    const InvalidBytes &invalidBytes;
    int number;
};

// Adds the directive's name unless the names hold it already, and where it
// stands. A line that starts as the directive but does not match it is kept
// as the source's malformed directive, if it is the first.
void addMatchedName(const QRegularExpressionMatch &match, const DirectiveLine &line, QLatin1String keyword,
                    QStringList &names, QList<DirectivePlace> &places, MalformedDirective &malformed)
{
    if (!match.hasMatch()) {
        if (malformed.isEmpty())
            malformed = MalformedDirective{directivePosition(line.text, line.invalidBytes, line.number), keyword};
        return;
    }
    const QStringView name = capturedIn(line.text, match, 1);
    if (names.contains(name))
        return;
    names.append(name.toString());
    places.append(DirectivePlace{
        directivePosition(line.text, line.invalidBytes, line.number),
        SourcePosition{line.number, byteColumn(line.text, line.invalidBytes, match.capturedStart(1))}});
}

void addInputName(const DirectiveLine &line, ComponentSourceFacts &facts)
{
    static const QRegularExpression kInputDirective(QStringLiteral("^\\s*//!\\s*input\\s+(\\w+)\\s*$"));
    addMatchedName(kInputDirective.match(line.text), line, QLatin1String("input"), facts.aliasInputs,
                   facts.aliasInputPlaces, facts.malformedDirective);
}

void addParamName(const DirectiveLine &line, ComponentSourceFacts &facts)
{
    static const QRegularExpression kParamDirective(QStringLiteral("^\\s*//!\\s*param\\s+(\\w+)\\s*$"));
    addMatchedName(kParamDirective.match(line.text), line, QLatin1String("param"), facts.parameterIds,
                   facts.parameterIdPlaces, facts.malformedDirective);
}

// A pattern runs only on a line that starts with "//!" and one of the
// keywords, which also tells a malformed directive, and spares every other
// line the patterns.
void addDirectiveNames(const DirectiveLine &line, ComponentSourceFacts &facts)
{
    const QStringView keyword = directiveKeyword(line.text);
    if (keyword == u"input")
        addInputName(line, facts);
    else if (keyword == u"param")
        addParamName(line, facts);
}

// Collects the runs of code of one line. Code that is one run of the line stays
// a view of it, so most lines are never copied; only runs on both sides of a
// closed block comment are joined, in a buffer reserved to the line's length.
class CodeOfLine {
public:
    CodeOfLine(QStringView line, QString &joined, std::vector<CommentStripper::CodeRun> &runs)
        : m_line(line), m_joined(joined), m_runs(runs)
    {
        m_runs.clear();
    }

    void addRun(qsizetype from, qsizetype to)
    {
        if (from == to)
            return;
        const QStringView run = m_line.sliced(from, to - from);
        m_runs.push_back(CommentStripper::CodeRun{m_hasRun ? code().size() : 0, from});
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
    std::vector<CommentStripper::CodeRun> &m_runs;
    QStringView m_first;
    bool m_hasRun = false;
    bool m_isJoined = false;
};

// The code of one line with comments left out, valid while line and joined are.
// inBlockComment says whether a block comment is open at the start and is
// updated for the next line.
QStringView codeOfLine(QStringView line, bool &inBlockComment, QString &joined, std::vector<CommentStripper::CodeRun> &runs)
{
    const qsizetype length = line.size();
    qsizetype runStart = 0;
    if (inBlockComment) {
        const qsizetype close = indexOfPair(line, u'*', u'/');
        if (close < 0)
            return {};
        runStart = close + 2;
        inBlockComment = false;
    }
    CodeOfLine code(line, joined, runs);
    qsizetype i = runStart;
    for (;;) {
        const qsizetype slash = line.indexOf(u'/', i);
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
        const qsizetype close = indexOfPair(line, u'*', u'/', slash + 2);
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

} // namespace

QStringView CommentStripper::code(QStringView line)
{
    const QStringView code = codeOfLine(line, m_inBlockComment, m_joined, m_runs);
    return hasNonSpace(code) ? code : QStringView();
}

qsizetype CommentStripper::lineOffset(qsizetype offset) const
{
    // The last run that starts at or before offset; a line cut by many block
    // comments has many runs, and a read in each.
    const auto after = std::upper_bound(m_runs.cbegin(), m_runs.cend(), offset,
                                        [](qsizetype at, const CodeRun &run) { return at < run.codeStart; });
    const CodeRun &run = *(after - 1);
    return run.lineStart + offset - run.codeStart;
}

ComponentSourceScanner::ComponentSourceScanner(ComponentSourceFacts &facts)
    : m_facts(facts)
{
    m_facts = ComponentSourceFacts();
}

void ComponentSourceScanner::addLine(QStringView line, const InvalidBytes &invalidBytes)
{
    ++m_lineNumber;
    addDirectiveNames(DirectiveLine{line, invalidBytes, m_lineNumber}, m_facts);
    ByteColumns columns(line, invalidBytes);
    const auto positionOf = [&](qsizetype codeOffset) {
        return SourcePosition{m_lineNumber, columns.at(m_stripper.lineOffset(codeOffset))};
    };
    addMemberReads(m_stripper.code(line), positionOf, m_facts);
}

bool scanComponentSource(SourceFiles &files, const QString &path, ComponentSourceFacts &facts)
{
    ComponentSourceScanner scanner(facts);
    return forEachSourceLine(
        files, path, [&](QStringView line, const InvalidBytes &invalidBytes) { scanner.addLine(line, invalidBytes); },
        &facts.firstNul);
}

} // namespace passbake
