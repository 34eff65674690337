#pragma once

#include "Platform.h"

#include <QByteArray>
#include <QString>

// What the tool does with whole files, through the platform layer's file
// operations, so that a test's failing disk fails these as well.
namespace passbake::platform {

// The bytes of the file at path, read to its end.
bool readWholeFile(Files &files, const QString &path, QByteArray &bytes, Failure &failure);

// Gives the file at existing a second name: a hard link where the volume has
// them, otherwise a copy with the same bytes, permissions and modification
// time, so that a file put back from it is the file it was to whatever reads
// its time, as a build tool does.
Creation keepSecondName(Files &files, const QString &existing, const QString &secondName, Failure &failure);

} // namespace passbake::platform
