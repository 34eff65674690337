#include "OutputFile.h"

#include "Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <vector>

namespace passbake {

namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int kMaxLinkDepth = 40;
constexpr int kMaxNameAttempts = 100;
constexpr int kRandomSuffixLength = 6;

// Where the bytes of one request go, and what is kept to undo it.
struct PreparedOutput {
    QString target;       // the file replaced, symbolic links followed
    QString temporary;    // the new bytes, beside the target; empty when written in place
    QString backup;       // the previous bytes, beside the target; empty when there was no file
    bool inPlace = false; // a device, FIFO or open stream
    bool isStream = false;
    platform::File stream;
    bool replaced = false;
};

// A name beside target that nothing uses yet: the target's name, cut short
// where a long one would make the whole exceed the longest name a directory
// entry may have, and a random suffix.
QString nameBeside(const QString &target)
{
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    const QString directory = target.left(slash + 1);
    QString name = target.mid(slash + 1);
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix = QStringLiteral(".");
    for (int i = 0; i < kRandomSuffixLength; ++i)
        suffix += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet - 1))]);
    while (!name.isEmpty() && !platform::fileNameFits(name + suffix))
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return directory + name + suffix;
}

// Creates a new file beside target, with the permissions of the file there
// when there is one.
bool createBeside(const QString &target, const platform::FileStatus *previous, QString &name,
                  platform::File &file)
{
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        name = nameBeside(target);
        const platform::Creation created = platform::createNewFile(name, previous, file);
        if (created == platform::Creation::Created)
            return true;
        if (created == platform::Creation::Failed)
            break;
    }
    name.clear();
    return false;
}

// Network file systems and quotas report a failed write as late as the sync
// or the close, so both count.
bool writeSyncAndClose(platform::File file, const QByteArray &bytes)
{
    const bool written = platform::writeAll(file, bytes.constData(), bytes.size()) && platform::sync(file);
    return platform::close(file) && written;
}

// A second name for the previous file, so a rollback can rename it back.
bool keepPreviousFile(PreparedOutput &output)
{
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        output.backup = nameBeside(output.target);
        const platform::Creation created = platform::keepSecondName(output.target, output.backup);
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

// Writes the request's bytes to a temporary file beside its target, and keeps
// the previous file under a second name.
OutputFailure::Step prepare(const OutputRequest &request, PreparedOutput &output)
{
    if (namesOpenStream(request.path, output.stream)) {
        output.inPlace = true;
        output.isStream = true;
        return OutputFailure::None;
    }
    QString target;
    if (!followLinks(request.path, target))
        return OutputFailure::Open;
    output.target = target;
    platform::FileStatus previous;
    const bool exists = platform::fileStatus(output.target, previous);
    // A file that cannot be replaced fails here, before its second name (which
    // could not be removed either) is made.
    if (exists && (previous.directory || !previous.replaceable))
        return OutputFailure::Open;
    if (exists && !previous.regular) {
        output.inPlace = true;
        return OutputFailure::None;
    }
    // The temporary file's name is cut to fit; the rename onto the target's would fail.
    if (!platform::fileNameFits(QFileInfo(output.target).fileName()))
        return OutputFailure::Open;
    platform::File file;
    if (!createBeside(output.target, exists ? &previous : nullptr, output.temporary, file))
        return OutputFailure::Open;
    if (!writeSyncAndClose(file, request.bytes))
        return OutputFailure::Write;
    if (exists && !keepPreviousFile(output))
        return OutputFailure::Write;
    return OutputFailure::None;
}

OutputFailure::Step writeInPlace(const PreparedOutput &output, const QByteArray &bytes)
{
    if (output.isStream) {
        const bool written = platform::writeAll(output.stream, bytes.constData(), bytes.size());
        return written ? OutputFailure::None : OutputFailure::Write;
    }
    platform::File file;
    if (!platform::openForWriting(output.target, file))
        return OutputFailure::Open;
    const bool written = platform::writeAll(file, bytes.constData(), bytes.size());
    return platform::close(file) && written ? OutputFailure::None : OutputFailure::Write;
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
            platform::replaceFile(output->backup, output->target);
        } else {
            platform::removeFile(output->target);
        }
    }
}

// The reason is taken before the roll-back, whose own failures would replace it.
bool fail(std::vector<PreparedOutput> &outputs, int index, OutputFailure::Step step, OutputFailure &failure)
{
    const bool interrupted = platform::interruption() != 0;
    failure.step = interrupted ? OutputFailure::Interrupted : step;
    failure.index = interrupted ? -1 : index;
    failure.reason = interrupted ? QString() : platform::lastFailureReason();
    rollBack(outputs);
    return false;
}

} // namespace

bool namesOpenStream(const QString &path, platform::File &stream)
{
    platform::FileStatus status;
    if (!platform::fileStatus(path, status))
        return false;
    for (const platform::OpenStream &open : platform::writableStreams()) {
        if (open.identity == status.identity)
            return platform::openStream(open.number, stream);
    }
    return false;
}

bool namesStandardOutput(const QString &path)
{
    constexpr int kStandardOutput = 1;
    platform::FileStatus status;
    if (!platform::fileStatus(path, status))
        return false;
    for (const platform::OpenStream &open : platform::writableStreams()) {
        if (open.number == kStandardOutput)
            return open.identity == status.identity;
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

bool writeOutputs(const QList<OutputRequest> &requests, OutputFailure &failure)
{
    failure = OutputFailure();
    std::vector<PreparedOutput> outputs(static_cast<std::size_t>(requests.size()));
    for (int i = 0; i < requests.size(); ++i) {
        const OutputFailure::Step step = prepare(requests.at(i), outputs[static_cast<std::size_t>(i)]);
        if (step != OutputFailure::None || platform::interruption())
            return fail(outputs, i, step, failure);
    }
    for (int i = 0; i < requests.size(); ++i) {
        PreparedOutput &output = outputs[static_cast<std::size_t>(i)];
        if (output.inPlace)
            continue;
        if (!platform::replaceFile(output.temporary, output.target))
            return fail(outputs, i, OutputFailure::Write, failure);
        output.replaced = true;
        if (platform::interruption())
            return fail(outputs, i, OutputFailure::Interrupted, failure);
    }
    // Bytes written to a device or stream cannot be taken back: the last point to stop at.
    if (platform::interruption())
        return fail(outputs, -1, OutputFailure::Interrupted, failure);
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

QByteArray textFileBytes(const QByteArray &lines)
{
    const QByteArray lineEnd = platform::kTextLineEnd;
    return lineEnd == "\n" ? lines : QByteArray(lines).replace('\n', lineEnd);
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
