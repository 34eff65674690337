/*
 * Gives the bad-input tests their Windows side, where only hard links are really made; the other
 * helpers report failure, return nothing or do nothing, so cases that need them have to be skipped
 * beforehand.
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
    // CreateHardLinkW takes the new name first and the existing file second, the reverse of this
    // function's parameters.
    return ::CreateHardLinkW(QDir::toNativeSeparators(name).toStdWString().c_str(),
                             QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr);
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

} // namespace badinput
