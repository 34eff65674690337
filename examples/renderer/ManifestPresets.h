#pragma once

#include "RenderPreset.h"

#include <QString>

#include <vector>

// Every preset of the generated header, in its kPresets order. False when an
// entry cannot be drawn as it stands (an index out of its range, a slot or a
// constant-black field naming no parameter of the preset), with a message
// naming the preset and the pass.
bool loadManifestPresets(std::vector<RenderPreset> *presets, QString *error);
