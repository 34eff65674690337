/*
 * Carries out file operations, directory locking and signal handling with direct POSIX calls,
 * turning Qt paths into the system's bytes just before each call. Failing calls copy errno into
 * the caller's Failure through one helper, so each caller keeps its own reason. The parts share
 * one piece of state, the first signal caught: the handler stores it, and interrupted opens,
 * reads, writes and lock waits consult it to choose between trying again and giving up.
 * prepareProcess has to run before that can work, since it installs the handler.
 */
#include "Platform.h"

#include "Files.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace passbake::platform {

const char *const kTextLineEnd = "\n";
const char *const kArgumentEncoding = "the local 8-bit encoding";

namespace {

// Set once by the handler and never cleared. It matters to a call only when that call returns
// EINTR, so a roll-back after the signal can still open, write and rename files.
volatile std::sig_atomic_t caughtSignal = 0;

// Taken from errno at once, which the next call may change.
bool failedWith(int error, Failure &failure)
{
    // The constant false lets callers write "call succeeded || failedWith(errno, failure)" and
    // return the whole expression, with failure untouched on success.
    failure = Failure{error};
    return false;
}

// A blocked call the signal cut short fails instead of starting again.
bool cutShort(int error)
{
    // EINTR with no recorded signal came from something the run does not stop for, so callers
    // repeat the call.
    return error == EINTR && caughtSignal != 0;
}

constexpr mode_t kNewFileMode = 0666;

// An inode number is unique only within its device, so both go in. The colon keeps pairs apart:
// device 1 with inode 23 gives "1:23", device 12 with inode 3 gives "12:3".
QString identityOf(const struct stat &info)
{
    // Formed for every path the run checks; QString::arg would parse a
    // pattern for each number.
    return QString::number(info.st_dev) + QLatin1Char(':') + QString::number(info.st_ino);
}

int descriptor(File file)
{
    return static_cast<int>(file.handle);
}

bool openAs(const QString &path, int flags, File &file, Failure &failure)
{
    // A file O_CREAT makes gets what any new file gets, read and write for
    // all less the umask; without a mode, open would take whatever its missing
    // argument's place holds.
    int fd = -1;
    do
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, kNewFileMode);
    while (fd < 0 && errno == EINTR && !cutShort(errno));
    // On failure the handle becomes -1, so file never keeps an earlier descriptor.
    file = File{fd};
    return fd >= 0 || failedWith(errno, failure);
}

void recordSignal(int signal)
{
    // Only the first signal is kept, so a second Ctrl-C does not change what interruption()
    // reports. A handler may do little more than store into a sig_atomic_t.
    if (caughtSignal == 0)
        caughtSignal = signal;
}

void recordInterruptions()
{
    struct sigaction action;
    // Zeroed flags leave SA_RESTART out. With it the system would resume a blocked read or write
    // by itself, and the EINTR that cutShort tests for would not arrive.
    std::memset(&action, 0, sizeof action);
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

QString Failure::reason() const
{
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(code)));
}

bool fileStatus(const QString &path, FileStatus &status, Failure &failure)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return failedWith(errno, failure);
    // Reached only when stat succeeded; on failure status keeps whatever the caller had in it.
    status.directory = S_ISDIR(info.st_mode);
    status.regular = S_ISREG(info.st_mode);
    status.identity = identityOf(info);
    // Only the read, write and execute bits carry over to a replacing file:
    // it belongs to whoever runs passbake, and a set-user-ID or set-group-ID
    // bit copied onto it would hand that user's rights to the old file's users.
    status.permissions = info.st_mode & 0777;
    return true;
}

bool canReplace(const FileStatus &status, Failure &failure)
{
    // Renaming a file over a read-only one needs write permission on the directory, not on the
    // file, so only a directory is refused here.
    return !status.directory || failedWith(EISDIR, failure);
}

Creation SystemFiles::createNewFile(const QString &path, const FileStatus *previous, File &file, Failure &failure)
{
    // O_EXCL makes the test for an existing name and the creation one step, and refuses a symbolic
    // link at path too, even a dangling one.
    if (!openAs(path, O_WRONLY | O_CREAT | O_EXCL, file, failure))
        return failure.code == EEXIST ? Creation::NameTaken : Creation::Failed;
    // The umask narrows the mode given to open, so the old bits are set afterwards: under umask
    // 022 a new file starts as 0644, and a previous 0664 is put back here. The descriptor stays
    // writable even when those bits are 0444.
    if (previous)
        ::fchmod(descriptor(file), previous->permissions);
    return Creation::Created;
}

bool SystemFiles::openForWriting(const QString &path, File &file, Failure &failure)
{
    return openAs(path, O_WRONLY, file, failure);
}

bool SystemFiles::openForReading(const QString &path, File &file, Failure &failure)
{
    return openAs(path, O_RDONLY, file, failure);
}

