#include "OutputFile.h"

#include "Files.h"
#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace passbake {

namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int kMaxLinkDepth = 40;
constexpr int kMaxNameAttempts = 100;
constexpr int kRandomSuffixLength = 6;
const char kRandomAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The files a run makes beside its outputs: temporary files and second names
// ".passbake-NAME.XXXXXX.tmp", and the lock of each directory ".passbake.lock".
// Under the lock of a directory no other run has a file of the first kind
// there, so each one found is a killed run's.
const QLatin1String kBesidePrefix(".passbake-");
const QLatin1String kBesideSuffix(".tmp");
const QLatin1String kLockFileName(".passbake.lock");

// Where the bytes of one request go, and what is kept to undo it.
struct PreparedOutput {
    QString target;       // the file replaced, symbolic links followed
    QString directory;    // the target's directory, canonical; empty when there is none
    QString temporary;    // the new bytes, beside the target; empty when written in place
    QString backup;       // the previous bytes, beside the target; empty when there was no file
    bool inPlace = false; // a device, FIFO or open stream
    bool isStream = false;
    bool kept = false;    // holds the request's bytes already
    platform::File stream;
    bool replaced = false;
};

// A name beside target that nothing uses yet: the target's name, cut short
// where a long one would make the whole exceed the longest name a directory
// entry may have, between the prefix and a random suffix.
QString nameBeside(const QString &target)
{
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    const QString directory = target.left(slash + 1);
    QString name = target.mid(slash + 1);
    QString suffix = QStringLiteral(".");
    for (int i = 0; i < kRandomSuffixLength; ++i)
        suffix += QLatin1Char(kRandomAlphabet[QRandomGenerator::global()->bounded(int(sizeof kRandomAlphabet - 1))]);
    suffix += kBesideSuffix;
    platform::Failure tooLong;
    while (!name.isEmpty() && !platform::fileNameFits(kBesidePrefix + name + suffix, tooLong))
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return directory + kBesidePrefix + name + suffix;
}

bool isNameBeside(const QString &name)
{
    const qsizetype randomEnd = name.size() - kBesideSuffix.size();
    const qsizetype dot = randomEnd - kRandomSuffixLength - 1;
    if (!name.startsWith(kBesidePrefix) || !name.endsWith(kBesideSuffix) || dot < kBesidePrefix.size()
        || name.at(dot) != QLatin1Char('.'))
        return false;
    for (qsizetype i = dot + 1; i < randomEnd; ++i) {
        if (!QLatin1String(kRandomAlphabet).contains(name.at(i)))
            return false;
    }
    return true;
}

// Creates a new file beside target, with the permissions of the file there
// when there is one.
bool createBeside(platform::Files &files, const QString &target, const platform::FileStatus *previous,
                  QString &name, platform::File &file, platform::Failure &failure)
{
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        name = nameBeside(target);
        const platform::Creation created = files.createNewFile(name, previous, file, failure);
        if (created == platform::Creation::Created)
            return true;
        if (created == platform::Creation::Failed)
            break;
    }
    name.clear();
    return false;
}

// Closes the file after writing to it: network file systems and quotas report
// a failed write as late as the sync or the close, so both count. The first
// failure is the reason.
bool closeAfterWriting(platform::Files &files, platform::File file, bool written, platform::Failure &failure)
{
    platform::Failure closing;
    if (files.close(file, closing))
        return written;
    if (written)
        failure = closing;
    return false;
}

bool writeSyncAndClose(platform::Files &files, platform::File file, const QByteArray &bytes,
                       platform::Failure &failure)
{
    const bool written =
        files.writeAll(file, bytes.constData(), bytes.size(), failure) && files.sync(file, failure);
    return closeAfterWriting(files, file, written, failure);
}

// A second name for the previous file, so a rollback can rename it back.
bool keepPreviousFile(platform::Files &files, PreparedOutput &output, platform::Failure &failure)
{
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        output.backup = nameBeside(output.target);
        const platform::Creation created = platform::keepSecondName(files, output.target, output.backup, failure);
        if (created == platform::Creation::Created)
            return true;
        if (created == platform::Creation::Failed)
            break;
    }
    output.backup.clear();
    return false;
}

void removeIfNamed(const QString &path)
{
    if (!path.isEmpty())
        platform::removeFile(path);
}

// True when path is a regular file holding exactly bytes.
bool fileHoldsBytes(platform::Files &files, const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QByteArray held;
    platform::Failure unread;
    return platform::readWholeFile(files, path, held, unread) && held == bytes;
}

// Where the request's bytes go: an open stream or a device or FIFO, written
// in place, or else the file at the end of its links.
// True when path, links followed, leads to what one of streams stands on,
// that stream filled in stream.
bool namesOpenStream(const QString &path, const QList<platform::OpenStream> &streams, platform::File &stream)
{
    platform::FileStatus status;
    platform::Failure absent;
    if (!platform::fileStatus(path, status, absent))
        return false;
    for (const platform::OpenStream &open : streams) {
        if (open.identity == status.identity)
            return platform::openStream(open.number, stream);
    }
    return false;
}

