#pragma once

#include "LoadedPreset.h"

#include <QList>
#include <QString>

// Every field of every preset, graph pass and parameter, one per line, so two
// sources of the same presets can be compared with a plain diff. Floats carry
// nine significant digits, enough to tell any two floats apart.
QString presetDumpText(const QList<LoadedPreset> &presets);
