/*
 * Gives the tests their common ground: the built tool run as a child process, the output it should
 * print, file trees to work on, and shader compilers. The tool, the source checkout and the Slang
 * compiler are located by macros fixed at build time. File helpers report failure through their
 * return value, and both shader compile functions go through runTool(). A test should ask
 * slangCompilerMissing() before compileSlang(), which itself checks only that node is found.
 */
#include "TestSupport.h"

#include "Platform.h"
#include "SourceFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTest>

namespace testsupport {

RunResult runPassbake(const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(PASSBAKE_BINARY), arguments);
    RunResult result;
    // False when the program did not start, ran past 120000 ms (two minutes) or crashed; the exit
    // code says something only when this is true.
    result.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

passbake::platform::Files &systemFiles()
{
    static passbake::platform::SystemFiles files;
    return files;
}

passbake::SourceFiles &disk()
{
    // Calling systemFiles() here completes that static first, so it is destroyed after this one.
    static passbake::DiskSourceFiles files(systemFiles());
    return files;
}

QString sampleShadersDir()
{
    return QStringLiteral(PASSBAKE_SOURCE_DIR "/shaders");
}

QByteArray retiredNotices(int count)
{
    static const QList<QPair<QByteArray, int>> kRetired = {
        {"crt-pvm", 26}, {"crt-bvm", 26}, {"crt-arcade", 26}, {"crt-pc", 26}, {"crt-bw", 28},
        {"crt-consumer", 33}, {"gba-lcd", 6}, {"gameboy-lcd", 7}, {"dmg-lcd", 7},
    };
    QByteArray notices;
    // The count must not exceed the table's 9 entries, since at() needs a valid index; 0 gives an
    // empty text, and 1 gives just the crt-pvm line with its 26 overrides.
    for (int i = 0; i < count; ++i) {
        notices += "passbake: preset '" + kRetired.at(i).first
            + "' has no .glslp source on disk (retired) -- skipping drift check, using "
            + QByteArray::number(kRetired.at(i).second) + " hand-authored value override(s)\n";
    }
    return notices;
}

bool onWindows()
{
    return QSysInfo::kernelType() == QLatin1String("winnt");
}

QByteArray headerLines(const QByteArray &lines)
{
    // Expects bare line feeds: a "\r\n" already in the input would become "\r\r\n".
    return onWindows() ? QByteArray(lines).replace("\n", "\r\n") : lines;
}

QByteArray goldenHeader()
{
    return headerLines(readFile(QStringLiteral(PASSBAKE_SOURCE_DIR "/tests/golden/RenderGraphManifest.h")));
}

bool copyTree(const QString &from, const QString &to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    // Hidden entries are asked for by name, as the iterator would otherwise leave them out of the
    // copy.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        // Directories are created in their own right, so empty ones are copied too. A file's
        // parent is made just before the file, so the order of the walk does not matter.
        // QFile::copy does not overwrite, so a file already at the target fails the copy, and what
        // was copied before it stays.
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

void addUnreadablePathRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readToTheEnd");

    QTest::newRow("missing file") << QStringLiteral("missing") << false;
    QTest::newRow("directory") << QStringLiteral("directory") << false;
    QTest::newRow("empty file") << QStringLiteral("empty") << true;
}

QString unreadablePath(const QString &dir, const QString &kind)
{
    const QString path = QDir(dir).filePath(kind);
    if (kind == QLatin1String("empty"))
        return writeFile(path, QByteArray()) ? path : QString();
    if (kind == QLatin1String("directory"))
        return QDir().mkpath(path) ? path : QString();
    // Nothing is created for "missing", so dir must not already hold an entry of that name.
    return path;
}

namespace {

// Five minutes for one compiler run, which for Slang covers every source in the directory.
constexpr int kCompileTimeoutMs = 300000;

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The compiler's error messages go straight to the test's own standard error, so a failed
    // compile can be diagnosed from the log.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(kCompileTimeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

QString slangCompilerMissing()
{
    if (QStringLiteral(PASSBAKE_SLANG_COMPILER).isEmpty())
        return QStringLiteral("no Slang compiler: PASSBAKE_SLANG_COMPILER names none (scripts/test.sh installs one "
                              "from the npm registry)");
    if (!QFileInfo(QStringLiteral(PASSBAKE_SLANG_COMPILER)).isFile())
        return QStringLiteral("the Slang compiler PASSBAKE_SLANG_COMPILER names, '" PASSBAKE_SLANG_COMPILER
                              "', is no file");
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return QStringLiteral("node, which runs the Slang compiler, is not installed (Debian's nodejs)");
    return QString();
}

bool compileSlang(const QString &sourceDir, const QString &programDir)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    QStringList arguments{QStringLiteral(PASSBAKE_SOURCE_DIR "/tests/spirv/slangc.mjs"),
                          QStringLiteral(PASSBAKE_SLANG_COMPILER)};
    const QDir dir(sourceDir);
    for (const QString &source : dir.entryList({QStringLiteral("*.slang")}, QDir::Files, QDir::Name)) {
        // Sources and targets are passed in pairs. chopped(6) drops ".slang", so "blur.slang" is
        // compiled into "blur.frag.spv".
        arguments << dir.filePath(source)
                  << QDir(programDir).filePath(source.chopped(6) + QStringLiteral(".frag.spv"));
    }
    return !node.isEmpty() && runTool(node, arguments);
}

bool compileGlsl(const QString &compiler, const QString &source, const QString &program)
{
    const QString path = QStandardPaths::findExecutable(compiler);
    // glslc writes SPIR-V by default, while glslangValidator needs -V to produce it; any compiler
    // name other than "glslc" gets the second form.
    const QStringList arguments = compiler == QLatin1String("glslc")
        ? QStringList{QStringLiteral("-o"), program, source}
        : QStringList{QStringLiteral("-V"), QStringLiteral("-o"), program, source};
    return !path.isEmpty() && runTool(path, arguments);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Flushing here brings out a late write error, such as a full disk, while it can still be
    // returned; the destructor would drop it.
    return file.write(content) == content.size() && file.flush();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace testsupport
