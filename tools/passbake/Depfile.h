#pragma once

#include "Driver.h"

#include <QString>
#include <QStringList>

// The Make-syntax dependency file that lets a build system rerun the tool
// exactly when one of the files it read changes.
namespace passbake {

// Every existing file a run over the catalogue reads or tests, in first-seen
// order without repeats: per preset in table order, each pass's .slang source,
// else its .frag source, then the preset's .glslp file when it has one on disk;
// then the components directory and the shaders directory, whose entries
// decide which files those are. Paths are formed under shadersDir as given.
QStringList manifestInputs(const QString &shadersDir);

// The path as GNU Make and Ninja read it back: "$" doubled, a space or "#"
// behind a backslash, and the backslashes before a space, a "#" or the end of
// the path doubled.
QString depfileEscape(const QString &path);

// "target: \" and one input per continuation line, ending in a newline.
QString depfileText(const QString &target, const QStringList &inputs);

// Writes depfileText through a temporary file renamed over the depfile path.
// On failure prints one line on stderr and returns false.
bool writeDepfile(const QString &depfilePath, const QString &target, const QStringList &inputs);

// The depfile of a finished run when the command line asks for one; true when
// none was asked for.
bool writeRequestedDepfile(const CommandLine &commandLine);

} // namespace passbake
