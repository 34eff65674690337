// The floor a run is compared with: start the application object, read once
// every file a run over the same tree reads, and write a file the size of the
// header. A run cannot cost less than this.
//
// Usage: passbake_floor <shaders-dir> <out> <header bytes>

#include "FirstPartyPresets.h"
#include "ShaderTree.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// The component sources and the legacy preset files that are on disk, each once.
QStringList filesTheRunReads(const QString &shadersDir)
{
    QStringList paths;
    const auto addIfPresent = [&paths](const QString &path) {
        if (!paths.contains(path) && QFile::exists(path))
            paths.append(path);
    };
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets) {
        for (int p = 0; p < preset.passCount; ++p)
            addIfPresent(passbake::slangComponentPath(shadersDir, QString::fromLatin1(preset.passes[p].component)));
        if (passbake::hasLegacyFile(preset))
            addIfPresent(passbake::legacyPresetPath(shadersDir, QString::fromLatin1(preset.name)));
    }
    return paths;
}

qint64 readWhole(const QString &path, QByteArray &block)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    qint64 count = 0;
    while ((count = file.read(block.data(), block.size())) > 0)
        total += count;
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("usage: passbake_floor <shaders-dir> <out> <header bytes>\n", stderr);
        return 2;
    }
    QByteArray block(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (const QString &path : filesTheRunReads(QString::fromLocal8Bit(argv[1])))
        total += readWhole(path, block);

    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray header(QByteArray(argv[3]).toLongLong(), 'x');
    if (total == 0 || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(header) != header.size())
        return 1;
    return 0;
}
