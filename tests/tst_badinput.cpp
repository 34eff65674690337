// End-to-end: odd, broken or hostile inputs and output paths against the built
// tool. Each row copies the sample tree, applies its edits and runs the binary,
// then checks the whole outcome: exit status, standard error, standard output,
// what the output path holds, that the thing at the output path is still the
// same kind of thing, and that no temporary file is left beside the header. A
// run that fails must leave the header of an earlier run byte for byte as it was.
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

const QString kShaders = QStringLiteral("shaders");
const QString kOut = QStringLiteral("out/RenderGraphManifest.h");
const QByteArray kPreviousHeader = "// header of an earlier run\n";
// Well below the header's size, so the write fails part way through.
constexpr rlim_t kFileSizeLimit = 16 * 1024;
constexpr int kRunTimeoutMs = 120000;

// One change to the work directory before the run. Paths are relative to it;
// an edit of the whole "shaders" directory applies to every file under it.
struct Edit {
    enum Kind { Write, Append, Prepend, Remove, MakeDirectory, SymLink, LineEnds, MakeFifo, MakeReadOnly,
                MakeWritableByAll };
    Kind kind = Write;
    QString path;
    QByteArray bytes; // content (repeated), link target or line end
    int repeat = 1;
};
using Edits = QList<Edit>;
using Substitutions = QList<QPair<QByteArray, QByteArray>>;

// How the binary is started.
enum class Launch {
    Plain,
    Racing,         // two runs at once on the same paths
    FileSizeLimit,  // RLIMIT_FSIZE with SIGXFSZ ignored: writes fail with EFBIG
    KilledMidWrite, // RLIMIT_FSIZE with SIGXFSZ at its default: killed part way through
    Unprivileged,   // as nobody when the test runs as root
    FifoReader,     // the test reads the output path, a FIFO, while the tool runs
};

// What the checked path holds after the run.
enum class Header { Previous, Golden, Absent };

// What stands at a path, without following a symbolic link.
enum class Kind { Absent, File, Directory, SymLink, Other };

Edit edit(Edit::Kind kind, const QString &path, const QByteArray &bytes = QByteArray(), int repeat = 1)
{
    return Edit{kind, path, bytes, repeat};
}

// A literal with its embedded NUL bytes.
template <qsizetype N>
QByteArray literalWithNuls(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QString component(const char *name)
{
    return QStringLiteral("shaders/vulkan/components/%1.slang").arg(QLatin1String(name));
}

// The rewind preset's legacy file, parameters line first, with the given wiggle value.
QByteArray rewindGlslp(const QByteArray &wiggle)
{
    return "parameters = \"wiggle;smear;noiseAmount;lineNoise;tapeSpeed\"\n"
           "wiggle = \"" + wiggle + "\"\n"
           "smear = \"0.35\"\nnoiseAmount = \"0.2\"\nlineNoise = \"0.4\"\ntapeSpeed = \"0.8\"\n";
}


Kind kindAt(const QString &path)
{
    const QFileInfo info(path);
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
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

bool editContent(const Edit &change, const QString &path)
{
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
    default:
        return false;
    }
}

bool applyEdit(const QString &workDir, const Edit &change)
{
    const QString path = QDir(workDir).filePath(change.path);
    switch (change.kind) {
    case Edit::Remove:
        return QFile::remove(path);
    case Edit::MakeDirectory:
        return QDir().mkpath(path);
    case Edit::SymLink:
        return QFile::link(QString::fromUtf8(change.bytes), path);
    case Edit::MakeFifo:
        return mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    case Edit::MakeReadOnly:
        return QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                               | QFile::ReadOther | QFile::ExeOther);
    case Edit::MakeWritableByAll:
        return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                               | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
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

void setFileSizeLimit(rlim_t limit)
{
    const rlimit value{limit, limit};
    setrlimit(RLIMIT_FSIZE, &value);
}

// Runs in the child between fork and exec, so only async-signal-safe calls.
void prepareChild(QProcess &process, Launch launch)
{
    switch (launch) {
    case Launch::FileSizeLimit:
        process.setChildProcessModifier([] {
            signal(SIGXFSZ, SIG_IGN);
            setFileSizeLimit(kFileSizeLimit);
        });
        break;
    case Launch::KilledMidWrite:
        process.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            signal(SIGXFSZ, SIG_DFL);
            setFileSizeLimit(kFileSizeLimit);
        });
        break;
    case Launch::Unprivileged:
        if (geteuid() == 0) {
            const passwd *nobody = getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 0;
            const gid_t gid = nobody ? nobody->pw_gid : 0;
            process.setChildProcessModifier([uid, gid] {
                if (uid == 0 || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                    _exit(127);
            });
        }
        break;
    default:
        break;
    }
}

// Reads a FIFO until the process that writes it has ended and it is drained.
QByteArray readFifoWhileRunning(const QString &path, QProcess &process)
{
    QByteArray received;
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return received;
    QElapsedTimer timer;
    timer.start();
    char buffer[65536];
    while (!timer.hasExpired(kRunTimeoutMs)) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            received.append(buffer, static_cast<qsizetype>(got));
            continue;
        }
        if (got == 0 && process.state() == QProcess::NotRunning)
            break;
        process.waitForFinished(10);
    }
    close(fd);
    return received;
}

