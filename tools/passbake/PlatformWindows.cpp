#include "Platform.h"

#include <QDir>

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace passbake::platform {

const char *const kTextLineEnd = "\r\n";
const char *const kArgumentEncoding = "UTF-16";

namespace {

// The longest name a directory entry may hold, in UTF-16 code units.
constexpr int kLongestFileName = 255;

std::wstring widePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(File file)
{
    return reinterpret_cast<HANDLE>(file.handle);
}

bool openAs(const QString &path, DWORD access, DWORD disposition, File &file)
{
    if (injectedFailure(Operation::Open, path)) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const HANDLE handle = ::CreateFileW(widePath(path).c_str(), access,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    file = File{reinterpret_cast<qintptr>(handle), path, 0};
    return handle != INVALID_HANDLE_VALUE;
}

Creation creationAfterFailure()
{
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Creation::NameTaken : Creation::Failed;
}

} // namespace

bool fileStatus(const QString &path, FileStatus &status)
{
    // No access asked for: a file open elsewhere, or one without read rights, still tells what it is.
    const HANDLE handle = ::CreateFileW(widePath(path).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool onDisk = ::GetFileType(handle) == FILE_TYPE_DISK;
    const bool known = !onDisk || ::GetFileInformationByHandle(handle, &information);
    ::CloseHandle(handle);
    if (!known)
        return false;
    status.directory = onDisk && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    status.regular = onDisk && !status.directory;
    status.replaceable = !onDisk || !(information.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    status.identity = onDisk ? QStringLiteral("%1:%2:%3")
                                   .arg(information.dwVolumeSerialNumber)
                                   .arg(information.nFileIndexHigh)
                                   .arg(information.nFileIndexLow)
                             : QStringLiteral("device:") + path.toCaseFolded();
    status.permissions = 0;
    return true;
}

Creation createNewFile(const QString &path, const FileStatus *, File &file)
{
    // The new file takes its permissions from its directory, as Windows files do.
    if (!openAs(path, GENERIC_WRITE, CREATE_NEW, file))
        return creationAfterFailure();
    return Creation::Created;
}

bool openForWriting(const QString &path, File &file)
{
    return openAs(path, GENERIC_WRITE, OPEN_EXISTING, file);
}

bool openForReading(const QString &path, File &file)
{
    return openAs(path, GENERIC_READ, OPEN_EXISTING, file);
}

qint64 readSome(File &file, char *data, qint64 maxSize)
{
    if (injectedFailure(Operation::Read, file.path, file.reads++))
        return -1;
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(qMin<qint64>(maxSize, 1 << 30));
    if (!::ReadFile(handleOf(file), data, wanted, &got, nullptr))
        return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    return got;
}

bool writeAll(File file, const char *data, qint64 size)
{
    while (size > 0) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(qMin<qint64>(size, 1 << 30));
        if (!::WriteFile(handleOf(file), data, wanted, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool sync(File file)
{
    return !injectedFailure(Operation::Sync, file.path) && ::FlushFileBuffers(handleOf(file));
}

bool close(File file)
{
    return ::CloseHandle(handleOf(file)) && !injectedFailure(Operation::Close, file.path);
}

Creation keepSecondName(const QString &existing, const QString &secondName)
{
    const std::wstring from = widePath(existing);
    const std::wstring to = widePath(secondName);
    if (::CreateHardLinkW(to.c_str(), from.c_str(), nullptr))
        return Creation::Created;
    if (creationAfterFailure() == Creation::NameTaken)
        return Creation::NameTaken;
    // A volume without hard links (FAT, some network shares): CopyFileW keeps
    // the bytes, the attributes and the modification time.
    if (::CopyFileW(from.c_str(), to.c_str(), TRUE))
        return Creation::Created;
    return creationAfterFailure();
}

bool replaceFile(const QString &from, const QString &to)
{
    return !injectedFailure(Operation::Rename, to)
        && ::MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool removeFile(const QString &path)
{
    return ::DeleteFileW(widePath(path).c_str());
}

bool fileNameFits(const QString &name)
{
    return name.size() <= kLongestFileName;
}

// NTFS, FAT and exFAT tell no letters apart by case unless a directory is set up to.
QString newFileIdentity(const QString &canonicalPath)
{
    return canonicalPath.toCaseFolded();
}

// UTF-8, as on Linux: the ANSI code page cannot spell every path the tool
// takes, and a message that names a file must name it whole.
QByteArray messageBytes(const QString &line)
{
    return line.toUtf8();
}

// Read as UTF-16 from the process, whatever argv holds in the ANSI code page,
// and passed on as UTF-8. A text holding half of a surrogate pair, which UTF-8
// cannot carry, is passed on as a byte that is no UTF-8, so argumentText
// refuses it instead of reading another name.
QByteArrayList commandLineArguments(int, char *[])
{
    int count = 0;
    LPWSTR *wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    QByteArrayList arguments;
    for (int i = 0; wide && i < count; ++i) {
        const QString text = QString::fromWCharArray(wide[i]);
        const QByteArray utf8 = text.toUtf8();
        arguments.append(QString::fromUtf8(utf8) == text ? utf8 : QByteArray("\xff"));
    }
    ::LocalFree(wide);
    return arguments;
}

bool argumentText(const QByteArray &argument, QString &text)
{
    text = QString::fromUtf8(argument);
    return text.toUtf8() == argument;
}

// Windows has no signal for a file-size limit: a write past one fails. The
// messages keep their bytes on every platform, which build tools and editors
// read with either line end; only the header is a text file of the platform,
// standard output included when it is the header.
void prepareProcess()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace passbake::platform
