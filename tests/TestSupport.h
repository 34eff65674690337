#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace passbake {
class SourceFiles;
namespace platform {
class Files;
}
}

namespace testsupport {

struct RunResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs the built passbake binary with the arguments and waits for it to end.
RunResult runPassbake(const QStringList &arguments, const QString &workingDirectory = QString());

// The system's files, as the tool reads and writes them.
passbake::platform::Files &systemFiles();

// The disk, as the tool reads its sources.
passbake::SourceFiles &disk();

// The bundled sample shader tree in the source checkout.
QString sampleShadersDir();

// The first count retired-preset notices a run over the sample tree prints on
// standard output, in catalogue order: the six CRT and three LCD presets,
// whose .glslp files are gone.
QByteArray retiredNotices(int count);

// True when the tests run on Windows (natively or under Wine), where the rows
// that need a POSIX system are skipped.
bool onWindows();

// The header's lines, given with line feeds, as the header file holds them on
// this platform: a carriage return before each line feed on Windows.
QByteArray headerLines(const QByteArray &lines);

// The golden header of the sample tree, as the header file holds it on this platform.
QByteArray goldenHeader();

// Copies a directory tree; returns false on any failure.
bool copyTree(const QString &from, const QString &to);

// The columns "kind" and "readToTheEnd" and a row for each kind of path a
// reader may be given: a missing file and a directory fail, an empty file is
// read to its end.
void addUnreadablePathRows();

// The path of that kind under dir, made as the row says; empty when it could
// not be made.
QString unreadablePath(const QString &dir, const QString &kind);

// Why the Slang compiler's WebAssembly build (PASSBAKE_SLANG_COMPILER) cannot
// run here, as the reason a test that needs it skips or fails with; empty when it can.
QString slangCompilerMissing();

// Compiles every ".slang" in sourceDir into "<name>.frag.spv" in programDir,
// in one run of the Slang compiler's WebAssembly build under node.
bool compileSlang(const QString &sourceDir, const QString &programDir);

// A GLSL fragment shader compiled with glslc or glslangValidator.
bool compileGlsl(const QString &compiler, const QString &source, const QString &program);

// Writes bytes to a file, creating missing parent directories.
bool writeFile(const QString &path, const QByteArray &content);

// The file's bytes, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);

} // namespace testsupport