struct Outcome {
    int status = -2; // the exit code, -1 when killed by a signal, -2 when it never ended
    QByteArray standardOutput;
    QByteArray standardError;
};

Outcome outcomeOf(QProcess &process)
{
    Outcome outcome;
    if (process.waitForFinished(kRunTimeoutMs) || process.state() == QProcess::NotRunning)
        outcome.status = process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode();
    outcome.standardOutput = process.readAllStandardOutput();
    outcome.standardError = process.readAllStandardError();
    return outcome;
}

// The binary nobody can run: a copy in the world-readable work directory.
QString binaryFor(Launch launch, const QString &workDir)
{
    if (launch != Launch::Unprivileged)
        return QStringLiteral(PASSBAKE_BINARY);
    const QString copy = QDir(workDir).filePath(QStringLiteral("bin/passbake"));
    QDir().mkpath(QFileInfo(copy).path());
    QFile::copy(QStringLiteral(PASSBAKE_BINARY), copy);
    return copy;
}

QStringList sortedEntries(const QString &dir)
{
    QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

QByteArray expectedGolden(const Substitutions &substitutions)
{
    QByteArray header = readFile(QStringLiteral(PASSBAKE_SOURCE_DIR "/tests/golden/RenderGraphManifest.h"));
    for (const auto &substitution : substitutions)
        header.replace(substitution.first, substitution.second);
    return header;
}

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Launch)
Q_DECLARE_METATYPE(Header)

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void run_data();
    void run();
};