qint64 SystemFiles::readSome(File file, char *data, qint64 maxSize, Failure &failure)
{
    for (;;) {
        const ssize_t got = ::read(descriptor(file), data, static_cast<size_t>(maxSize));
        if (got >= 0)
            return got;
        if (errno != EINTR || cutShort(errno)) {
            failedWith(errno, failure);
            return -1;
        }
    }
}

bool SystemFiles::writeAll(File file, const char *data, qint64 size, Failure &failure)
{
    // write may take only part of the data: of 10 bytes it may accept 4, and the next round passes
    // the remaining 6. A size of 0 makes no call and succeeds.
    while (size > 0) {
        const ssize_t written = ::write(descriptor(file), data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR && !cutShort(errno))
            continue;
        if (written < 0)
            return failedWith(errno, failure);
        // A write that takes nothing sets no errno, and repeating it could loop forever, so it is
        // reported as an I/O error.
        if (written == 0)
            return failedWith(EIO, failure);
        data += written;
        size -= written;
    }
    return true;
}

bool SystemFiles::sync(File file, Failure &failure)
{
    return ::fsync(descriptor(file)) == 0 || failedWith(errno, failure);
}

bool SystemFiles::close(File file, Failure &failure)
{
    // Not repeated on EINTR: the descriptor may already be released, and its number could by then
    // belong to another file.
    return ::close(descriptor(file)) == 0 || failedWith(errno, failure);
}

Creation SystemFiles::linkFile(const QString &existing, const QString &secondName, Failure &failure)
{
    // Both names lead to the same inode, so the bytes stay reachable under secondName after a
    // rename replaces the file at existing.
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(secondName).constData()) == 0)
        return Creation::Created;
    failedWith(errno, failure);
    return failure.code == EEXIST ? Creation::NameTaken : Creation::Failed;
}

// The time is set last, since every write sets it anew.
Creation SystemFiles::copyFile(const QString &existing, const QString &copy, Failure &failure)
{
    QByteArray bytes;
    if (!readWholeFile(*this, existing, bytes, failure))
        return Creation::Failed;
    struct stat info;
    if (::stat(QFile::encodeName(existing).constData(), &info) != 0) {
        failedWith(errno, failure);
        return Creation::Failed;
    }
    FileStatus previous;
    previous.permissions = info.st_mode & 0777;
    File to;
    // Returning here on NameTaken matters: the removal further down would otherwise delete a file
    // this call did not make.
    const Creation created = createNewFile(copy, &previous, to, failure);
    if (created != Creation::Created)
        return created;
    // UTIME_OMIT leaves the access time alone; only the modification time is carried over.
    const struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
    const bool written = writeAll(to, bytes.constData(), bytes.size(), failure)
        && (::futimens(descriptor(to), times) == 0 || failedWith(errno, failure)) && sync(to, failure);
    // The close gets its own Failure and runs whether or not the writing succeeded, so the
    // descriptor is released and an earlier write error keeps its reason. Any failure removes the
    // partial copy.
    Failure closing;
    if (close(to, closing) && written)
        return Creation::Created;
    if (written)
        failure = closing;
    removeFile(copy);
    return Creation::Failed;
}

bool SystemFiles::replaceFile(const QString &from, const QString &to, Failure &failure)
{
    // rename swaps the name in one step, so a reader finds the old file or the new one. It does
    // not follow a link at to but replaces the link itself, so links must be resolved beforehand.
    // Both paths must be on one file system.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
        || failedWith(errno, failure);
}

bool fileSize(File file, qint64 &size)
{
    struct stat info;
    if (::fstat(descriptor(file), &info) != 0)
        return false;
    size = info.st_size;
    return true;
}

bool removeFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool makeDirectory(const QString &path, Failure &failure)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // stat follows links, so a link to a directory counts as one. A regular file at path fails
    // with EEXIST.
    return ::mkdir(name.constData(), 0777) == 0
        || (errno == EEXIST && ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        || failedWith(errno, failure);
}

Locking lockFile(const QString &path, FileLock &lock)
{
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        // Read access is all flock needs, so a lock file another user made can be locked too.
        const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && errno == EINTR && !cutShort(errno))
            continue;
        if (fd < 0)
            return cutShort(errno) ? Locking::Interrupted : Locking::Unavailable;
        int locked = -1;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR && !cutShort(errno));
        if (locked != 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            return cutShort(error) ? Locking::Interrupted : Locking::Unavailable;
        }
        struct stat held;
        struct stat named;
        // Say B waits on inode 10 while A holds it. A removes the file and lets go, and C creates
        // inode 11 at the path. B now holds 10 but finds 11 there, so it closes 10 and starts
        // over. Without this check B and C would both believe they hold the lock.
        if (::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino) {
            lock = FileLock{fd, path};
            return Locking::Locked;
        }
        ::close(fd);
    }
}

