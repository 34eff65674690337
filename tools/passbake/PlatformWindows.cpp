#include "Platform.h"

#include "Files.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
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
// How long a wait for a lock sleeps between two tries.
constexpr DWORD kLockPollMilliseconds = 5;
// How often a replace refused while another process holds the target open is
// tried again, kLockPollMilliseconds apart: about a second in all.
constexpr int kReplaceRetries = 200;

// The names Win32 opens as a device whatever follows them after a dot.
const char16_t *const kDeviceNames[] = {
    u"CON",  u"PRN",  u"AUX",  u"NUL",  u"COM1", u"COM2", u"COM3", u"COM4", u"COM5", u"COM6", u"COM7",
    u"COM8", u"COM9", u"COM\u00b9", u"COM\u00b2", u"COM\u00b3", u"LPT1", u"LPT2", u"LPT3", u"LPT4", u"LPT5",
    u"LPT6", u"LPT7", u"LPT8", u"LPT9", u"LPT\u00b9", u"LPT\u00b2", u"LPT\u00b3",
};

volatile std::sig_atomic_t caughtSignal = 0;

// Taken from GetLastError at once, which some calls that succeed clear.
bool failedWith(DWORD error, Failure &failure)
{
    failure = Failure{error};
    return false;
}

bool failed(Failure &failure)
{
    return failedWith(::GetLastError(), failure);
}

void recordSignal(int signal)
{
    if (caughtSignal == 0)
        caughtSignal = signal;
}

// Runs on a thread of its own. Windows ends the process once the handler of
// a closed console returns, so that one waits for the run to put its outputs
// back and end the process itself.
BOOL WINAPI recordConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
        recordSignal(SIGINT);
        return TRUE;
    case CTRL_BREAK_EVENT:
        recordSignal(SIGBREAK);
        return TRUE;
    default:
        recordSignal(SIGTERM);
        ::Sleep(INFINITE);
        return TRUE;
    }
}

// The C runtime's signals, which raise() delivers without a console.
void recordRaisedSignal(int signal)
{
    recordSignal(signal);
    std::signal(signal, recordRaisedSignal);
}

std::wstring widePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(File file)
{
    return reinterpret_cast<HANDLE>(file.handle);
}

bool openAs(const QString &path, DWORD access, DWORD disposition, File &file, Failure &failure)
{
    const HANDLE handle = ::CreateFileW(widePath(path).c_str(), access,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    file = File{reinterpret_cast<qintptr>(handle)};
    return handle != INVALID_HANDLE_VALUE || failed(failure);
}

Creation creationAfter(const Failure &failure)
{
    return failure.code == ERROR_FILE_EXISTS || failure.code == ERROR_ALREADY_EXISTS ? Creation::NameTaken
                                                                                      : Creation::Failed;
}

// The spellings POSIX systems give the process's streams name no file on
// Windows: read as the streams, a build step that writes its header to
// standard output runs on both.
bool streamOfSpelling(const QString &path, int &number)
{
    if (path == QLatin1String("/dev/stdout") || path == QLatin1String("/dev/stderr")) {
        number = path == QLatin1String("/dev/stdout") ? 1 : 2;
        return true;
    }
    for (const char *directory : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.startsWith(QLatin1String(directory)))
            continue;
        const QString digits = path.mid(qsizetype(qstrlen(directory)));
        bool isNumber = !digits.isEmpty();
        for (const QChar digit : digits)
            isNumber = isNumber && digit >= QLatin1Char('0') && digit <= QLatin1Char('9');
        number = isNumber ? digits.toInt(&isNumber) : 0;
        return isNumber;
    }
    return false;
}

// The handle of the C runtime's descriptor, which is the standard one for 0, 1 and 2.
HANDLE streamHandle(int number)
{
    const intptr_t handle = _get_osfhandle(number);
    if (handle == -1 || handle == -2 || ::GetFileType(reinterpret_cast<HANDLE>(handle)) == FILE_TYPE_UNKNOWN)
        return INVALID_HANDLE_VALUE;
    return reinterpret_cast<HANDLE>(handle);
}

// What a pipe or a console behind a stream is: it has no file identity.
QString streamIdentity(int number)
{
    return QStringLiteral("stream:%1").arg(number);
}

// A file on a disk is known by its volume and index, anything else by otherIdentity.
bool describeHandle(HANDLE handle, const QString &otherIdentity, FileStatus &status, Failure &failure)
{
    BY_HANDLE_FILE_INFORMATION information;
    const bool onDisk = ::GetFileType(handle) == FILE_TYPE_DISK;
    if (onDisk && !::GetFileInformationByHandle(handle, &information))
        return failed(failure);
    status.directory = onDisk && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    status.regular = onDisk && !status.directory;
    status.replaceable = !onDisk || !(information.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    status.identity = onDisk ? QStringLiteral("%1:%2:%3")
                                   .arg(information.dwVolumeSerialNumber)
                                   .arg(information.nFileIndexHigh)
                                   .arg(information.nFileIndexLow)
                             : otherIdentity;
    status.permissions = 0;
    return true;
}

// A stream whose file Wine cannot describe, one it opened for the process
// from a descriptor of the host, is known by its number.
bool streamStatus(int number, FileStatus &status)
{
    const HANDLE handle = streamHandle(number);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    Failure unknown;
    if (!describeHandle(handle, streamIdentity(number), status, unknown)) {
        status = FileStatus();
        status.identity = streamIdentity(number);
    }
    return true;
}

} // namespace

