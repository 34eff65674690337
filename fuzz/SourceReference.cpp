/*
 * Finds directives, pc member reads and pc.params slots in shader source with hand-written
 * matching instead of regular expressions. strippedReference removes the comments, and its lines
 * are what readsMember and slotReference work on. The two directive functions need the unstripped
 * lines, because a directive begins with "//" and would be removed as a comment. The matchers
 * share one habit: an index moves along the line, and a step that does not fit gives up that
 * attempt.
 */
#include "SourceReference.h"

#include "FuzzSupport.h"

#include <QStringView>

namespace fuzzsupport {

namespace {

bool isWordChar(QChar c)
{
    const char16_t unit = c.unicode();
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')
        || unit == u'_';
}

// Moves i past the literal only on a match, so a caller can test and advance in one condition. The
// comparison is case-sensitive, and an i at the end of the line simply does not match.
bool takeLiteral(QStringView line, qsizetype &i, QLatin1String literal)
{
    if (line.mid(i).startsWith(literal)) {
        i += literal.size();
        return true;
    }
    return false;
}

// "^\s*//!\s*KEYWORD\s+(\w+)\s*$"
bool directiveName(QStringView line, QLatin1String keyword, QString &name)
{
    qsizetype i = skipSpace(line, 0);
    if (!takeLiteral(line, i, QLatin1String("//!")))
        return false;
    i = skipSpace(line, i);
    // The space after the keyword is required, so a longer word that merely starts with the
    // keyword is not taken for it.
    if (!takeLiteral(line, i, keyword) || i >= line.size() || !isPatternSpace(line.at(i)))
        return false;
    i = skipSpace(line, i);
    const qsizetype start = i;
    while (i < line.size() && isWordChar(line.at(i)))
        ++i;
    // Only spaces may follow the name: "foo bar" and "foo-bar" both fail here. The caller's name
    // is written after this check and so stays unchanged on failure.
    if (i == start || skipSpace(line, i) != line.size())
        return false;
    name = line.mid(start, i - start).toString();
    return true;
}

// The value of a literal: digits in base 10, 8 after a leading "0", 16 after
// "0x", then u or U and l, L, ll or LL in either order; -1 when it is none or
// exceeds int.
qint64 literalValue(QStringView digits, QStringView suffix)
{
    const QStringList suffixes = {QString(), QStringLiteral("u"), QStringLiteral("l"), QStringLiteral("ll"),
                                  QStringLiteral("ul"), QStringLiteral("ull"), QStringLiteral("lu"),
                                  QStringLiteral("llu")};
    const QString lower = suffix.toString().toLower();
    // "lL" and "Ll" are no suffix, "LL" and "ll" are.
    if (!suffixes.contains(lower) || suffix.contains(QLatin1String("lL")) || suffix.contains(QLatin1String("Ll")))
        return -1;
    int base = 10;
    // "0x1F" is read in base 16 as 31 and "010" in base 8 as 8, while a lone "0" stays decimal.
    // slotReference passes an "0x" only with a hex digit behind it, so digits are left after the
    // cut.
    if (digits.size() > 1 && (digits.at(1) == u'x' || digits.at(1) == u'X')) {
        base = 16;
        digits = digits.sliced(2);
    } else if (digits.size() > 1 && digits.at(0) == u'0') {
        base = 8;
    }
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.isDigit() ? c.unicode() - u'0' : c.toLower().unicode() - u'a' + 10;
        // This is where "08" and "09" fail, as 8 and 9 are no octal digits.
        if (digit >= base)
            return -1;
        value = value * base + digit;
        // Testing after each digit keeps the value within int before the next multiplication, so
        // the qint64 cannot overflow however long the literal is.
        if (value > 2147483647)
            return -1;
    }
    return value;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Where "\bpc\s*\.\s*" ends when it starts at position p, or -1.
qsizetype afterPcDot(QStringView line, qsizetype p)
{
    // The character before must not be a word character, so the "pc" inside "epc.x" does not
    // count. What follows "pc" is settled below: only spaces and then a dot are accepted, which
    // rules out "pcx.".
    if (line.at(p) != u'p' || (p > 0 && isWordChar(line.at(p - 1))) || !line.mid(p).startsWith(QLatin1String("pc")))
        return -1;
    qsizetype i = skipSpace(line, p + 2);
    if (i >= line.size() || line.at(i) != u'.')
        return -1;
    return skipSpace(line, i + 1);
}

} // namespace

bool isPatternSpace(QChar c)
{
    // Covers the space and U+0009 to U+000D, the ASCII part of "\s"; a no-break space does not
    // count.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

qsizetype skipSpace(QStringView line, qsizetype i)
{
    while (i < line.size() && isPatternSpace(line.at(i)))
        ++i;
    return i;
}

StrippedCode strippedReference(const QList<QStringView> &lines)
{
    StrippedCode stripped;
    qsizetype length = 0;
    for (const QStringView line : lines)
        length += line.size();
    stripped.text.reserve(length);
    QList<qsizetype> starts;
    bool inBlock = false;
    for (const QStringView line : lines) {
        qsizetype i = 0;
        if (inBlock) {
            const qsizetype close = line.indexOf(QLatin1String("*/"));
            if (close < 0)
                continue;
            i = close + 2;
            inBlock = false;
        }
        const qsizetype start = stripped.text.size();
        while (i < line.size()) {
            const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
            if (line.at(i) == u'/' && next == u'/')
                break;
            if (line.at(i) == u'/' && next == u'*') {
                const qsizetype close = i + 2 < line.size() ? line.indexOf(QLatin1String("*/"), i + 2) : -1;
                if (close < 0) {
                    inBlock = true;
                    break;
                }
                i = close + 2;
                continue;
            }
            stripped.text.append(line.at(i++));
        }
        // Takes back what a blank line added, so no start is recorded for it.
        if (QStringView(stripped.text).sliced(start).trimmed().isEmpty())
            stripped.text.truncate(start);
        else
            starts.append(start);
    }
    // The text is complete now, so the views stay valid.
    starts.append(stripped.text.size());
    for (qsizetype k = 0; k + 1 < starts.size(); ++k)
        stripped.lines.append(QStringView(stripped.text).sliced(starts.at(k), starts.at(k + 1) - starts.at(k)));
    return stripped;
}

QStringList directiveReference(const QList<QStringView> &lines, QLatin1String keyword)
{
    QStringList names;
    QString name;
    for (const QStringView line : lines) {
        // Keeps the order of first appearance and drops repeats.
        if (directiveName(line, keyword, name) && !names.contains(name))
            names.append(name);
    }
    return names;
}

bool readsMember(const QList<QStringView> &stripped, const QStringList &members)
{
    for (const QStringView line : stripped) {
        for (qsizetype p = 0; p < line.size(); ++p) {
            const qsizetype i = afterPcDot(line, p);
            if (i < 0)
                continue;
            for (const QString &member : members) {
                const qsizetype end = i + member.size();
                // The name must end where the member ends, so "pc.sizeMax" is no read of "size".
                // The remaining members are still tried, as one may be the start of another.
                if (line.mid(i).startsWith(member) && (end == line.size() || !isWordChar(line.at(end))))
                    return true;
            }
        }
    }
    return false;
}

// Collects the literal indices in pc.params[...]. An attempt that fails moves on by one character,
// and a match resumes behind its "]".
SlotReads slotReference(const QList<QStringView> &stripped)
{
    SlotReads reads;
    for (const QStringView line : stripped) {
        qsizetype p = 0;
        while (p < line.size()) {
            qsizetype i = afterPcDot(line, p);
            if (i < 0 || !takeLiteral(line, i, QLatin1String("params"))) {
                ++p;
                continue;
            }
            i = skipSpace(line, i);
            if (!takeLiteral(line, i, QLatin1String("["))) {
                ++p;
                continue;
            }
            i = skipSpace(line, i);
            const qsizetype start = i;
            // "0x" counts as a hex prefix only with a hex digit after it; otherwise just the "0"
            // is read and the "x" then fails the test for "]".
            const bool hex = line.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0
                && i + 2 < line.size() && isHexDigit(line.at(i + 2));
            i += hex ? 2 : 0;
            while (i < line.size() && (hex ? isHexDigit(line.at(i)) : line.at(i) >= u'0' && line.at(i) <= u'9'))
                ++i;
            const qsizetype digitsEnd = i;
            // Takes any run of suffix letters; whether they form a real suffix is left to
            // literalValue, so "3uu" is reported as unfit and not skipped.
            while (i < line.size() && QStringView(u"uUlL").contains(line.at(i)))
                ++i;
            const qsizetype literalEnd = i;
            i = skipSpace(line, i);
            // An index that is no literal, as in pc.params[i], is passed over and counts neither
            // as a slot nor as unfit.
            if (digitsEnd == start || !takeLiteral(line, i, QLatin1String("]"))) {
                ++p;
                continue;
            }
            const qint64 value = literalValue(line.sliced(start, digitsEnd - start),
                                              line.sliced(digitsEnd, literalEnd - digitsEnd));
            // "0x10u" adds slot 16, while "09" has no value and is kept as written, if it is the
            // first such literal in the source. The cast is in range because literalValue stops at
            // the int maximum.
            if (value >= 0)
                reads.indices.insert(int(value));
            else if (reads.firstUnfit.isEmpty())
                reads.firstUnfit = line.sliced(start, literalEnd - start).toString();
            p = i;
        }
    }
    return reads;
}

// Returns the 1-based number of the first line that has the keyword as its whole first word but is
// no complete directive, or 0 if there is none. A keyword without a name is such a line; a
// different or longer word is not.
int malformedDirectiveReference(const QList<QStringView> &lines, QLatin1String keyword)
{
    QString name;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QStringView line = lines.at(k);
        qsizetype i = skipSpace(line, 0);
        if (!takeLiteral(line, i, QLatin1String("//!")))
            continue;
        i = skipSpace(line, i);
        const qsizetype wordStart = i;
        while (i < line.size() && isWordChar(line.at(i)))
            ++i;
        if (line.sliced(wordStart, i - wordStart) == keyword && !directiveName(line, keyword, name))
            return int(k + 1);
    }
    return 0;
}

} // namespace fuzzsupport
