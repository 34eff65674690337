#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

struct RunResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs the built passbake binary with the arguments and waits for it to end.
RunResult runPassbake(const QStringList &arguments, const QString &workingDirectory = QString());

// The bundled sample shader tree in the source checkout.
QString sampleShadersDir();

// The first count retired-preset notices a run over the sample tree prints on
// standard output, in catalogue order: the six CRT and three LCD presets,
// whose .glslp files are gone.
QByteArray retiredNotices(int count);

// Copies a directory tree; returns false on any failure.
bool copyTree(const QString &from, const QString &to);

// Writes bytes to a file, creating missing parent directories.
bool writeFile(const QString &path, const QByteArray &content);

// The file's bytes, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);

// Redirects the process's standard output and standard error into temporary
// files for its lifetime, so in-process calls that print can be checked.
class OutputCapture {
public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture &) = delete;
    OutputCapture &operator=(const OutputCapture &) = delete;

    // Restores the streams and returns what was written to each.
    void finish(QByteArray &standardOutput, QByteArray &standardError);

private:
    int m_savedOut = -1;
    int m_savedErr = -1;
    int m_outFile = -1;
    int m_errFile = -1;
};

} // namespace testsupport
