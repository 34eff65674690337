#pragma once

#include "LoadedPreset.h"
#include "RenderGraphManifest.h"

#include <QList>

// Rebuilds one preset from its manifest entry. False when an enumeration value
// is out of range or the rebuilt graph fails VulkanRenderGraph::isValid.
bool loadPreset(const RenderGraphManifestData::PresetEntry &entry, LoadedPreset &preset);

// loadPreset over RenderGraphManifestData::kPresets in order, stopping at the
// first failure; failedIndex then names the entry.
bool loadAllPresets(QList<LoadedPreset> &presets, int &failedIndex);
