// Copies a shader tree, padding every component source to a given size with
// copies of its own code and comment lines, so the scans meet the mix of code,
// comments and pc reads they meet in real sources. Directive lines are not
// copied and the copies go after the last directive, so every scan result,
// and so the generated header, stays that of the original tree.
//
// Usage: passbake_padtree <shaders-dir> <out-dir> <MiB per source>

#include <QByteArrayList>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

namespace {

bool isDirective(const QByteArray &line)
{
    return line.trimmed().startsWith("//!");
}

QByteArray padded(const QByteArray &source, qsizetype targetSize)
{
    const QByteArrayList lines = source.split('\n');
    qsizetype insertAt = 0;
    QByteArray body;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isDirective(lines.at(i)))
            insertAt = i + 1;
        else if (!lines.at(i).isEmpty() || i + 1 < lines.size())
            body += lines.at(i) + '\n';
    }
    QByteArray padding;
    const qsizetype room = targetSize - source.size();
    padding.reserve(room);
    while (padding.size() + body.size() <= room)
        padding += body;
    // The rest is filled with plain comment lines, so no block comment is left open.
    const QByteArray filler = "// padding to the benchmark size, kept as a line comment\n";
    while (padding.size() + filler.size() <= room)
        padding += filler;

    QByteArray out;
    out.reserve(targetSize);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == insertAt)
            out += padding;
        out += lines.at(i);
        if (i + 1 < lines.size())
            out += '\n';
    }
    return out;
}

bool copyFile(const QString &from, const QString &to, qsizetype targetSize)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(to).path()) || !out.open(QIODevice::WriteOnly))
        return false;
    QByteArray content = in.readAll();
    if (from.endsWith(QLatin1String(".slang")))
        content = padded(content, targetSize);
    return out.write(content) == content.size();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: passbake_padtree <shaders-dir> <out-dir> <MiB per source>\n", stderr);
        return 2;
    }
    const QDir source(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    const QString target = QString::fromLocal8Bit(argv[2]);
    const qsizetype targetSize = QByteArray(argv[3]).toLongLong() * 1024 * 1024;
    QDirIterator files(source.absolutePath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!copyFile(path, QDir(target).filePath(source.relativeFilePath(path)), targetSize)) {
            std::fprintf(stderr, "passbake_padtree: cannot copy %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
