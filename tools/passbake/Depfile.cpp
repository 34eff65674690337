#include "Depfile.h"

#include "ComponentSourceScan.h"

namespace passbake {

QStringList depfileInputs(const QStringList &filesRead, const QString &shadersDir)
{
    QStringList inputs = filesRead;
    inputs.append(componentsDirectory(shadersDir));
    inputs.append(shadersDir);
    return inputs;
}

QString depfileEscape(const QString &path)
{
    // Make and Ninja read 2N+1 backslashes before a space as N backslashes and
    // an escaped space, and 2N backslashes before a separator as N; a backslash
    // anywhere else is an ordinary character.
    QString escaped;
    qsizetype backslashes = 0;
    for (const QChar c : path) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('#'))
            escaped += QString(backslashes + 1, QLatin1Char('\\'));
        else if (c == QLatin1Char('$'))
            escaped += QLatin1Char('$');
        backslashes = c == QLatin1Char('\\') ? backslashes + 1 : 0;
        escaped += c;
    }
    return escaped + QString(backslashes, QLatin1Char('\\'));
}

bool depfileCanSpell(const QString &path)
{
    return !path.contains(QLatin1Char('\n'));
}

QString depfileText(const QString &target, const QStringList &inputs)
{
    QString text = depfileEscape(target) + QLatin1Char(':');
    for (const QString &input : inputs)
        text += QStringLiteral(" \\\n  ") + depfileEscape(input);
    return text + QLatin1Char('\n');
}

} // namespace passbake
