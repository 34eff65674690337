#pragma once

#include "EmittedPreset.h"

#include <QList>
#include <QStringList>

namespace passbake {

// What gathering the catalogue found.
struct RunRecord {
    QList<EmittedPreset> presets; // in table order
    QStringList notices;          // one line per retired .glslp file, for standard output
    QStringList inputs;           // every existing file the run read or whose existence decided a pass
    QStringList pathsLookedAt;    // every source path the run asked about, present or not
};

} // namespace passbake
