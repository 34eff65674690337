#pragma once

#include <QString>
#include <QStringList>

// The Make-syntax dependency file that lets a build system rerun the tool
// exactly when one of the files it read changes.
namespace passbake {

// What the depfile lists: the files the run read or whose existence decided
// a pass, then the components directory and the shaders directory, whose
// entries decide which files those are: a source added to either directory,
// or removed from it, changes the directory, so the build reruns the tool even
// when no listed file changed.
QStringList depfileInputs(const QStringList &filesRead, const QString &shadersDir);

enum class DepfileRole { Target, Input };

// False when GNU Make or Ninja would read the escaped path back as another
// path, or as more than one; problem then says what in it has no spelling.
bool depfileCanSpell(const QString &path, DepfileRole role, QString &problem);

// "target: \" and one input per continuation line, ending in a newline. Each
// path is written as GNU Make and Ninja read it back: "$" doubled, a space,
// "#" or ":" behind a backslash, and the backslashes before a space, a "#" or
// the end of the path doubled. Some paths have no spelling both read; see
// depfileCanSpell.
QString depfileText(const QString &target, const QStringList &inputs);

} // namespace passbake
