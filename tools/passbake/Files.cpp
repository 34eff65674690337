#include "Files.h"

namespace passbake::platform {

bool readWholeFile(Files &files, const QString &path, QByteArray &bytes, Failure &failure)
{
    File file;
    if (!files.openForReading(path, file, failure))
        return false;
    // Read straight into the array, which a file of known size fills with one
    // read and a byte to spare, so that the read that finds the end needs no
    // more room; one that grows meanwhile takes blocks more.
    constexpr qint64 kBlock = 65536;
    qint64 size = 0;
    bytes.resize(fileSize(file, size) ? size + 1 : kBlock);
    qint64 filled = 0;
    qint64 got = 0;
    while ((got = files.readSome(file, bytes.data() + filled, bytes.size() - filled, failure)) > 0) {
        filled += got;
        if (filled == bytes.size())
            bytes.resize(filled + kBlock);
    }
    bytes.truncate(filled);
    // Closing a file that was only read loses nothing.
    Failure closing;
    files.close(file, closing);
    return got == 0;
}

Creation keepSecondName(Files &files, const QString &existing, const QString &secondName, Failure &failure)
{
    const Creation linked = files.linkFile(existing, secondName, failure);
    return linked == Creation::Failed ? files.copyFile(existing, secondName, failure) : linked;
}

} // namespace passbake::platform
