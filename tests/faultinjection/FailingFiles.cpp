/*
 * Forwards file operations to the real system files unless the environment asks for a failure, a
 * signal or a wait. Operations that name a path are checked against it directly; those given only
 * a handle look the path up in m_open, which successful opens fill and close() empties.
 * injectedFailure() decides, reading the environment afresh on each call, and the caller then
 * reports the platform's own failure code without touching the real file, except in close(), which
 * closes first.
 */
#include "FailingFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <csignal>

namespace passbake::faultinjection {

namespace {

enum class Operation { Open, Read, Sync, Close, Rename };

const char *variableOf(Operation operation)
{
    switch (operation) {
    case Operation::Open:
        return "PASSBAKE_FAIL_OPEN";
    case Operation::Read:
        return "PASSBAKE_FAIL_READ";
    case Operation::Sync:
        return "PASSBAKE_FAIL_FSYNC";
    case Operation::Close:
        return "PASSBAKE_FAIL_CLOSE";
    case Operation::Rename:
        return "PASSBAKE_FAIL_RENAME";
    }
    return "";
}

// The path with its links resolved; for a file that does not exist, its directory's.
QString resolved(const QString &path)
{
    // canonicalFilePath() is empty for a file that does not exist yet, so only its directory is
    // resolved then: with /tmp/link pointing to /data, a new /tmp/link/out.h becomes /data/out.h.
    // Without this, a file about to be created through a link would not match its variable.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString directory = QFileInfo(info.absolutePath()).canonicalFilePath();
    return directory.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : directory + '/' + info.fileName();
}

// The file at wanted, or a temporary file the tool makes beside it: its name
// after ".passbake-".
bool isFileOrTemporary(const QString &actual, const QString &wanted)
{
    const QFileInfo file(wanted);
    // For /out/a.h this also accepts /out/.passbake-a.h.x1; the closing dot keeps out
    // /out/.passbake-a.hpp.x1, which belongs to another file.
    return actual == wanted
        || actual.startsWith(file.path() + QStringLiteral("/.passbake-") + file.fileName() + QLatin1Char('.'));
}

bool operationMatches(Operation operation, const QString &path, int readsSoFar)
{
    const QString wanted = qEnvironmentVariable(variableOf(operation));
    if (wanted.isEmpty() || path.isEmpty())
        return false;
    const QString actual = resolved(path);
    switch (operation) {
    case Operation::Read:
        // The count excludes the current read, so the first read passes with 0 and the later ones
        // fail.
        return readsSoFar > 0 && actual == wanted;
    case Operation::Sync:
    case Operation::Close:
        return isFileOrTemporary(actual, wanted);
    default:
        // Opening and renaming need the exact path, so opening a temporary file beside the target
        // still succeeds.
        return actual == wanted;
    }
}

// True when the operation is to fail; with PASSBAKE_RAISE set, raises the
// signal there instead and lets the operation go ahead.
bool injectedFailure(Operation operation, const QString &path, int readsSoFar = 0)
{
    if (!operationMatches(operation, path, readsSoFar))
        return false;
    // Unset or not a number gives 0, which selects the plain failure.
    const int signal = qEnvironmentVariableIntValue("PASSBAKE_RAISE");
    if (signal == 0)
        return true;
    // Reached again at each matching operation, so a process that survives the signal may receive
    // it more than once.
    std::raise(signal);
    return false;
}

bool failedWith(const platform::Failure &injected, platform::Failure &failure)
{
    failure = injected;
    return false;
}

} // namespace

bool FailingFiles::opened(const QString &path, platform::File file)
{
    // Replaces any entry left under the same handle value, so a reused handle starts again at zero
    // reads. Returns true so that callers can chain it after the system's open.
    m_open.insert(file.handle, OpenFile{path, 0});
    return true;
}

FailingFiles::OpenFile &FailingFiles::openFile(platform::File file)
{
    // An unknown handle gets a new entry with an empty path, which operationMatches() rejects, so
    // no failure is injected for it. The reference holds only until m_open next changes.
    return m_open[file.handle];
}

platform::Creation FailingFiles::createNewFile(const QString &path, const platform::FileStatus *previous,
                                               platform::File &file, platform::Failure &failure)
{
    if (injectedFailure(Operation::Open, path)) {
        failure = deniedAccess();
        return platform::Creation::Failed;
    }
    const platform::Creation created = m_system.createNewFile(path, previous, file, failure);
    if (created == platform::Creation::Created)
        opened(path, file);
    return created;
}

bool FailingFiles::openForWriting(const QString &path, platform::File &file, platform::Failure &failure)
{
    if (injectedFailure(Operation::Open, path))
        return failedWith(deniedAccess(), failure);
    return m_system.openForWriting(path, file, failure) && opened(path, file);
}

bool FailingFiles::openForReading(const QString &path, platform::File &file, platform::Failure &failure)
{
    if (injectedFailure(Operation::Open, path))
        return failedWith(deniedAccess(), failure);
    return m_system.openForReading(path, file, failure) && opened(path, file);
}

qint64 FailingFiles::readSome(platform::File file, char *data, qint64 maxSize, platform::Failure &failure)
{
    OpenFile &open = openFile(file);
    // Reads are counted even when no failure is asked for: the first call passes 0 and the second
    // 1.
    if (injectedFailure(Operation::Read, open.path, open.reads++)) {
        failure = failedRead();
        return -1;
    }
    return m_system.readSome(file, data, maxSize, failure);
}

bool FailingFiles::writeAll(platform::File file, const char *data, qint64 size, platform::Failure &failure)
{
    return m_system.writeAll(file, data, size, failure);
}

bool FailingFiles::sync(platform::File file, platform::Failure &failure)
{
    if (injectedFailure(Operation::Sync, openFile(file).path))
        return failedWith(failedWrite(), failure);
    return m_system.sync(file, failure);
}

bool FailingFiles::close(platform::File file, platform::Failure &failure)
{
    // Copied, not referenced, because the entry is removed before the path is needed again.
    const QString path = openFile(file).path;
    m_open.remove(file.handle);
    if (!m_system.close(file, failure))
        return false;
    // The real close has already happened, so an injected failure leaks no handle; a genuine close
    // error was returned above and takes precedence.
    return !injectedFailure(Operation::Close, path) || failedWith(failedWrite(), failure);
}

platform::Creation FailingFiles::linkFile(const QString &existing, const QString &secondName,
                                          platform::Failure &failure)
{
    if (qEnvironmentVariableIsSet("PASSBAKE_NO_HARD_LINKS")) {
        failure = noHardLinks();
        return platform::Creation::Failed;
    }
    return m_system.linkFile(existing, secondName, failure);
}

platform::Creation FailingFiles::copyFile(const QString &existing, const QString &copy, platform::Failure &failure)
{
    return m_system.copyFile(existing, copy, failure);
}

bool FailingFiles::replaceFile(const QString &from, const QString &to, platform::Failure &failure)
{
    const QString gate = qEnvironmentVariable("PASSBAKE_RENAME_GATE");
    // Polls every millisecond with no time limit, and comes before the failure check, so a rename
    // that is to fail or raise a signal waits at the gate too.
    while (!gate.isEmpty() && !QFileInfo::exists(gate))
        QThread::msleep(1);
    if (injectedFailure(Operation::Rename, to))
        return failedWith(failedWrite(), failure);
    return m_system.replaceFile(from, to, failure);
}

} // namespace passbake::faultinjection
