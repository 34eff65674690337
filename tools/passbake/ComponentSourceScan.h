#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Line scans over a component's Slang source. Nothing here prints or fails: a
// file that cannot be opened reads as empty, and callers test existence first.
namespace passbake {

// "vulkan/components/<component>.slang" inside the shaders directory.
QString slangComponentPath(const QString &shadersDir, const QString &component);

// "vulkan/components/<component>.frag" inside the shaders directory: the source
// of a fragment-only component, which is tested for existence and never read.
QString fragmentComponentPath(const QString &shadersDir, const QString &component);

// The file's code lines with // and /* */ comments removed; lines left blank are dropped.
QStringList strippedCodeLines(const QString &path);

// Names of whole-line "//! input NAME" directives, first occurrence order, no repeats.
QStringList declaredAliasInputs(const QString &path);

// Names of whole-line "//! param NAME" directives, first occurrence order, no repeats.
QStringList declaredParameterIds(const QString &path);

// Every literal index the code reads through pc.params[...]; an index that
// overflows int counts as 0.
QSet<int> usedParamSlotIndices(const QString &path);

// True when the code reads pc.frameCount or pc.frameDirection.
bool sourceUsesFrameCount(const QString &path);

// True when the code reads pc.hdrOutputActive.
bool sourceReadsHdrOutputActive(const QString &path);

} // namespace passbake