OutputFailure::Step resolve(const OutputRequest &request, const QList<platform::OpenStream> &streams,
                            PreparedOutput &output, platform::Failure &failure)
{
    if (namesOpenStream(request.path, streams, output.stream)) {
        output.inPlace = true;
        output.isStream = true;
        return OutputFailure::None;
    }
    if (!followLinks(request.path, output.target)) {
        // The system follows the loop as far as it goes, and says why it stops.
        platform::FileStatus looping;
        platform::fileStatus(request.path, looping, failure);
        return OutputFailure::Open;
    }
    platform::FileStatus status;
    platform::Failure absent;
    output.inPlace = platform::fileStatus(output.target, status, absent) && !status.regular && !status.directory;
    // As the system finds it: a ".." climbs from where a link before it leads.
    output.directory = QFileInfo(QFileInfo(output.target).path()).canonicalFilePath();
    return OutputFailure::None;
}

QString fileName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Writes the request's bytes to a temporary file beside its target, and keeps
// the previous file under a second name. Runs under the lock of the target's
// directory, so the previous file is the last one another run committed.
OutputFailure::Step prepare(platform::Files &files, const OutputRequest &request, PreparedOutput &output,
                            platform::Failure &failure)
{
    if (output.inPlace)
        return OutputFailure::None;
    platform::FileStatus previous;
    platform::Failure absent;
    const bool exists = platform::fileStatus(output.target, previous, absent);
    // A file that cannot be replaced fails here, before its second name (which
    // could not be removed either) is made.
    if (exists && !platform::canReplace(previous, failure))
        return OutputFailure::Open;
    // A file that holds its bytes already is left alone: a new modification
    // time alone would recompile everything that includes the header, or redo
    // whatever a build makes from the pictures or reads from the depfile.
    output.kept = exists && fileHoldsBytes(files, output.target, request.bytes);
    if (output.kept)
        return OutputFailure::None;
    // The temporary file's name is cut to fit; the rename onto the target's would fail.
    if (!platform::fileNameFits(QFileInfo(output.target).fileName(), failure))
        return OutputFailure::Open;
    platform::File file;
    if (!createBeside(files, output.target, exists ? &previous : nullptr, output.temporary, file, failure))
        return OutputFailure::Open;
    if (!writeSyncAndClose(files, file, request.bytes, failure))
        return OutputFailure::Write;
    if (exists && !keepPreviousFile(files, output, failure))
        return OutputFailure::Write;
    return OutputFailure::None;
}

OutputFailure::Step writeInPlace(platform::Files &files, const PreparedOutput &output, const QByteArray &bytes,
                                 platform::Failure &failure)
{
    if (output.isStream) {
        const bool written = files.writeAll(output.stream, bytes.constData(), bytes.size(), failure);
        return written ? OutputFailure::None : OutputFailure::Write;
    }
    platform::File file;
    if (!files.openForWriting(output.target, file, failure))
        return OutputFailure::Open;
    const bool written = files.writeAll(file, bytes.constData(), bytes.size(), failure);
    return closeAfterWriting(files, file, written, failure) ? OutputFailure::None : OutputFailure::Write;
}

// Puts back every replaced file and removes whatever the run created. A
// previous file that cannot be renamed back stays under its second name;
// the run reports the failure that made it roll back, not these.
void rollBack(platform::Files &files, std::vector<PreparedOutput> &outputs)
{
    platform::Failure ignored;
    for (auto output = outputs.rbegin(); output != outputs.rend(); ++output) {
        if (!output->replaced) {
            removeIfNamed(output->temporary);
            removeIfNamed(output->backup);
        } else if (!output->backup.isEmpty()) {
            files.replaceFile(output->backup, output->target, ignored);
        } else {
            platform::removeFile(output->target);
        }
    }
}

bool fail(platform::Files &files, std::vector<PreparedOutput> &outputs, int index, OutputFailure::Step step,
          const platform::Failure &reason, OutputFailure &failure)
{
    const bool interrupted = platform::interruption() != 0;
    failure.step = interrupted ? OutputFailure::Interrupted : step;
    failure.index = interrupted ? -1 : index;
    failure.reason = interrupted ? QString() : reason.reason();
    rollBack(files, outputs);
    return false;
}

// The directories in which the run replaces or creates files, each once, by
// the identity of the directory: two runs take their locks in one order, and
// no run takes one lock twice.
QStringList directoriesToLock(const std::vector<PreparedOutput> &outputs)
{
    QMap<QString, QString> directoryOfIdentity;
    for (const PreparedOutput &output : outputs) {
        platform::FileStatus status;
        platform::Failure absent;
        if (!output.inPlace && !output.directory.isEmpty() && platform::fileStatus(output.directory, status, absent))
            directoryOfIdentity.insert(status.identity, output.directory);
    }
    return directoryOfIdentity.values();
}

bool isTarget(const std::vector<PreparedOutput> &outputs, const QString &directory, const QString &name)
{
    for (const PreparedOutput &output : outputs) {
        if (!output.inPlace && output.directory == directory && fileName(output.target) == name)
            return true;
    }
    return false;
}

