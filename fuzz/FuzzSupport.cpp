#include "FuzzSupport.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

QString writeScratchFile(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir directory;
    static const QString path = directory.filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        fail("the scratch file can be written", path);
    return path;
}

QStringList referenceLines(const std::uint8_t *data, std::size_t size)
{
    // Stateless, so that a sequence cut off by the end of the input is replaced too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(data, static_cast<qsizetype>(size)));
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit != u'\r' && unit != u'\n') {
            line.append(unit);
            continue;
        }
        if (unit == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        lines.append(line);
        line.clear();
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

bool isAsciiWord(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    }
    return true;
}

void fail(const char *invariant, const QString &detail)
{
    std::fprintf(stderr, "invariant broken: %s: %s\n", invariant, qPrintable(detail));
    std::abort();
}

} // namespace fuzzsupport
