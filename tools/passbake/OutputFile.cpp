#include "OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace passbake {

namespace {

bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size() && file.flush();
}

bool isReplaceable(const QFileInfo &info)
{
    return !info.exists() || info.isFile() || info.isDir();
}

} // namespace

bool replaceFileContents(const QString &path, const QByteArray &bytes, OutputFailure &failure)
{
    failure = OutputFailure::None;
    if (!isReplaceable(QFileInfo(path))) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            failure = OutputFailure::Open;
        else if (!writeAll(file, bytes))
            failure = OutputFailure::Write;
        return failure == OutputFailure::None;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        failure = OutputFailure::Open;
    else if (!writeAll(file, bytes) || !file.commit())
        failure = OutputFailure::Write;
    return failure == OutputFailure::None;
}

bool fileHoldsBytes(const QString &path, const QByteArray &bytes)
{
    // Text mode only ever drops carriage returns, so a shorter file cannot
    // read back as bytes and is settled without reading it.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() < bytes.size())
        return false;
    // A file as long as bytes therefore reads back as bytes only if it has no
    // carriage return, and then it reads back as it is; so when bytes has none
    // either, comparing the file as it is gives the same answer without text
    // mode's pass over every byte.
    const bool readAsIs = info.size() == bytes.size() && !bytes.contains('\r');
    QFile file(path);
    return file.open(readAsIs ? QIODevice::ReadOnly : QIODevice::ReadOnly | QIODevice::Text)
        && file.readAll() == bytes;
}

} // namespace passbake
