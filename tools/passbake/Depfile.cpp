#include "Depfile.h"

#include "ShaderTree.h"

namespace passbake {

namespace {

// Characters that GNU Make or Ninja reads as syntax in every spelling: Make
// takes "=" for an assignment, ";" for a recipe and "|" for order-only
// prerequisites; Ninja ends a path at each of them.
constexpr QLatin1String kUnspellable("\"&'*;<=>?^`|");

QString controlCharacterProblem(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
        return QStringLiteral("a line feed has no spelling there");
    case u'\t':
        return QStringLiteral("a tab has no spelling there");
    case u'\r':
        return QStringLiteral("a carriage return has no spelling there");
    default:
        return QStringLiteral("a control character has no spelling there");
    }
}

QString bothReadProblem(const QString &what)
{
    return what + QStringLiteral(" has no spelling there that GNU Make and Ninja both read");
}

// A backslash before these, or at the end, reads back differently in Make
// and in Ninja whatever the count of backslashes written.
bool breaksAfterBackslash(QChar c)
{
    return c == u'#' || c == u'$' || c == u':';
}

// The depfile is UTF-8, which cannot carry a surrogate without its other half.
bool isLoneSurrogate(const QString &path, qsizetype i)
{
    const QChar c = path.at(i);
    if (c.isHighSurrogate())
        return i + 1 == path.size() || !path.at(i + 1).isLowSurrogate();
    return c.isLowSurrogate() && (i == 0 || !path.at(i - 1).isHighSurrogate());
}

QString characterProblem(const QString &path, qsizetype i, DepfileRole role)
{
    const QChar c = path.at(i);
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return controlCharacterProblem(c);
    if (isLoneSurrogate(path, i))
        return QStringLiteral("half of a surrogate pair has no spelling there");
    if (kUnspellable.contains(c))
        return bothReadProblem(QLatin1Char('\'') + c + QLatin1Char('\''));
    // Make reads a target holding "%" as a pattern rule.
    if (role == DepfileRole::Target && c == u'%')
        return bothReadProblem(QStringLiteral("'%' in the target"));
    if (c == u'\\' && i + 1 < path.size() && breaksAfterBackslash(path.at(i + 1)))
        return bothReadProblem(QStringLiteral("a backslash before '%1'").arg(path.at(i + 1)));
    return QString();
}

// Make drops an escaped space at the end, and Ninja misreads a backslash or
// an escaped ":" there.
QString endProblem(const QString &path)
{
    if (path.endsWith(u'\\'))
        return bothReadProblem(QStringLiteral("a backslash at its end"));
    if (path.endsWith(u' '))
        return bothReadProblem(QStringLiteral("a space at its end"));
    if (path.endsWith(u':'))
        return bothReadProblem(QStringLiteral("':' at its end"));
    return QString();
}

QString depfileEscape(const QString &path)
{
    // Make and Ninja read 2N+1 backslashes before a space as N backslashes and
    // an escaped space, and 2N backslashes before a separator as N; a backslash
    // anywhere else is an ordinary character. Make reads an unescaped ":" as
    // the end of the targets.
    QString escaped;
    qsizetype backslashes = 0;
    for (const QChar c : path) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('#'))
            escaped += QString(backslashes + 1, QLatin1Char('\\'));
        else if (c == QLatin1Char(':'))
            escaped += QLatin1Char('\\');
        else if (c == QLatin1Char('$'))
            escaped += QLatin1Char('$');
        backslashes = c == QLatin1Char('\\') ? backslashes + 1 : 0;
        escaped += c;
    }
    return escaped + QString(backslashes, QLatin1Char('\\'));
}

} // namespace

QStringList depfileInputs(const QStringList &filesRead, const QString &shadersDir)
{
    QStringList inputs = filesRead;
    inputs.append(componentsDirectory(shadersDir));
    inputs.append(shadersDir);
    return inputs;
}

bool depfileCanSpell(const QString &path, DepfileRole role, QString &problem)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        problem = characterProblem(path, i, role);
        if (!problem.isEmpty())
            return false;
    }
    problem = endProblem(path);
    return problem.isEmpty();
}

QString depfileText(const QString &target, const QStringList &inputs)
{
    QString text = depfileEscape(target) + QLatin1Char(':');
    for (const QString &input : inputs)
        text += QStringLiteral(" \\\n  ") + depfileEscape(input);
    return text + QLatin1Char('\n');
}

} // namespace passbake
