#pragma once

#include "ComponentSourceScan.h"
#include "Diagnostic.h"
#include "FirstPartyPresets.h"
#include "SourceCache.h"
#include "VulkanRenderGraph.h"

#include <QSet>
#include <QString>

namespace passbake {

// Builds the preset's render graph from its declaration and component sources,
// ending with the HDR colour boost pass, and validates it. On failure fills
// error with one line and returns false; the graph then holds a partial
// result. The sources are scanned through the run's cache.
bool compilePreset(const QString &shadersDir,
                   const FirstPartyPresetSource::PresetDecl &preset,
                   SourceCache &sources,
                   VulkanRenderGraph &graph,
                   Diagnostic *error);

// The preset's metadata pool: the id of every ParamDecl row of its own passes.
QSet<QString> presetMetadataPool(const FirstPartyPresetSource::PresetDecl &preset);

// Fills pass.params: the pass's parameter ids in ascending order, one float
// slot each, checked against the preset's metadata pool, the slot limit and the
// slots the code reads. slangFacts are the scans of the pass's Slang source at
// slangPath, or null for a fragment-only pass. On failure fills error with one
// line and returns false.
bool assignPassParameters(const FirstPartyPresetSource::PresetDecl &preset,
                          const QSet<QString> &metadataPool,
                          const FirstPartyPresetSource::PassDecl &passDecl,
                          const QString &slangPath,
                          const ComponentSourceFacts *slangFacts,
                          int passIndex,
                          VulkanRenderGraph::Pass &pass,
                          Diagnostic *error);

} // namespace passbake