// Removed while still held: a process waiting for the lock then finds another
// file, or none, at the path and locks that one instead.
void unlockFile(const FileLock &lock)
{
    ::unlink(QFile::encodeName(lock.path).constData());
    ::close(static_cast<int>(lock.handle));
}

bool fileNameFits(const QString &name, Failure &failure)
{
    // The limit counts encoded bytes, not characters: in UTF-8, 130 letters of two bytes each take
    // 260, over the usual limit of 255.
    return QFile::encodeName(name).size() <= NAME_MAX || failedWith(ENAMETOOLONG, failure);
}

bool openStream(int number, File &stream)
{
    if (::fcntl(number, F_GETFD) == -1)
        return false;
    stream = File{number};
    return true;
}

bool symbolicLinkTarget(const QString &path, QString &target)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return false;
    // The extra byte reveals truncation. A link text of 6 bytes gets a buffer of 7, so a result of
    // 7 means the link grew since lstat. Some file systems report size 0 for links, hence
    // PATH_MAX.
    QByteArray text(qsizetype(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, Qt::Uninitialized);
    const ssize_t length = ::readlink(name.constData(), text.data(), static_cast<size_t>(text.size()));
    // Changed between the two calls, or empty: no link to follow.
    if (length <= 0 || length >= text.size())
        return false;
    text.truncate(length);
    target = QFile::decodeName(text);
    // A relative text starts from the link's directory: "../a.h" read at "out/link" gives
    // "out/../a.h". For a path without a slash nothing is prepended.
    if (!target.startsWith(QLatin1Char('/')))
        target.prepend(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
    return true;
}

namespace {
bool isRegularFileEntry(DIR *listing, const struct dirent &entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    // Some file systems leave the type to a look at the entry itself.
    struct stat info;
    return ::fstatat(::dirfd(listing), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}
} // namespace

QList<QString> fileNamesStartingWith(const QString &directory, QLatin1String prefix)
{
    QList<QString> names;
    DIR *listing = ::opendir(QFile::encodeName(directory).constData());
    if (!listing)
        return names;
    while (const struct dirent *entry = ::readdir(listing)) {
        // The prefix is tested first, so the type check, which may cost a system call, runs only
        // for matching names.
        if (std::strncmp(entry->d_name, prefix.data(), size_t(prefix.size())) == 0
            && isRegularFileEntry(listing, *entry))
            names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(listing);
    return names;
}

bool newFilePlace(const QString &path, QString &directory, QString &name)
{
    // Trailing slashes are skipped, but the first character is kept: "out/a.h" gives "out" and
    // "a.h", "a.h" gives "." and "a.h", "/a.h" gives "/" and "a.h". For "/" the name comes out
    // empty and the result is false.
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), end - 1);
    name = path.mid(slash + 1, end - slash - 1);
    directory = slash < 0 ? QStringLiteral(".") : path.left(slash > 0 ? slash : 1);
    return !name.isEmpty();
}

bool deviceNameAsFileName(const QString &, QString &)
{
    return false;
}

QList<OpenStream> writableStreams()
{
    QList<int> numbers{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    // Listing the directory opens a descriptor of its own, which is no stream:
    // it is open for reading only.
    if (DIR *listing = ::opendir("/dev/fd")) {
        while (const struct dirent *entry = ::readdir(listing)) {
            bool isNumber = false;
            const int number = QByteArray(entry->d_name).toInt(&isNumber);
            // Standard streams are in the list already, so only higher numbers are added; "." and
            // ".." fail the conversion.
            if (isNumber && number > STDERR_FILENO)
                numbers.append(number);
        }
        ::closedir(listing);
    }
    std::sort(numbers.begin(), numbers.end());
    QList<OpenStream> streams;
    for (const int number : numbers) {
        const int flags = ::fcntl(number, F_GETFL);
        struct stat info;
        // A number that is no longer open gives -1 and is skipped. Descriptors open for both
        // reading and writing stay in.
        if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(number, &info) != 0)
            continue;
        streams.append({number, identityOf(info)});
    }
    return streams;
}

QByteArray messageBytes(const QString &line)
{
    return line.toLocal8Bit();
}

QByteArrayList commandLineArguments(int argc, char *argv[])
{
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

// A path whose bytes come back changed would name another file, or none.
bool argumentText(const QByteArray &argument, QString &text)
{
    text = QString::fromLocal8Bit(argument);
    return text.toLocal8Bit() == argument;
}

void prepareProcess()
{
    // With these two ignored, the write itself fails, with EFBIG past the size limit and EPIPE on
    // a closed pipe, and writeAll reports it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    recordInterruptions();
}

int interruption()
{
    return caughtSignal;
}

} // namespace passbake::platform
