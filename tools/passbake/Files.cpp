#include "Files.h"

namespace passbake::platform {

bool readWholeFile(Files &files, const QString &path, QByteArray &bytes, Failure &failure)
{
    File file;
    if (!files.openForReading(path, file, failure))
        return false;
    bytes.clear();
    char block[65536];
    qint64 got = 0;
    while ((got = files.readSome(file, block, sizeof block, failure)) > 0)
        bytes.append(block, got);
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
