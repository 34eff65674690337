/*
 * Windows side of the helpers: hard links and short path names go through the Win32 API, while the
 * remaining operations do nothing, most of them reporting failure as false, -1 or an empty result.
 */
#include "BadInputSystem.h"

#include <QDir>

#include <windows.h>

namespace badinput {

bool makeFifo(const QString &)
{
    return false;
}

bool makeSocket(const QString &)
{
    return false;
}

bool makeHardLink(const QString &existing, const QString &name)
{
    // The Win32 call takes the new name first and the existing file second, the reverse of this
    // function.
    return ::CreateHardLinkW(QDir::toNativeSeparators(name).toStdWString().c_str(),
                             QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr);
}

QString shortName(const QString &path)
{
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    wchar_t shortPath[MAX_PATH];
    const DWORD length = ::GetShortPathNameW(wide.c_str(), shortPath, MAX_PATH);
    // Zero means failure; MAX_PATH or more is the size needed, with no usable name in the buffer.
    if (length == 0 || length >= MAX_PATH)
        return QString();
    const QString name = QDir::fromNativeSeparators(QString::fromWCharArray(shortPath, length)).section(QLatin1Char('/'), -1);
    return name == QDir::fromNativeSeparators(path).section(QLatin1Char('/'), -1) ? QString() : name;
}

bool setModeBits(const QString &, unsigned)
{
    return false;
}

int modeBits(const QString &)
{
    return -1;
}

void limitChild(QProcess &, ChildLimit) {}

bool canRunUnprivileged()
{
    return false;
}

QByteArray readFifoWhileRunning(const QString &, QProcess &, int)
{
    return QByteArray();
}

bool interrupt(QProcess &)
{
    return false;
}

} // namespace badinput