// The temporary files and second names a killed run left in directory, which
// the run holds the lock of; a file the run is to write keeps its bytes.
void removeLeftovers(const QString &directory, const std::vector<PreparedOutput> &outputs)
{
    const QDir dir(directory);
    for (const QString &name : platform::fileNamesStartingWith(directory, kBesidePrefix)) {
        if (isNameBeside(name) && !isTarget(outputs, directory, name))
            platform::removeFile(dir.filePath(name));
    }
}

// A directory whose lock file cannot be made or locked is written unlocked.
// Where it cannot be made, as in a read-only directory, no other file can, so
// the commit fails there as it would unless the file there holds its bytes
// already; a file system without locks is written as though no other run were.
bool lockDirectories(const std::vector<PreparedOutput> &outputs, std::vector<platform::FileLock> &locks)
{
    for (const QString &directory : directoriesToLock(outputs)) {
        platform::FileLock lock;
        switch (platform::lockFile(QDir(directory).filePath(kLockFileName), lock)) {
        case platform::Locking::Locked:
            locks.push_back(lock);
            removeLeftovers(directory, outputs);
            break;
        case platform::Locking::Unavailable:
            break;
        case platform::Locking::Interrupted:
            return false;
        }
    }
    return true;
}

bool commit(platform::Files &files, const QList<OutputRequest> &requests, std::vector<PreparedOutput> &outputs,
            OutputFailure &failure)
{
    platform::Failure reason;
    for (int i = 0; i < requests.size(); ++i) {
        const OutputFailure::Step step = prepare(files, requests.at(i), outputs[static_cast<std::size_t>(i)], reason);
        if (step != OutputFailure::None || platform::interruption())
            return fail(files, outputs, i, step, reason, failure);
    }
    for (int i = 0; i < requests.size(); ++i) {
        PreparedOutput &output = outputs[static_cast<std::size_t>(i)];
        if (output.inPlace || output.kept)
            continue;
        if (!files.replaceFile(output.temporary, output.target, reason))
            return fail(files, outputs, i, OutputFailure::Write, reason, failure);
        output.replaced = true;
        if (platform::interruption())
            return fail(files, outputs, i, OutputFailure::Interrupted, reason, failure);
    }
    // Bytes written to a device or stream cannot be taken back: the last point to stop at.
    if (platform::interruption())
        return fail(files, outputs, -1, OutputFailure::Interrupted, reason, failure);
    for (int i = 0; i < requests.size(); ++i) {
        if (!outputs[static_cast<std::size_t>(i)].inPlace)
            continue;
        const OutputFailure::Step step =
            writeInPlace(files, outputs[static_cast<std::size_t>(i)], requests.at(i).bytes, reason);
        if (step != OutputFailure::None)
            return fail(files, outputs, i, step, reason, failure);
    }
    for (const PreparedOutput &output : outputs)
        removeIfNamed(output.backup);
    return true;
}

} // namespace

bool namesStandardOutput(const QStringList &paths)
{
    constexpr int kStandardOutput = 1;
    const QList<platform::OpenStream> streams = platform::writableStreams();
    const auto standardOutput = std::find_if(streams.begin(), streams.end(),
                                             [](const platform::OpenStream &open) { return open.number == kStandardOutput; });
    if (standardOutput == streams.end())
        return false;
    for (const QString &path : paths) {
        platform::FileStatus status;
        platform::Failure absent;
        if (platform::fileStatus(path, status, absent) && status.identity == standardOutput->identity)
            return true;
    }
    return false;
}

bool followLinks(const QString &path, QString &target)
{
    target = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        QString next;
        if (!platform::symbolicLinkTarget(target, next))
            return true;
        target = next;
    }
    return false;
}

bool writeOutputs(platform::Files &files, const QList<OutputRequest> &requests, OutputFailure &failure)
{
    failure = OutputFailure();
    std::vector<PreparedOutput> outputs(static_cast<std::size_t>(requests.size()));
    const QList<platform::OpenStream> streams = platform::writableStreams();
    platform::Failure reason;
    for (int i = 0; i < requests.size(); ++i) {
        const OutputFailure::Step step = resolve(requests.at(i), streams, outputs[static_cast<std::size_t>(i)], reason);
        if (step != OutputFailure::None)
            return fail(files, outputs, i, step, reason, failure);
    }
    std::vector<platform::FileLock> locks;
    const bool written = lockDirectories(outputs, locks)
        ? commit(files, requests, outputs, failure)
        : fail(files, outputs, -1, OutputFailure::Interrupted, reason, failure);
    for (auto lock = locks.rbegin(); lock != locks.rend(); ++lock)
        platform::unlockFile(*lock);
    return written;
}

QByteArray textFileBytes(const QByteArray &lines)
{
    const QByteArray lineEnd = platform::kTextLineEnd;
    return lineEnd == "\n" ? lines : QByteArray(lines).replace('\n', lineEnd);
}

} // namespace passbake
