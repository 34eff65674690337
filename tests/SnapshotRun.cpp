/*
 * Builds a temporary work directory, runs the tool in it as a child process and compares the whole
 * tree from before and after. checkRun drives this: the edits go in first, then the permissions of
 * a new file are probed, the binary is chosen and the tree is recorded, in that order, so that
 * preparation does not count as a change made by the run. A tree is a map from relative path to a
 * tagged byte string, and the expected tree is the earlier one with the case's changes laid over
 * it.
 */
#include "SnapshotRun.h"

#include "BadInputSystem.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace testsupport {

namespace {

// Applies to each wait separately, so a racing case, which waits for two processes in turn, can
// take up to twice as long.
constexpr int kRunTimeoutMs = 120000;

// The bits of QFile::Permissions that a file holds, whoever looks at it.
constexpr int kHeldPermissions = 0x7077;

// A file's snapshot entry: the tag, the permission bits in hexadecimal, a colon, the bytes.
const QByteArray kFileTag = "file";
// The held bits need four hexadecimal digits at most; the fixed, zero-padded width lets the entry
// be cut apart by position.
constexpr int kPermissionDigits = 5;

// Also false for the empty array that a map lookup gives for a missing path, which expectedAfter
// relies on to recognise new files.
bool isFileEntry(const QByteArray &entry)
{
    return entry.startsWith(kFileTag);
}

int permissionsOfEntry(const QByteArray &entry)
{
    return entry.mid(kFileTag.size(), kPermissionDigits).toInt(nullptr, 16);
}

QByteArray bytesOfEntry(const QByteArray &entry)
{
    // The extra one skips the colon, so the bytes start at offset 4 + 5 + 1 = 10.
    return entry.mid(kFileTag.size() + kPermissionDigits + 1);
}

// What stands at a path, without following a symbolic link.
enum class Kind { Absent, File, Directory, SymLink, Other };

Kind kindAt(const QString &path)
{
    const QFileInfo info(path);
    // The link test has to come first: exists() and isDir() follow links, so a dangling link would
    // count as absent and a link to a directory as a directory.
    if (info.isSymLink())
        return Kind::SymLink;
    if (!info.exists())
        return Kind::Absent;
    if (info.isDir())
        return Kind::Directory;
    return info.isFile() ? Kind::File : Kind::Other;
}

QStringList filesToEdit(const QString &path)
{
    // A path that does not exist is returned as it is, which lets a Write edit create a new file.
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList files;
    // The list is complete before the first edit, so writing files cannot disturb the iteration.
    // Hidden files are not in it, since the filter does not ask for them.
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// The UTF-8 text in the named encoding, behind its byte-order mark.
QByteArray encodedWithMark(const QByteArray &utf8, const QByteArray &encoding)
{
    QStringEncoder encoder(encoding.constData(), QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

// Octal permission bits, as chmod takes them, in QFile's spelling.
QFile::Permissions permissionsOf(const QByteArray &octal)
{
    const int bits = octal.toInt(nullptr, 8);
    QFile::Permissions permissions;
    const QFile::Permission owner[] = {QFile::ExeOwner, QFile::WriteOwner, QFile::ReadOwner};
    const QFile::Permission group[] = {QFile::ExeGroup, QFile::WriteGroup, QFile::ReadGroup};
    const QFile::Permission other[] = {QFile::ExeOther, QFile::WriteOther, QFile::ReadOther};
    // Bit 0 is execute, 1 is write and 2 is read, in each of the three octal digits. For "200"
    // only 0100 << 1 matches, which leaves the owner's write permission and nothing else.
    for (int bit = 0; bit < 3; ++bit) {
        permissions.setFlag(owner[bit], bits & (0100 << bit));
        permissions.setFlag(group[bit], bits & (010 << bit));
        permissions.setFlag(other[bit], bits & (01 << bit));
    }
    return permissions;
}

bool editContent(const Edit &change, const QString &path)
{
    // The repeat count matters only to Write, Append and Prepend; "ab" with a repeat of 3 writes
    // "ababab". LineEnds and Encode take change.bytes itself, as a line end or an encoding name.
    const QByteArray bytes = change.bytes.repeated(change.repeat);
    switch (change.kind) {
    case Edit::Write:
        return writeFile(path, bytes);
    case Edit::Append:
        return writeFile(path, readFile(path) + bytes);
    case Edit::Prepend:
        return writeFile(path, bytes + readFile(path));
    case Edit::LineEnds:
        return writeFile(path, readFile(path).replace('\n', change.bytes));
    case Edit::Encode:
        return writeFile(path, encodedWithMark(readFile(path), change.bytes));
    default:
        return false;
    }
}

// Edits of the path itself are done and returned from the first switch. The content edits fall
// through to the loop below, which runs over each file when the path is a directory and stops at
// the first failure.
bool applyEdit(const QString &workDir, const Edit &change)
{
    const QString path = QDir(workDir).filePath(change.path);
    switch (change.kind) {
    case Edit::Remove:
        return QFile::remove(path);
    case Edit::Move:
        return QDir().rename(path, QDir(workDir).filePath(QString::fromUtf8(change.bytes)));
    case Edit::MakeDirectory:
        return QDir().mkpath(path);
    case Edit::SymLink:
        // The target is passed on as given, not resolved against the work directory as for a hard
        // link, so a relative one counts from the directory that holds the link.
        return QFile::link(QString::fromUtf8(change.bytes), path);
    case Edit::HardLink:
        return badinput::makeHardLink(QDir(workDir).filePath(QString::fromUtf8(change.bytes)), path);
    case Edit::MakeFifo:
        return badinput::makeFifo(path);
    case Edit::MakeSocket:
        return badinput::makeSocket(path);
    case Edit::MakeUnreadable:
        return QFile::setPermissions(path, permissionsOf("200"));
    case Edit::MakeReadOnly:
        return QFile::setPermissions(path, permissionsOf("555"));
    case Edit::MakeWritableByAll:
        return QFile::setPermissions(path, permissionsOf("666"));
    case Edit::SetPermissions:
        return QFile::setPermissions(path, permissionsOf(change.bytes));
    default:
        break;
    }
    const QStringList files = filesToEdit(path);
    for (const QString &file : files) {
        if (!editContent(change, file))
            return false;
    }
    return true;
}

badinput::ChildLimit childLimitOf(Launch launch)
{
    switch (launch) {
    case Launch::FileSizeLimit:
        return badinput::ChildLimit::FileSize;
    case Launch::KilledMidWrite:
        return badinput::ChildLimit::FileSizeKills;
    case Launch::MemoryLimit:
        return badinput::ChildLimit::AddressSpace;
    case Launch::Unprivileged:
        return badinput::ChildLimit::Unprivileged;
    case Launch::ReaderGone:
        return badinput::ChildLimit::ReaderGone;
    // Plain, Racing and FifoReader put no limit on the child; what sets the last two apart is done
    // in runAll.
    default:
        return badinput::ChildLimit::None;
    }
}

QString posixOnlyLaunchReason(Launch launch)
{
    switch (launch) {
    case Launch::FileSizeLimit:
    case Launch::KilledMidWrite:
        return QStringLiteral("a file-size limit (RLIMIT_FSIZE, SIGXFSZ) is POSIX-only");
    case Launch::Unprivileged:
        return QStringLiteral("a change of user is POSIX-only");
    case Launch::MemoryLimit:
        return QStringLiteral("an address space limit (RLIMIT_AS) is POSIX-only");
    case Launch::ReaderGone:
        return QStringLiteral("SIGPIPE is POSIX-only");
    // Racing has no reason here and does run on Windows, where checkRun allows for one run losing.
    default:
        return QString();
    }
}

QString posixOnlyEditReason(const Edits &edits)
{
    for (const Edit &change : edits) {
        if (change.kind == Edit::MakeFifo)
            return QStringLiteral("a FIFO is POSIX-only");
        if (change.kind == Edit::MakeSocket)
            return QStringLiteral("a Unix domain socket file is POSIX-only");
        if (change.kind == Edit::SymLink)
            return QStringLiteral("a symbolic link needs a privilege on Windows, where QFile::link makes a shortcut");
        if (change.kind == Edit::SetPermissions)
            return QStringLiteral("permission bits beyond read-only are POSIX-only");
    }
    return QString();
}

// Why a case cannot run on Windows; empty when it can.
QString posixOnlyReason(const RunCase &run)
{
    const QString launchReason = posixOnlyLaunchReason(run.launch);
    if (!launchReason.isEmpty())
        return launchReason;
    if (!run.rawArgument.isEmpty())
        return QStringLiteral("an argument of raw bytes in the local 8-bit encoding is POSIX-only");
    const QString editReason = posixOnlyEditReason(run.edits);
    if (!editReason.isEmpty())
        return editReason;
    // The list is searched for whole arguments, so a device is noticed only when it is an argument
    // by itself.
    if (run.arguments.contains(QStringLiteral("/dev/full")) || run.arguments.contains(QStringLiteral("/dev/null")))
        return QStringLiteral("the devices /dev/full and /dev/null are POSIX-only");
    if (run.faults.contains(QStringLiteral("PASSBAKE_RAISE=1")))
        return QStringLiteral("SIGHUP is POSIX-only");
    if (run.standardError.contains(": note: ") && !run.notesOfThisSystem)
        return QStringLiteral("the reasons are spelled as strerror spells them");
    return QString();
}

QString binaryFor(const QStringList &faults)
{
    return faults.isEmpty() ? QStringLiteral(PASSBAKE_BINARY) : QStringLiteral(PASSBAKE_FAULT_INJECTED_BINARY);
}

// The binary nobody can run: a copy in the world-readable work directory.
QString binaryFor(const RunCase &run, const QString &workDir)
{
    if (run.launch != Launch::Unprivileged)
        return binaryFor(run.faults);
    const QString copy = QDir(workDir).filePath(QStringLiteral("bin/passbake"));
    QDir().mkpath(QFileInfo(copy).path());
    QFile::copy(QStringLiteral(PASSBAKE_BINARY), copy);
    return copy;
}

QProcessEnvironment environmentWith(const QStringList &faults)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the first '=' separates name from value: "NAME=a=b" sets NAME to "a=b". A fault
    // overrides a variable of the same name inherited from the test's own environment.
    for (const QString &fault : faults)
        environment.insert(fault.section(QLatin1Char('='), 0, 0), fault.section(QLatin1Char('='), 1));
    return environment;
}

// A last raw argument goes through the shell, since QProcess can only pass
// text it can encode.
void start(QProcess &process, const QString &binary, const QStringList &arguments, const QByteArray &rawArgument)
{
    if (rawArgument.isEmpty()) {
        process.start(binary, arguments);
        return;
    }
    QByteArray escaped;
    // Each byte becomes a backslash and three octal digits, 0xE9 as \351 and a space as \040, so
    // no quote or percent sign reaches the shell or printf unescaped. The cast keeps bytes above
    // 0x7F from turning into negative numbers.
    for (const char byte : rawArgument)
        escaped += '\\' + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
    // The word "sh" fills $0, so the binary and the arguments become "$@" and the decoded bytes
    // follow as the last argument. With exec the tool takes the shell's place, and its exit status
    // or signal is what QProcess sees. Command substitution drops trailing newlines, so a raw
    // argument cannot end in one.
    process.start(QStringLiteral("/bin/sh"),
                  QStringList{QStringLiteral("-c"),
                              QStringLiteral("exec \"$@\" \"$(printf '%1')\"").arg(QString::fromLatin1(escaped)),
                              QStringLiteral("sh"), binary}
                      + arguments);
}

// The value of --out among the arguments; empty when there is none.
QString outArgument(const QStringList &arguments)
{
    // The last --out counts when there are several; one at the very end has no value and gives an
    // empty string.
    const qsizetype at = arguments.lastIndexOf(QStringLiteral("--out"));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

QString withWork(QString text, const QString &workPath)
{
    return text.replace(QStringLiteral("@WORK@"), workPath);
}

QByteArray withWork(QByteArray bytes, const QString &workPath)
{
    return bytes.replace("@WORK@", QFile::encodeName(workPath));
}

// The runs of the case, each to its end, with what the FIFO at outPath gave
// while they ran. The arguments and faults name the work directory.
QList<Outcome> runAll(const RunCase &run, const QString &binary, const QString &workPath,
                      const QStringList &arguments, const QStringList &faults, const QString &outPath,
                      QByteArray &received)
{
    QList<QProcess *> processes;
    for (int i = 0; i < (run.launch == Launch::Racing ? 2 : 1); ++i) {
        auto *process = new QProcess;
        process->setWorkingDirectory(workPath);
        process->setProcessEnvironment(environmentWith(faults));
        // Set before the start, since the limit is meant for the child from its beginning.
        badinput::limitChild(*process, childLimitOf(run.launch));
        processes.append(process);
    }
    // A loop of its own, after all processes are set up, so that two racing runs start close
    // together and neither is waited for before the other is started.
    for (QProcess *process : processes)
        start(*process, binary, arguments, withWork(run.rawArgument, workPath));
    // Has to come before the wait in outcomeOf: opening a FIFO for writing normally blocks until
    // somebody reads it, so waiting first could run into the timeout.
    if (run.launch == Launch::FifoReader)
        received = badinput::readFifoWhileRunning(outPath, *processes.first(), kRunTimeoutMs);
    QList<Outcome> outcomes;
    for (QProcess *process : processes)
        outcomes.append(outcomeOf(*process));
    // Deleted only after each outcome is taken; destroying a QProcess that is still running, as
    // after a timeout, kills it.
    qDeleteAll(processes);
    return outcomes;
}

// The modification time of every regular file in a directory tree, by relative path.
QMap<QString, QDateTime> modificationTimesOf(const QString &root)
{
    QMap<QString, QDateTime> times;
    // QDir::System also lists things such as FIFOs and sockets, which the isFile() test below
    // drops. Directories are left out, as their times change whenever an entry is added or
    // removed.
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isFile())
            times.insert(QDir(root).relativeFilePath(path), it.fileInfo().lastModified());
    }
    return times;
}

// The work directory as the case expects it after the run.
Snapshot expectedAfter(const RunCase &run, const Snapshot &before, const Snapshot &after, int newPermissions)
{
    // Starting from the earlier tree means that a path the case does not name is expected to be
    // unchanged.
    Snapshot expected = before;
    for (auto change = run.changes.cbegin(); change != run.changes.cend(); ++change) {
        const QByteArray previous = before.value(change.key());
        // A file that was there keeps its own bits. A path that was missing, or held something
        // other than a file, gets those of a new file.
        const int permissions = isFileEntry(previous) ? permissionsOfEntry(previous) : newPermissions;
        if (change.value() == kAbsentMark) {
            expected.remove(change.key());
        } else if (change.value() == kAnyFileMark) {
            // Any bytes but none: a file found empty, or no file, is expected to hold some.
            const QByteArray found = after.value(change.key());
            const QByteArray bytes = isFileEntry(found) ? bytesOfEntry(found) : QByteArray();
            // Bytes that were found are copied into the expectation, so for this mark only the
            // kind, the permissions and the presence of content are really tested.
            expected.insert(change.key(), fileEntry(permissions, bytes.isEmpty() ? "(some bytes)" : bytes));
        } else {
            expected.insert(change.key(),
                            fileEntry(permissions, change.value() == kGoldenHeaderMark ? goldenHeader() : change.value()));
        }
    }
    return expected;
}

} // namespace

Edit edit(Edit::Kind kind, const QString &path, const QByteArray &bytes, int repeat)
{
    return Edit{kind, path, bytes, repeat};
}

QByteArray fileEntry(int permissions, const QByteArray &bytes)
{
    // The mask removes the bits that depend on who is asking: 0x6644 & 0x7077 is 0x6044, so the
    // entry of a file holding "x" is "file06044:x".
    return kFileTag + QByteArray::number(permissions & kHeldPermissions, 16).rightJustified(kPermissionDigits, '0')
        + ':' + bytes;
}

QString entryDifference(const QString &path, const Snapshot &after, const Snapshot &expected)
{
    // Ten characters are exactly the tag, permission digits and colon of a file entry, so the
    // message tells a difference in kind or permissions but shows none of a file's bytes.
    constexpr int kShown = 10;
    return path + QStringLiteral(": ") + QString::fromUtf8(after.value(path).left(kShown))
        + QStringLiteral("... where ") + QString::fromUtf8(expected.value(path).left(kShown))
        + QStringLiteral("... was expected");
}

Snapshot snapshotOf(const QString &root)
{
    Snapshot snapshot;
    // Hidden and System bring in dotfiles, FIFOs and dangling links, so leftovers of a run are
    // seen too. Links to directories are listed but not entered.
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray entry;
        // Tested first because isDir() and isFile() answer for the link's target.
        if (info.isSymLink())
            entry = "link:" + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            entry = "dir";
        else if (info.isFile())
            entry = fileEntry(int(info.permissions()), readFile(path));
        else
            entry = "other";
        snapshot.insert(QDir(root).relativeFilePath(path), entry);
    }
    return snapshot;
}

