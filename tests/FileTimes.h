#pragma once

#include <QString>

namespace testsupport {

// Sets the modification time of a file or directory, seconds after the epoch,
// with a POSIX side and a Windows side (Qt sets it for open files only).
bool setModificationTime(const QString &path, qint64 seconds);

} // namespace testsupport
