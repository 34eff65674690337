#pragma once

#include <QStringView>

// Text helpers both line scanners use.
namespace passbake {

// The line from its first character that is neither a control character nor a
// space. Every character the patterns' \s matches is one of those, so a line
// whose rest does not start as a pattern requires can be passed over without it.
inline QStringView withoutLeadingBlanks(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].unicode() <= u' ')
        ++i;
    return line.sliced(i);
}

} // namespace passbake