void BadInputTest::run_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("shadersArg");
    QTest::addColumn<QString>("outArg");
    QTest::addColumn<QString>("checkedPath"); // the file whose content is checked
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("standardError"); // @WORK@ stands for the work directory
    QTest::addColumn<int>("notices");
    QTest::addColumn<Header>("header");
    QTest::addColumn<Substitutions>("goldenChanges");

    const QByteArray noTree = "passbake: preset 'gc-player-signal' pass 0 ('gc-player-signal') has no "
                              "shaders/vulkan/components source\n";
    const QByteArray noSource =
        "passbake: preset 'crt-pvm' pass 0 ('crt-linearize') has no shaders/vulkan/components source\n";
    const QByteArray failedToOpenOut = "passbake: failed to open '@WORK@/" + kOut.toUtf8() + "' for writing\n";

    // The shader tree itself.
    QTest::newRow("shaders directory missing")
        << Edits{} << QStringLiteral("no-such-dir") << kOut << kOut << Launch::Plain
        << 1 << noTree << 0 << Header::Previous << Substitutions{};
    QTest::newRow("shaders directory is a regular file")
        << Edits{edit(Edit::Write, QStringLiteral("plain-file"), "not a directory\n")}
        << QStringLiteral("plain-file") << kOut << kOut << Launch::Plain
        << 1 << noTree << 0 << Header::Previous << Substitutions{};
    QTest::newRow("component source is a directory")
        << Edits{edit(Edit::Remove, component("crt-linearize")), edit(Edit::MakeDirectory, component("crt-linearize"))}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: preset 'crt-pvm' pass 0 ('crt-linearize') cannot read its source "
                      "@WORK@/shaders/vulkan/components/crt-linearize.slang\n")
        << 0 << Header::Previous << Substitutions{};
    QTest::newRow("component source is a dangling symbolic link")
        << Edits{edit(Edit::Remove, component("crt-linearize")),
                 edit(Edit::SymLink, component("crt-linearize"), "gone.slang")}
        << kShaders << kOut << kOut << Launch::Plain << 1 << noSource << 0 << Header::Previous << Substitutions{};

    // Empty files. An empty source declares and reads nothing, so its pass
    // loses its parameter slots and the run still succeeds.
    QTest::newRow("empty component source")
        << Edits{edit(Edit::Write, component("rewind"))} << kShaders << kOut << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{{"inline constexpr ParamEntry kParams_rewind_0[] = {\n  { \"smear\", 0u },\n"
                          "  { \"wiggle\", 1u },\n};\n", ""},
                         {"  kParams_rewind_0, 2,\n", "  nullptr, 0,\n"}};
    QTest::newRow("empty .glslp")
        << Edits{edit(Edit::Write, QStringLiteral("shaders/rewind.glslp"))} << kShaders << kOut << kOut
        << Launch::Plain << 1
        << QByteArray("passbake: preset 'rewind' ownParams union {lineNoise;noiseAmount;smear;tapeSpeed;wiggle} "
                      "does not match its .glslp parameters= list {}\n")
        << 9 << Header::Previous << Substitutions{};

    // Undecodable bytes are replaced, never dropped, and a NUL ends nothing:
    // neither the directive nor the number is taken.
    QTest::newRow("invalid UTF-8 and NUL bytes in a component source")
        << Edits{edit(Edit::Append, component("rewind"),
                      literalWithNuls("// \xff\xfe\xc3\x28 \x00\x00 end\nfloat junk\x00 = \xff;\n"
                                      "//! param no_such\xff\n//! param no_such\x00\n"))}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};
    QTest::newRow("invalid UTF-8 and NUL bytes in a .glslp")
        << Edits{edit(Edit::Append, QStringLiteral("shaders/rewind.glslp"),
                      literalWithNuls("wiggle = \"9\x00\"\nsmear = \"\xff\"\n\xff = \"1\"\n\x00\n"))}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};

    // Sources are read in 64 KiB blocks: a stray byte that ends the first
    // block must not take the line end after it along.
    QTest::newRow("invalid byte at the end of a read block")
        << Edits{edit(Edit::Write, component("rewind"), "//"), edit(Edit::Append, component("rewind"), "x", 65533),
                 edit(Edit::Append, component("rewind"), "\xdf\n//! param no_such_parameter\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: rewind pass 0 declares parameter 'no_such_parameter' without metadata\n")
        << 9 << Header::Previous << Substitutions{};

    // Size: read in blocks, a huge line or a huge count of lines stays fast.
    QTest::newRow("64 MiB single line")
        << Edits{edit(Edit::Append, component("rewind"), "x", 64 * 1024 * 1024)}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};
    QTest::newRow("a million short lines")
        << Edits{edit(Edit::Append, component("rewind"), "x;\n", 1000000),
                 edit(Edit::Append, QStringLiteral("shaders/rewind.glslp"), "k = \"1\"\n", 1000000)}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};

    // An index that overflows int counts as slot 0.
    const QByteArray hugeIndex = "float x = pc.params[1000000000000000000000000000000];\n";
    QTest::newRow("pc.params index 10^30, pass without parameters")
        << Edits{edit(Edit::Append, component("stock"), hugeIndex)} << kShaders << kOut << kOut << Launch::Plain
        << 1
        << QByteArray("passbake: preset 'no-pixels' pass 0: code reads pc.params[0] but its own //! param "
                      "directives only declare 0 slot(s) (@WORK@/shaders/vulkan/components/stock.slang)\n")
        << 9 << Header::Previous << Substitutions{};
    QTest::newRow("pc.params index 10^30, pass with parameters")
        << Edits{edit(Edit::Append, component("rewind"), hugeIndex)} << kShaders << kOut << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};

    // A value that is no finite float is ignored: the parameter starts at its
    // default (3) instead of the file's 4.
    const QByteArray tunedWiggle = "{ \"wiggle\", \"Wiggle\", 4.0f, 3.0f,";
    for (const char *value : {"nan", "inf", "-inf", "1e39", "0x10"}) {
        QTest::addRow(".glslp value \"%s\"", value)
            << Edits{edit(Edit::Write, QStringLiteral("shaders/rewind.glslp"), rewindGlslp(value))}
            << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
            << Substitutions{{tunedWiggle, "{ \"wiggle\", \"Wiggle\", 3.0f, 3.0f,"}};
    }
    QTest::newRow(".glslp value \" 5.5 \" is taken")
        << Edits{edit(Edit::Write, QStringLiteral("shaders/rewind.glslp"), rewindGlslp(" 5.5 "))}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{{tunedWiggle, "{ \"wiggle\", \"Wiggle\", 5.5f, 3.0f,"}};

    // Line ends and byte-order marks. The marked lines are the first of their
    // file, so a mark read as text would hide them.
    QTest::newRow("CRLF line ends in every file")
        << Edits{edit(Edit::LineEnds, kShaders, "\r\n")} << kShaders << kOut << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    QTest::newRow("lone CR line ends in every file")
        << Edits{edit(Edit::LineEnds, kShaders, "\r")} << kShaders << kOut << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    QTest::newRow("byte-order mark before the .glslp parameters line")
        << Edits{edit(Edit::Write, QStringLiteral("shaders/rewind.glslp"), "\xef\xbb\xbf" + rewindGlslp("4.0"))}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};
    QTest::newRow("byte-order mark before a //! param directive")
        << Edits{edit(Edit::Prepend, component("rewind"), "\xef\xbb\xbf//! param no_such_parameter\r\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: rewind pass 0 declares parameter 'no_such_parameter' without metadata\n")
        << 9 << Header::Previous << Substitutions{};

    // The output path.
    const QString missingOut = QStringLiteral("missing dir \u00fc/Gr\u00f6\u00dfe \u20ac.h");
    QTest::newRow("output directory missing")
        << Edits{} << kShaders << missingOut << missingOut << Launch::Plain << 1
        << "passbake: failed to open '@WORK@/" + missingOut.toUtf8() + "' for writing\n"
        << 9 << Header::Absent << Substitutions{};
    QTest::newRow("output path is a directory")
        << Edits{} << kShaders << QStringLiteral("out") << kOut << Launch::Plain << 1
        << QByteArray("passbake: failed to open '@WORK@/out' for writing\n")
        << 9 << Header::Previous << Substitutions{};
    // Replacing through a temporary file needs a writable directory, even
    // when the file itself is writable.
    QTest::newRow("output directory not writable")
        << Edits{edit(Edit::MakeWritableByAll, kOut), edit(Edit::MakeReadOnly, QStringLiteral("out"))}
        << kShaders << kOut << kOut << Launch::Unprivileged << 1 << failedToOpenOut
        << 9 << Header::Previous << Substitutions{};
    const QString spacedOut = QStringLiteral("out/dir with spaces \u00fc \u20ac/Manifest gr\u00f6\u00dfe.h");
    QTest::newRow("output path with spaces and non-ASCII characters")
        << Edits{edit(Edit::MakeDirectory, QFileInfo(spacedOut).path())} << kShaders << spacedOut << spacedOut
        << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    QTest::newRow("symbolic link at the output path is followed")
        << Edits{edit(Edit::SymLink, QStringLiteral("out/link.h"), "RenderGraphManifest.h")}
        << kShaders << QStringLiteral("out/link.h") << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    QTest::newRow("dangling symbolic link at the output path creates its target")
        << Edits{edit(Edit::SymLink, QStringLiteral("out/link.h"), "Created.h")}
        << kShaders << QStringLiteral("out/link.h") << QStringLiteral("out/Created.h") << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    QTest::newRow("FIFO at the output path is written directly")
        << Edits{edit(Edit::MakeFifo, QStringLiteral("out/pipe"))}
        << kShaders << QStringLiteral("out/pipe") << QStringLiteral("out/pipe") << Launch::FifoReader
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    QTest::newRow("write error")
        << Edits{} << kShaders << kOut << kOut << Launch::FileSizeLimit << 1
        << "passbake: failed to write '@WORK@/" + kOut.toUtf8() + "'\n" << 9 << Header::Previous << Substitutions{};
    QTest::newRow("write error on a new file leaves nothing")
        << Edits{} << kShaders << QStringLiteral("out/New.h") << QStringLiteral("out/New.h") << Launch::FileSizeLimit
        << 1 << QByteArray("passbake: failed to write '@WORK@/out/New.h'\n") << 9 << Header::Absent
        << Substitutions{};
    // Standard output goes to a pipe and is lost, unflushed, with the process.
    QTest::newRow("killed part way through the write")
        << Edits{} << kShaders << kOut << kOut << Launch::KilledMidWrite
        << -1 << QByteArray() << 0 << Header::Previous << Substitutions{};
    QTest::newRow("two runs racing on one output path")
        << Edits{} << kShaders << kOut << kOut << Launch::Racing
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
}

