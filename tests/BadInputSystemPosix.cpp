/*
 * Gives the bad-input tests their special files, mode bits, child limits and signals through POSIX
 * calls. The file helpers turn a QString into the system's file name encoding and report failure
 * by their return value. limitChild only installs a function that QProcess runs in the child
 * between fork and exec, so it has to be called before the process starts, and the limits never
 * touch the test itself.
 */
#include "BadInputSystem.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace badinput {

namespace {

// Well below the header's size, so the write fails part way through.
constexpr rlim_t kFileSizeLimit = 16 * 1024;
// Room for the tool, not for a 50 MB line read as UTF-16.
constexpr rlim_t kMemoryLimit = 150000 * 1024;

// Sets the soft and the hard limit alike, so an unprivileged child cannot raise it again.
void setFileSizeLimit(rlim_t limit)
{
    const rlimit value{limit, limit};
    setrlimit(RLIMIT_FSIZE, &value);
}

} // namespace

bool makeFifo(const QString &path)
{
    return mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, which leaves room for the closing zero byte that the cleared
    // address provides.
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the name that bind made in the file system.
    if (fd >= 0)
        close(fd);
    return bound;
}

bool makeHardLink(const QString &existing, const QString &name)
{
    // Fails when the new name already exists or lies on another file system.
    return link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
}

// A POSIX file system keeps one name per directory entry.
QString shortName(const QString &)
{
    return QString();
}

// Runs in the child between fork and exec, so only async-signal-safe calls.
bool setModeBits(const QString &path, unsigned bits)
{
    return ::chmod(QFile::encodeName(path).constData(), bits) == 0;
}

int modeBits(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // The mask drops the file type, which st_mode carries in its higher bits.
    return info.st_mode & 07777;
}

void limitChild(QProcess &process, ChildLimit limit)
{
    switch (limit) {
    case ChildLimit::FileSize:
        process.setChildProcessModifier([] {
            // An ignored signal stays ignored across exec, so the program started sees a failed
            // write instead of being killed.
            signal(SIGXFSZ, SIG_IGN);
            setFileSizeLimit(kFileSizeLimit);
        });
        break;
    case ChildLimit::FileSizeKills:
        process.setChildProcessModifier([] {
            // The default action of SIGXFSZ dumps core, which a limit of 0 prevents.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            signal(SIGXFSZ, SIG_DFL);
            setFileSizeLimit(kFileSizeLimit);
        });
        break;
    case ChildLimit::Unprivileged:
        if (geteuid() == 0) {
            // Looked up in the parent, since getpwnam is not async-signal-safe. A missing user
            // leaves uid 0, on which the child exits with 127 rather than run as root.
            const passwd *nobody = getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 0;
            const gid_t gid = nobody ? nobody->pw_gid : 0;
            process.setChildProcessModifier([uid, gid] {
                // Groups go first and the user last: after setuid the child would lack the
                // privilege to change its groups.
                if (uid == 0 || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                    _exit(127);
            });
        }
        break;
    case ChildLimit::AddressSpace:
        process.setChildProcessModifier([] {
            const rlimit limit{kMemoryLimit, kMemoryLimit};
            setrlimit(RLIMIT_AS, &limit);
        });
        break;
    case ChildLimit::ReaderGone:
        process.setChildProcessModifier([] {
            int ends[2];
            if (pipe(ends) != 0 || close(ends[0]) != 0 || dup2(ends[1], STDOUT_FILENO) < 0)
                _exit(127);
            close(ends[1]);
            // Needed because an ignored SIGPIPE would survive exec, and the write would then fail
            // instead of ending the child.
            signal(SIGPIPE, SIG_DFL);
        });
        break;
    case ChildLimit::None:
        break;
    }
}

bool canRunUnprivileged()
{
    return geteuid() != 0 || getpwnam("nobody");
}

QByteArray readFifoWhileRunning(const QString &path, QProcess &process, int timeoutMs)
{
    QByteArray received;
    // With O_NONBLOCK the open returns at once even if no writer has come yet.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return received;
    QElapsedTimer timer;
    timer.start();
    char buffer[65536];
    while (!timer.hasExpired(timeoutMs)) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            received.append(buffer, static_cast<qsizetype>(got));
            continue;
        }
        // A read of 0 only says that no writer has the FIFO open, which is also so before the
        // child opens it. Hence the child must have ended as well.
        if (got == 0 && process.state() == QProcess::NotRunning)
            break;
        process.waitForFinished(10);
    }
    close(fd);
    return received;
}

bool interrupt(QProcess &process)
{
    // A process id of 0 means nothing is running, and kill with 0 would signal the test's own
    // process group.
    return process.processId() > 0 && kill(pid_t(process.processId()), SIGINT) == 0;
}

} // namespace badinput
