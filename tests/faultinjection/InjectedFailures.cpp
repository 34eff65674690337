// The fault seam of the build of the tool the tests run: one kind of operation
// fails on one file, as on a failing disk or network file system, without
// depending on how many calls the tool makes. Each variable names a file by
// its absolute path, links resolved:
//   PASSBAKE_FAIL_OPEN    opening that file fails, as after a change of permissions
//   PASSBAKE_FAIL_READ    reading that file fails after its first read
//   PASSBAKE_FAIL_FSYNC   syncing fails for that file and its temporary files
//   PASSBAKE_FAIL_CLOSE   closing closes, then fails, for that file and its temporary files
//   PASSBAKE_FAIL_RENAME  renaming onto that path fails
// With PASSBAKE_RAISE set to a signal's number, the operation named does not
// fail: the process raises that signal at it, then goes ahead, so a test
// interrupts the run at a step of its choosing instead of at a moment.
// With PASSBAKE_RENAME_GATE set to a path, every rename waits until something
// stands there, so that the test lets the commits of runs started together go
// on at one moment.
#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <csignal>

namespace passbake::platform {

namespace {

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
        return readsSoFar > 0 && actual == wanted;
    case Operation::Sync:
    case Operation::Close:
        return isFileOrTemporary(actual, wanted);
    default:
        return actual == wanted;
    }
}

} // namespace

bool injectedFailure(Operation operation, const QString &path, int readsSoFar)
{
    const QString gate = qEnvironmentVariable("PASSBAKE_RENAME_GATE");
    while (operation == Operation::Rename && !gate.isEmpty() && !QFileInfo::exists(gate))
        QThread::msleep(1);
    if (!operationMatches(operation, path, readsSoFar))
        return false;
    const int signal = qEnvironmentVariableIntValue("PASSBAKE_RAISE");
    if (signal == 0)
        return true;
    std::raise(signal);
    return false;
}

} // namespace passbake::platform
