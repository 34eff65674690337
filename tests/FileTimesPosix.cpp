/*
 * Sets both the access and the modification time of a path to the same whole second, following a
 * symbolic link to its target.
 */
#include "FileTimes.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace testsupport {

bool setModificationTime(const QString &path, qint64 seconds)
{
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace testsupport
