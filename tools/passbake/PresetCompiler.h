#pragma once

#include "FirstPartyPresets.h"
#include "VulkanRenderGraph.h"

#include <QString>

namespace passbake {

// Builds the preset's render graph from its declaration and component sources,
// ending with the HDR colour boost pass, and validates it. On failure prints one
// line on stderr and returns false; the graph then holds a partial result.
bool compilePreset(const QString &shadersDir,
                   const FirstPartyPresetSource::PresetDecl &preset,
                   VulkanRenderGraph &graph);

// Fills pass.params: the pass's parameter ids in ascending order, one float
// slot each, checked against the preset's metadata pool, the slot limit and the
// slots the code reads. On failure prints one line on stderr and returns false.
bool assignPassParameters(const FirstPartyPresetSource::PresetDecl &preset,
                          const FirstPartyPresetSource::PassDecl &passDecl,
                          bool isSlangPass,
                          const QString &slangPath,
                          int passIndex,
                          VulkanRenderGraph::Pass &pass);

} // namespace passbake
