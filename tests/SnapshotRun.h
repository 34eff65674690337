#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QProcess>
#include <QString>
#include <QStringList>

// The end-to-end harness: one run of the built tool in a fresh work directory,
// checked as a whole. The work directory holds a copy of the sample tree as
// "shaders" and the header of an earlier run at kPreviousHeaderPath, then the
// case's edits; afterwards the run's exit status, standard error and standard
// output must be the case's, and every path in the work directory must hold
// what it held before, kind, permission bits and bytes, except the paths the
// case names as changed. A run that fails changes nothing at all.
namespace testsupport {

inline const QString kShaders = QStringLiteral("shaders");
inline const QString kPreviousHeaderPath = QStringLiteral("out/RenderGraphManifest.h");
inline const QByteArray kPreviousHeader = "// header of an earlier run\n";

// One change to the work directory before the run. Paths are relative to it;
// an edit of the whole "shaders" directory applies to every file under it.
struct Edit {
    enum Kind { Write, Append, Prepend, Remove, Move, MakeDirectory, SymLink, HardLink, LineEnds, Encode, MakeFifo,
                MakeSocket, MakeReadOnly, MakeUnreadable, MakeWritableByAll, SetPermissions };
    Kind kind = Write;
    QString path;
    QByteArray bytes; // content (repeated), link target, new path, line end, encoding name or octal permission bits
    int repeat = 1;
};
using Edits = QList<Edit>;

Edit edit(Edit::Kind kind, const QString &path, const QByteArray &bytes = QByteArray(), int repeat = 1);

// How the binary is started.
enum class Launch {
    Plain,
    Racing,         // two runs at once on the same paths
    FileSizeLimit,  // RLIMIT_FSIZE with SIGXFSZ ignored: writes fail with EFBIG
    KilledMidWrite, // RLIMIT_FSIZE with SIGXFSZ at its default: killed part way through
    Unprivileged,   // as nobody when the test runs as root
    FifoReader,     // the test reads the --out path, a FIFO, while the tool runs
    ReaderGone,     // standard output a pipe nobody reads any more
    MemoryLimit,    // RLIMIT_AS, as ulimit -v sets it
};

// What a path holds after the run, by its path relative to the work directory:
// the exact bytes of a regular file, or one of these marks.
using Changes = QMap<QString, QByteArray>;
inline const QByteArray kGoldenHeaderMark = "@GOLDEN@"; // the golden header as this platform writes it
inline const QByteArray kAnyFileMark = "@FILE@";        // a regular file with any bytes but none
inline const QByteArray kAbsentMark = "@ABSENT@";       // nothing at all

struct RunCase {
    Edits edits;
    QStringList arguments;     // @WORK@ stands for the work directory, links resolved
    QByteArray rawArgument;    // a last argument of raw bytes, @WORK@ as above; passed through the shell
    QStringList faults;        // NAME=VALUE, @WORK@ as above: run by the tests' build of the tool over a failing disk
    Launch launch = Launch::Plain;
    int status = 0;            // the exit code, -1 when killed by a signal
    QByteArray standardError;  // @WORK@ as above
    int notices = 0;           // the retired-preset notices on standard output
    Changes changes;           // a changed file keeps its permission bits; a new one gets a new file's
    QByteArray fifoBytes;      // Launch::FifoReader: what the FIFO at --out gives the test
    bool notesOfThisSystem = false; // the notes in standardError are spelled as this system spells its reasons
};

// Prepares the work directory, runs the case and checks it, as the comment at
// the top of this file says. Skips a case that needs a POSIX system on Windows.
void checkRun(const RunCase &run);

// What stands in a directory tree, by relative path: "file", its permission
// bits and its bytes for a regular file, "link:" and the target of a symbolic
// link, "dir" or "other".
using Snapshot = QMap<QString, QByteArray>;
Snapshot snapshotOf(const QString &root);
// The snapshot entry of a regular file with these permission bits and bytes.
QByteArray fileEntry(int permissions, const QByteArray &bytes);
// The path and how its entries in the two snapshots begin, for a failure message.
QString entryDifference(const QString &path, const Snapshot &after, const Snapshot &expected);
// The permission bits a file the test creates in dir gets.
int newFilePermissions(const QString &dir);

struct Outcome {
    int status = -2; // the exit code, -1 when killed by a signal, -2 when it never ended
    QByteArray standardOutput;
    QByteArray standardError;
};

// Waits for the process to end and takes what it printed.
Outcome outcomeOf(QProcess &process);

// Runs the tool in workDir with the arguments, a last raw argument when one is
// given and the fault variables, run by the tests' build of the tool over a
// failing disk when there are any.
Outcome runTool(const QString &workDir, const QStringList &arguments, const QByteArray &rawArgument = QByteArray(),
                const QStringList &faults = QStringList());

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::Edit)
Q_DECLARE_METATYPE(testsupport::Launch)
