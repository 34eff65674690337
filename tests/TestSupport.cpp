#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace testsupport {

RunResult runPassbake(const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(PASSBAKE_BINARY), arguments);
    RunResult result;
    result.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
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
    for (int i = 0; i < count; ++i) {
        notices += "passbake: preset '" + kRetired.at(i).first
            + "' has no .glslp source on disk (retired) -- skipping drift check, using "
            + QByteArray::number(kRetired.at(i).second) + " hand-authored value override(s)\n";
    }
    return notices;
}

bool copyTree(const QString &from, const QString &to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size() && file.flush();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

static int redirectToTemporaryFile(int stream, int &savedStream)
{
    char name[] = "/tmp/passbake-capture-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0)
        return -1;
    unlink(name);
    savedStream = dup(stream);
    dup2(file, stream);
    return file;
}

static QByteArray restoreAndRead(int stream, int savedStream, int file)
{
    if (file < 0)
        return QByteArray();
    dup2(savedStream, stream);
    close(savedStream);
    QByteArray content;
    lseek(file, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got;
    while ((got = read(file, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<qsizetype>(got));
    close(file);
    return content;
}

OutputCapture::OutputCapture()
{
    std::fflush(stdout);
    std::fflush(stderr);
    m_outFile = redirectToTemporaryFile(STDOUT_FILENO, m_savedOut);
    m_errFile = redirectToTemporaryFile(STDERR_FILENO, m_savedErr);
}

OutputCapture::~OutputCapture()
{
    QByteArray ignoredOut;
    QByteArray ignoredErr;
    finish(ignoredOut, ignoredErr);
}

void OutputCapture::finish(QByteArray &standardOutput, QByteArray &standardError)
{
    std::fflush(stdout);
    std::fflush(stderr);
    standardOutput = restoreAndRead(STDOUT_FILENO, m_savedOut, m_outFile);
    standardError = restoreAndRead(STDERR_FILENO, m_savedErr, m_errFile);
    m_outFile = -1;
    m_errFile = -1;
}

} // namespace testsupport