int newFilePermissions(const QString &dir)
{
    // The bits are read off a real file, so they include the effect of the process's umask. The
    // directory and its probe file are deleted on return, before checkRun takes its first
    // snapshot.
    QTemporaryDir probeDir(QDir(dir).filePath(QStringLiteral("probe-XXXXXX")));
    const QString probe = probeDir.filePath(QStringLiteral("new"));
    return writeFile(probe, QByteArray()) ? int(QFileInfo(probe).permissions()) : -1;
}

Outcome outcomeOf(QProcess &process)
{
    Outcome outcome;
    // waitForFinished() also returns false when the process has already ended, hence the look at
    // the state. After a real timeout the process still runs and the status stays at -2.
    if (process.waitForFinished(kRunTimeoutMs) || process.state() == QProcess::NotRunning)
        outcome.status = process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode();
    outcome.standardOutput = process.readAllStandardOutput();
    outcome.standardError = process.readAllStandardError();
    return outcome;
}

Outcome runTool(const QString &workDir, const QStringList &arguments, const QByteArray &rawArgument,
                const QStringList &faults)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessEnvironment(environmentWith(faults));
    start(process, binaryFor(faults), arguments, rawArgument);
    return outcomeOf(process);
}

// The QtTest macros return from this function alone when a check fails or skips, so a caller with
// more to do afterwards has to ask QtTest whether the test has failed.
void checkRun(const RunCase &run)
{
    if (onWindows() && !posixOnlyReason(run).isEmpty())
        QSKIP(qPrintable(posixOnlyReason(run)));
#ifdef PASSBAKE_SANITIZED
    if (run.launch == Launch::MemoryLimit)
        QSKIP("the sanitizers reserve more address space than the limit leaves");
#endif
    if (run.launch == Launch::Unprivileged && !badinput::canRunUnprivileged())
        QSKIP("running as root and there is no user 'nobody' to drop to");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString workPath = QFileInfo(work.path()).canonicalFilePath();
    // The unprivileged run must be able to reach its binary and the tree.
    if (run.launch == Launch::Unprivileged)
        QVERIFY(QFile::setPermissions(workPath, permissionsOf("755")));
    QVERIFY(copyTree(sampleShadersDir(), QDir(workPath).filePath(kShaders)));
    QVERIFY(writeFile(QDir(workPath).filePath(kPreviousHeaderPath), kPreviousHeader));
    // Applied in the order listed, over the copied tree and the earlier header, so an edit can
    // build on the one before it.
    for (const Edit &change : run.edits)
        QVERIFY2(applyEdit(workPath, change), qPrintable(change.path));
    const int newPermissions = newFilePermissions(workPath);
    QVERIFY(newPermissions >= 0);

    QStringList arguments;
    for (const QString &argument : run.arguments)
        arguments.append(withWork(argument, workPath));
    QStringList faults;
    for (const QString &fault : run.faults)
        faults.append(withWork(fault, workPath));
    // Without an --out this is the work directory itself, a directory before and after, so the
    // comparison of kinds below still holds.
    const QString outPath = QDir(workPath).filePath(outArgument(arguments));
    // Has to come before the snapshot: for an unprivileged run it copies the binary into the work
    // directory, and the copy would otherwise look like something the run made.
    const QString binary = binaryFor(run, workPath);
    const Kind kindBefore = kindAt(outPath);
    const Snapshot before = snapshotOf(workPath);
    const QMap<QString, QDateTime> timesBefore = modificationTimesOf(workPath);
    QByteArray received;
    const QList<Outcome> outcomes = runAll(run, binary, workPath, arguments, faults, outPath, received);
    // Gives the test's user access to "out" again before the tree is read back. A snapshot records
    // a directory as "dir" without its mode, so this does not show as a difference.
    if (run.launch == Launch::Unprivileged)
        QVERIFY(QFile::setPermissions(QDir(workPath).filePath(QStringLiteral("out")), permissionsOf("700")));

    const QByteArray expectedError = withWork(run.standardError, workPath);
    for (const Outcome &outcome : outcomes) {
        // Windows refuses to replace a file that another process holds open, so
        // of two racing runs one may lose with one line, leaving the other's header.
        const bool lostRace = run.launch == Launch::Racing && onWindows() && outcome.status == 1;
        // A lost race has its own error line and status, but its standard output must still match.
        QCOMPARE(outcome.standardError,
                 lostRace ? "passbake: failed to write '" + QFile::encodeName(outPath) + "'\n" : expectedError);
        QCOMPARE(outcome.status, lostRace ? 1 : run.status);
        QCOMPARE(outcome.standardOutput, retiredNotices(run.notices));
    }
    if (run.launch == Launch::FifoReader)
        QCOMPARE(received, run.fifoBytes);

    // The thing at the output path is still the same kind of thing, or a new file.
    const Kind kindAfter = kindAt(outPath);
    // A new file at the output path is accepted only from a run expected to succeed; a failing one
    // must leave the path absent.
    QVERIFY(kindAfter == kindBefore || (kindBefore == Kind::Absent && kindAfter == Kind::File && run.status == 0));
    const Snapshot after = snapshotOf(workPath);
    const Snapshot expected = expectedAfter(run, before, after, newPermissions);
    // Comparing the sorted paths first catches anything that appeared or vanished, so the loop
    // below need only compare entries present on both sides.
    QCOMPARE(after.keys(), expected.keys());
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
        QVERIFY2(after.value(entry.key()) == entry.value(), qPrintable(entryDifference(entry.key(), after, expected)));
    // A file the case does not change keeps its modification time as well: a
    // new one alone makes a build redo whatever depends on the file.
    const QMap<QString, QDateTime> timesAfter = modificationTimesOf(workPath);
    for (auto time = timesBefore.cbegin(); time != timesBefore.cend(); ++time) {
        // Paths named in the case's changes are exempt even when their new bytes equal the old
        // ones.
        if (!run.changes.contains(time.key()))
            QVERIFY2(timesAfter.value(time.key()) == time.value(),
                     qPrintable(time.key() + QStringLiteral(": a new modification time")));
    }
}

} // namespace testsupport
