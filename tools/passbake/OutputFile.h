#pragma once

#include <QByteArray>
#include <QString>

namespace passbake {

enum class OutputFailure {
    None,
    Open,  // the file or its temporary could not be created
    Write, // writing, flushing or the final rename failed
};

// Replaces the contents of the file at path with bytes. A regular file, a link
// to one or a missing file is written through a temporary file beside it and
// renamed into place only when complete, so a failed or interrupted write never
// leaves part of it; a device or FIFO cannot be replaced and is written
// directly. Written in text mode, so line ends follow the platform's convention.
// On failure says which step failed and returns false.
bool replaceFileContents(const QString &path, const QByteArray &bytes, OutputFailure &failure);

// True when path is a regular file holding exactly bytes, read back in text mode
// as replaceFileContents writes them.
bool fileHoldsBytes(const QString &path, const QByteArray &bytes);

} // namespace passbake
