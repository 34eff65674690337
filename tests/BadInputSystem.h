#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// What the bad-input rows need from the system beyond Qt: special files and
// limits on the child process, with a POSIX side and a Windows side. The
// Windows side makes no FIFO, socket or limit; the rows that need one are
// skipped there (see posixOnlyReason in SnapshotRun.cpp).
namespace badinput {

// How the child process is held back.
enum class ChildLimit {
    None,
    FileSize,      // RLIMIT_FSIZE with SIGXFSZ ignored: writes fail with EFBIG
    FileSizeKills, // RLIMIT_FSIZE with SIGXFSZ at its default: killed part way through
    Unprivileged,  // as nobody when the test runs as root
    AddressSpace,  // RLIMIT_AS of room for the tool, as ulimit -v sets it
    ReaderGone,    // standard output a pipe whose reading end is closed, SIGPIPE at its default
};

bool makeFifo(const QString &path);
// A Unix domain socket bound to path stays there as a socket file.
bool makeSocket(const QString &path);
bool makeHardLink(const QString &existing, const QString &name);
// The last name of an existing file or directory in its 8.3 short form; empty
// where the system or the volume makes none.
QString shortName(const QString &path);
// Sets all twelve mode bits, set-user-ID, set-group-ID and sticky among them;
// false where the system has no such bits.
bool setModeBits(const QString &path, unsigned bits);
// All twelve mode bits of the file, or -1 when they cannot be read.
int modeBits(const QString &path);
void limitChild(QProcess &process, ChildLimit limit);
// False when the tests run as root and there is no user 'nobody' to drop to.
bool canRunUnprivileged();
// Reads a FIFO until the process that writes it has ended and it is drained.
QByteArray readFifoWhileRunning(const QString &path, QProcess &process, int timeoutMs);
// Sends the child SIGINT, as Ctrl+C in its terminal would; false where the
// system has no such signal to send to one process.
bool interrupt(QProcess &process);

} // namespace badinput