void BadInputTest::run()
{
    QFETCH(Edits, edits);
    QFETCH(QString, shadersArg);
    QFETCH(QString, outArg);
    QFETCH(QString, checkedPath);
    QFETCH(Launch, launch);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);
    QFETCH(int, notices);
    QFETCH(Header, header);
    QFETCH(Substitutions, goldenChanges);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir workDir(work.path());
    if (launch == Launch::Unprivileged) {
        if (geteuid() == 0 && !getpwnam("nobody"))
            QSKIP("running as root and there is no user 'nobody' to drop to");
        // The unprivileged run must be able to reach its binary and the tree.
        QVERIFY(QFile::setPermissions(work.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                       | QFile::ExeOther));
    }
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), workDir.filePath(kShaders)));
    QVERIFY(writeFile(workDir.filePath(kOut), kPreviousHeader));
    for (const Edit &change : edits)
        QVERIFY2(applyEdit(work.path(), change), qPrintable(change.path));

    const QString outPath = workDir.filePath(outArg);
    const QString checked = workDir.filePath(checkedPath);
    const QString checkedDir = QFileInfo(checked).path();
    const Kind kindBefore = kindAt(outPath);
    const QStringList entriesBefore = sortedEntries(checkedDir);

    const QString binary = binaryFor(launch, work.path());
    const QStringList arguments = {QStringLiteral("--shaders-dir"), workDir.filePath(shadersArg),
                                   QStringLiteral("--out"), outPath};
    QList<QProcess *> processes;
    for (int i = 0; i < (launch == Launch::Racing ? 2 : 1); ++i) {
        auto *process = new QProcess(this);
        prepareChild(*process, launch);
        processes.append(process);
    }
    for (QProcess *process : processes)
        process->start(binary, arguments);
    const QByteArray received = launch == Launch::FifoReader ? readFifoWhileRunning(outPath, *processes.first())
                                                             : QByteArray();
    QList<Outcome> outcomes;
    for (QProcess *process : processes)
        outcomes.append(outcomeOf(*process));
    qDeleteAll(processes);
    if (launch == Launch::Unprivileged)
        QVERIFY(QFile::setPermissions(workDir.filePath(QStringLiteral("out")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QByteArray expectedError = QByteArray(standardError).replace("@WORK@", work.path().toLocal8Bit());
    for (const Outcome &outcome : outcomes) {
        QCOMPARE(outcome.standardError, expectedError);
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.standardOutput, testsupport::retiredNotices(notices));
    }

    const Kind kindAfter = kindAt(outPath);
    QVERIFY(kindAfter == kindBefore || (kindBefore == Kind::Absent && kindAfter == Kind::File && status == 0));

    QStringList entriesExpected = entriesBefore;
    if (header == Header::Golden && !entriesExpected.contains(QFileInfo(checked).fileName())) {
        entriesExpected.append(QFileInfo(checked).fileName());
        entriesExpected.sort();
    }
    QCOMPARE(sortedEntries(checkedDir), entriesExpected);

    switch (header) {
    case Header::Previous:
        QCOMPARE(readFile(checked), kPreviousHeader);
        break;
    case Header::Golden:
        QCOMPARE(launch == Launch::FifoReader ? received : readFile(checked), expectedGolden(goldenChanges));
        break;
    case Header::Absent:
        QCOMPARE(kindAt(checked), Kind::Absent);
        break;
    }
}

QTEST_GUILESS_MAIN(BadInputTest)
#include "tst_badinput.moc"
