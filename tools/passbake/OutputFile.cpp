#include "OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace passbake {

namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int kMaxLinkDepth = 40;
constexpr int kMaxNameAttempts = 100;
constexpr int kRandomSuffixLength = 6;

// Where the bytes of one request go, and what is kept to undo it.
struct PreparedOutput {
    QByteArray target;    // the file replaced, symbolic links followed
    QByteArray temporary; // the new bytes, beside the target; empty when written in place
    QByteArray backup;    // the previous bytes, beside the target; empty when there was no file
    bool inPlace = false; // a device or FIFO
    bool replaced = false;
};

// A name beside target that nothing uses yet: the target's name, cut short
// where a long one would make the whole exceed the longest name a directory
// entry may have, and a random suffix.
QByteArray nameBeside(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray directory = target.left(slash + 1);
    QByteArray name = target.mid(slash + 1);
    name.truncate(NAME_MAX - 1 - kRandomSuffixLength);
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(kRandomSuffixLength, '\0');
    for (char &c : suffix)
        c = kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet - 1))];
    return directory + name + '.' + suffix;
}

// Creates a new file beside target, with target's permissions when it has
// some; -1 when none could be made.
int createBeside(const QByteArray &target, const struct stat *previous, QByteArray &name)
{
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        name = nameBeside(target);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (previous)
                ::fchmod(fd, previous->st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return -1;
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Network file systems and quotas report a failed write as late as the sync
// or the close, so both count.
bool writeSyncAndClose(int fd, const QByteArray &bytes)
{
    const bool written = writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

bool readAll(const QByteArray &path, QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char block[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, block, sizeof block)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        bytes.append(block, got);
    }
    ::close(fd);
    return got == 0;
}

// A second name for the previous file, so a rollback can rename it back; a
// copy where the file system has no hard links.
bool keepPreviousFile(PreparedOutput &output, const struct stat &previous)
{
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        output.backup = nameBeside(output.target);
        if (::link(output.target.constData(), output.backup.constData()) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    QByteArray bytes;
    const int fd = readAll(output.target, bytes) ? createBeside(output.target, &previous, output.backup) : -1;
    if (fd >= 0 && writeSyncAndClose(fd, bytes))
        return true;
    if (fd >= 0)
        ::unlink(output.backup.constData());
    output.backup.clear();
    return false;
}

void removeIfNamed(const QByteArray &path)
{
    if (!path.isEmpty())
        ::unlink(path.constData());
}

// Writes the request's bytes to a temporary file beside its target, and keeps
// the previous file under a second name.
OutputFailure::Step prepare(const OutputRequest &request, PreparedOutput &output)
{
    QString target;
    if (!followLinks(request.path, target))
        return OutputFailure::Open;
    output.target = QFile::encodeName(target);
    struct stat previous;
    const bool exists = ::stat(output.target.constData(), &previous) == 0;
    if (exists && S_ISDIR(previous.st_mode))
        return OutputFailure::Open;
    if (exists && !S_ISREG(previous.st_mode)) {
        output.inPlace = true;
        return OutputFailure::None;
    }
    const int fd = createBeside(output.target, exists ? &previous : nullptr, output.temporary);
    if (fd < 0)
        return OutputFailure::Open;
    if (!writeSyncAndClose(fd, request.bytes))
        return OutputFailure::Write;
    if (exists && !keepPreviousFile(output, previous))
        return OutputFailure::Write;
    return OutputFailure::None;
}

OutputFailure::Step writeInPlace(const PreparedOutput &output, const QByteArray &bytes)
{
    const int fd = ::open(output.target.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return OutputFailure::Open;
    const bool written = writeAll(fd, bytes.constData(), bytes.size());
    return ::close(fd) == 0 && written ? OutputFailure::None : OutputFailure::Write;
}

// Puts back every replaced file and removes whatever the run created. A
// previous file that cannot be renamed back stays under its second name.
void rollBack(std::vector<PreparedOutput> &outputs)
{
    for (auto output = outputs.rbegin(); output != outputs.rend(); ++output) {
        if (!output->replaced) {
            removeIfNamed(output->temporary);
            removeIfNamed(output->backup);
        } else if (!output->backup.isEmpty()) {
            ::rename(output->backup.constData(), output->target.constData());
        } else {
            ::unlink(output->target.constData());
        }
    }
}

bool fail(std::vector<PreparedOutput> &outputs, int index, OutputFailure::Step step, OutputFailure &failure)
{
    rollBack(outputs);
    failure.step = step;
    failure.index = index;
    return false;
}

} // namespace

bool followLinks(const QString &path, QString &target)
{
    target = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            return true;
        target = info.symLinkTarget();
    }
    return false;
}

bool writeOutputs(const QList<OutputRequest> &requests, OutputFailure &failure)
{
    failure = OutputFailure();
    std::vector<PreparedOutput> outputs(static_cast<std::size_t>(requests.size()));
    for (int i = 0; i < requests.size(); ++i) {
        const OutputFailure::Step step = prepare(requests.at(i), outputs[static_cast<std::size_t>(i)]);
        if (step != OutputFailure::None)
            return fail(outputs, i, step, failure);
    }
    for (int i = 0; i < requests.size(); ++i) {
        PreparedOutput &output = outputs[static_cast<std::size_t>(i)];
        if (output.inPlace)
            continue;
        if (::rename(output.temporary.constData(), output.target.constData()) != 0)
            return fail(outputs, i, OutputFailure::Write, failure);
        output.replaced = true;
    }
    for (int i = 0; i < requests.size(); ++i) {
        if (!outputs[static_cast<std::size_t>(i)].inPlace)
            continue;
        const OutputFailure::Step step = writeInPlace(outputs[static_cast<std::size_t>(i)], requests.at(i).bytes);
        if (step != OutputFailure::None)
            return fail(outputs, i, step, failure);
    }
    for (const PreparedOutput &output : outputs)
        removeIfNamed(output.backup);
    return true;
}

bool fileHoldsBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

} // namespace passbake
