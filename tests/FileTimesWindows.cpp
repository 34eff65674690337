/*
 * Sets both the last-access and the last-write time of a path through a handle opened just for
 * that, after converting Unix seconds to FILETIME ticks.
 */
#include "FileTimes.h"

#include <QDir>

#include <windows.h>

namespace testsupport {

namespace {

// 100-nanosecond intervals between 1601-01-01, where FILETIME counts from, and 1970-01-01.
constexpr qint64 kUnixEpochInFileTime = 116444736000000000;

} // namespace

bool setModificationTime(const QString &path, qint64 seconds)
{
    // Backup semantics open a directory too.
    const HANDLE handle = ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // Second 0 gives the epoch constant itself, and each further second adds 10,000,000 ticks.
    const qint64 ticks = seconds * 10000000 + kUnixEpochInFileTime;
    FILETIME time;
    // FILETIME holds the 64-bit count as two 32-bit halves.
    time.dwLowDateTime = static_cast<DWORD>(ticks & 0xffffffff);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    const bool set = ::SetFileTime(handle, nullptr, &time, &time);
    // CloseHandle stands first so that the handle is closed even when setting the time failed.
    return ::CloseHandle(handle) && set;
}

} // namespace testsupport
