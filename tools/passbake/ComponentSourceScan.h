#pragma once

#include "Diagnostic.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>


// Line scans over a component's Slang source. Nothing here prints or fails: a
// file that cannot be opened reads as empty, and callers test existence first.
namespace passbake {

// "vulkan/components" inside the shaders directory, where the components' sources lie.
QString componentsDirectory(const QString &shadersDir);

// "<component>.slang" and "<component>.frag" inside the components directory.
// A caller that builds many paths finds the directory once. A fragment-only
// component's ".frag" source is tested for existence and never read.
QString slangSourcePath(const QString &componentsDir, const QString &component);
QString fragmentSourcePath(const QString &componentsDir, const QString &component);

// "vulkan/components/<component>.slang" inside the shaders directory.
QString slangComponentPath(const QString &shadersDir, const QString &component);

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

// Where a directive stands: its "//!" and its name.
struct DirectivePlace {
    SourcePosition directive;
    SourcePosition name;
};

// What the scans above find in one source, read in one pass over the file.
struct ComponentSourceFacts {
    QStringList aliasInputs;                 // declaredAliasInputs
    QList<DirectivePlace> aliasInputPlaces;  // where each of them is first declared
    QStringList parameterIds;                // declaredParameterIds
    QList<DirectivePlace> parameterIdPlaces; // where each of them is first declared
    QSet<int> slotIndices;                   // usedParamSlotIndices
    QHash<int, SourcePosition> firstSlotReads; // where each of them is first read, at its "pc"
    bool usesFrameCount = false;       // sourceUsesFrameCount
    bool readsHdrOutputActive = false; // sourceReadsHdrOutputActive
};

// All five scans of the file at path from a single read of it. False when the
// file could not be read to its end: facts then hold what was read before.
bool scanComponentSource(const QString &path, ComponentSourceFacts &facts);

} // namespace passbake