QString Failure::reason() const
{
    const DWORD error = static_cast<DWORD>(code);
    wchar_t *text = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                              | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                          reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString reason = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    ::LocalFree(text);
    // Some codes have no text in the system's messages; the number still tells which.
    if (reason.isEmpty())
        return QStringLiteral("error %1").arg(error);
    // The system's sentences end in a full stop, strerror's reasons do not.
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

bool fileStatus(const QString &path, FileStatus &status, Failure &failure)
{
    int number = 0;
    if (streamOfSpelling(path, number))
        return streamStatus(number, status);
    // No access asked for: a file open elsewhere, or one without read rights, still tells what it is.
    const HANDLE handle = ::CreateFileW(widePath(path).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failed(failure);
    const bool known = describeHandle(handle, QStringLiteral("device:") + path.toCaseFolded(), status, failure);
    ::CloseHandle(handle);
    return known;
}

// What MoveFileExW says when it is asked to rename over either.
bool canReplace(const FileStatus &status, Failure &failure)
{
    return (!status.directory && status.replaceable) || failedWith(ERROR_ACCESS_DENIED, failure);
}

Creation SystemFiles::createNewFile(const QString &path, const FileStatus *, File &file, Failure &failure)
{
    // The new file takes its permissions from its directory, as Windows files do.
    if (!openAs(path, GENERIC_WRITE, CREATE_NEW, file, failure))
        return creationAfter(failure);
    return Creation::Created;
}

bool SystemFiles::openForWriting(const QString &path, File &file, Failure &failure)
{
    return openAs(path, GENERIC_WRITE, OPEN_EXISTING, file, failure);
}

bool SystemFiles::openForReading(const QString &path, File &file, Failure &failure)
{
    return openAs(path, GENERIC_READ, OPEN_EXISTING, file, failure);
}

qint64 SystemFiles::readSome(File file, char *data, qint64 maxSize, Failure &failure)
{
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(qMin<qint64>(maxSize, 1 << 30));
    if (!::ReadFile(handleOf(file), data, wanted, &got, nullptr)) {
        if (::GetLastError() == ERROR_BROKEN_PIPE)
            return 0;
        failed(failure);
        return -1;
    }
    return got;
}

bool SystemFiles::writeAll(File file, const char *data, qint64 size, Failure &failure)
{
    while (size > 0) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(qMin<qint64>(size, 1 << 30));
        if (!::WriteFile(handleOf(file), data, wanted, &written, nullptr))
            return failed(failure);
        if (written == 0)
            return failedWith(ERROR_WRITE_FAULT, failure);
        data += written;
        size -= written;
    }
    return true;
}

bool SystemFiles::sync(File file, Failure &failure)
{
    return ::FlushFileBuffers(handleOf(file)) || failed(failure);
}

bool SystemFiles::close(File file, Failure &failure)
{
    return ::CloseHandle(handleOf(file)) || failed(failure);
}

Creation SystemFiles::linkFile(const QString &existing, const QString &secondName, Failure &failure)
{
    if (::CreateHardLinkW(widePath(secondName).c_str(), widePath(existing).c_str(), nullptr))
        return Creation::Created;
    failed(failure);
    return creationAfter(failure);
}

// CopyFileW keeps the bytes, the attributes and the modification time.
Creation SystemFiles::copyFile(const QString &existing, const QString &copy, Failure &failure)
{
    if (::CopyFileW(widePath(existing).c_str(), widePath(copy).c_str(), TRUE))
        return Creation::Created;
    failed(failure);
    return creationAfter(failure);
}

// Windows refuses to replace a file that any process holds open, even one
// that shares deletion, as another run does for a moment when it reads the
// identity of its outputs, or a virus scanner or an indexer may: such a
// refusal passes once they close it. A read-only target or a directory is
// refused for good, and at once.
namespace {
bool replaceMayPass(DWORD error, const std::wstring &target)
{
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
        return false;
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES
        && !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}
} // namespace

bool SystemFiles::replaceFile(const QString &from, const QString &to, Failure &failure)
{
    const std::wstring source = widePath(from);
    const std::wstring target = widePath(to);
    for (int retry = 0;; ++retry) {
        if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if (retry == kReplaceRetries || interruption() != 0 || !replaceMayPass(error, target))
            return failedWith(error, failure);
        ::Sleep(kLockPollMilliseconds);
    }
}

bool fileSize(File file, qint64 &size)
{
    LARGE_INTEGER bytes;
    if (!::GetFileSizeEx(handleOf(file), &bytes))
        return false;
    size = bytes.QuadPart;
    return true;
}

bool removeFile(const QString &path)
{
    return ::DeleteFileW(widePath(path).c_str());
}

QList<QString> fileNamesStartingWith(const QString &directory, QLatin1String prefix)
{
    QList<QString> names;
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = widePath(directory + QLatin1Char('/') + prefix + QLatin1Char('*'));
    const HANDLE listing = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                              nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE)
        return names;
    do {
        // The pattern matches short names too, so the long name is tested again.
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (!(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            && name.startsWith(prefix))
            names.append(name);
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    return names;
}

bool makeDirectory(const QString &path, Failure &failure)
{
    const std::wstring name = widePath(path);
    if (::CreateDirectoryW(name.c_str(), nullptr))
        return true;
    const DWORD error = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    return (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES
            && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        || failedWith(error, failure);
}

// Opened without delete sharing, so that no holder removes the file while
// another has it open: the last one to close it removes it, through a handle
// that shares nothing, which only that one can open.
Locking lockFile(const QString &path, FileLock &lock)
{
    const std::wstring name = widePath(path);
    for (;;) {
        const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                            FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            // Another holder is removing the file: it is gone once that handle closes.
            if (::GetLastError() != ERROR_SHARING_VIOLATION)
                return Locking::Unavailable;
            if (caughtSignal != 0)
                return Locking::Interrupted;
            ::Sleep(kLockPollMilliseconds);
            continue;
        }
        // Polled, so that an interruption recorded on the console's thread ends the wait.
        for (;;) {
            OVERLAPPED whole = {};
            if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
                lock = FileLock{reinterpret_cast<qintptr>(handle), path};
                return Locking::Locked;
            }
            const DWORD error = ::GetLastError();
            if (error != ERROR_LOCK_VIOLATION || caughtSignal != 0) {
                ::CloseHandle(handle);
                return error == ERROR_LOCK_VIOLATION ? Locking::Interrupted : Locking::Unavailable;
            }
            ::Sleep(kLockPollMilliseconds);
        }
    }
}

void unlockFile(const FileLock &lock)
{
    ::CloseHandle(reinterpret_cast<HANDLE>(lock.handle));
    const HANDLE last = ::CreateFileW(widePath(lock.path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (last != INVALID_HANDLE_VALUE)
        ::CloseHandle(last);
}

bool fileNameFits(const QString &name, Failure &failure)
{
    return name.size() <= kLongestFileName || failedWith(ERROR_FILENAME_EXCED_RANGE, failure);
}

bool openStream(int number, File &stream)
{
    const HANDLE handle = streamHandle(number);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    stream = File{reinterpret_cast<qintptr>(handle)};
    return true;
}

// Qt's reading of a link is the system's: Windows joins a relative target to
// the link's directory by spelling, ".." included.
bool symbolicLinkTarget(const QString &path, QString &target)
{
    const QFileInfo info(path);
    if (!info.isSymbolicLink())
        return false;
    target = info.symLinkTarget();
    return true;
}

// NTFS, FAT and exFAT tell no letters apart by case unless a directory is set up to.
bool newFilePlace(const QString &path, QString &directory, QString &name)
{
    const std::wstring wide = widePath(path);
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return false;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return false;
    full.resize(length);
    QString fullPath = QDir::fromNativeSeparators(QString::fromStdWString(full));
    while (fullPath.endsWith(QLatin1Char('/')))
        fullPath.chop(1);
    const qsizetype slash = fullPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    name = fullPath.mid(slash + 1).toCaseFolded();
    directory = fullPath.left(slash);
    // "C:" alone is the working directory on drive C, not its root.
    if (directory.endsWith(QLatin1Char(':')) || directory.isEmpty())
        directory += QLatin1Char('/');
    return !name.isEmpty();
}

bool deviceNameAsFileName(const QString &path, QString &device)
{
    qsizetype start = path.size();
    while (start > 0 && path.at(start - 1) != QLatin1Char('/') && path.at(start - 1) != QLatin1Char('\\')
           && path.at(start - 1) != QLatin1Char(':'))
        --start;
    const QString name = path.mid(start);
    qsizetype end = 0;
    while (end < name.size() && name.at(end) != QLatin1Char('.'))
        ++end;
    while (end > 0 && name.at(end - 1) == QLatin1Char(' '))
        --end;
    const QString base = name.left(end).toUpper();
    if (base.size() == name.size())
        return false;
    for (const char16_t *deviceName : kDeviceNames) {
        if (base == QStringView(deviceName)) {
            device = base;
            return true;
        }
    }
    return false;
}

QList<OpenStream> writableStreams()
{
    QList<OpenStream> streams;
    for (const int number : {1, 2}) {
        FileStatus status;
        if (streamStatus(number, status))
            streams.append({number, status.identity});
    }
    return streams;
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

// Windows has no signal for a file-size limit or a closed pipe: a write past
// one or into one fails. The messages keep their bytes on every platform,
// which build tools and editors read with either line end; only the header is
// a text file of the platform, standard output included when it is the header.
void prepareProcess()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    ::SetConsoleCtrlHandler(recordConsoleEvent, TRUE);
    for (const int signal : {SIGINT, SIGTERM, SIGBREAK})
        std::signal(signal, recordRaisedSignal);
}

int interruption()
{
    return caughtSignal;
}

} // namespace passbake::platform
