#pragma once

#include "Diagnostic.h"
#include "FirstPartyPresets.h"
#include "SourceCache.h"
#include "VulkanRenderGraph.h"

#include <QString>

namespace passbake {

// Builds the preset's render graph from its declaration and component sources,
// ending with the HDR colour boost pass, and validates it; usesFrameCount
// becomes true when the Slang source of some pass reads pc.frameCount or
// pc.frameDirection. On failure fills error with one line and returns false;
// the graph then holds a partial result. The sources are scanned through the
// run's cache.
bool compilePreset(const QString &shadersDir,
                   const FirstPartyPresetSource::PresetDecl &preset,
                   SourceCache &sources,
                   VulkanRenderGraph &graph,
                   bool &usesFrameCount,
                   Diagnostic *error);

} // namespace passbake
