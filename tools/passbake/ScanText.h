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

// The characters the patterns' \w matches: they are ASCII only.
inline bool isAsciiWordCharacter(QChar c)
{
    const char16_t unit = c.unicode();
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')
        || unit == u'_';
}

// The characters the patterns' \s matches.
inline bool isPatternSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

inline QStringView withoutLeadingPatternSpace(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isPatternSpace(text[i]))
        ++i;
    return text.sliced(i);
}

inline QStringView withoutTrailingPatternSpace(QStringView text)
{
    qsizetype size = text.size();
    while (size > 0 && isPatternSpace(text[size - 1]))
        --size;
    return text.first(size);
}

} // namespace passbake
