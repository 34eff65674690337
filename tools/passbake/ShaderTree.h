#pragma once

#include "FirstPartyPresets.h"

#include <QString>

// Where a shader tree keeps what a run reads: the components' sources under
// "vulkan/components", the legacy preset files beside that directory; and the
// names of the programs compiled from the components.
namespace passbake {

// "vulkan/components" inside the shaders directory.
QString componentsDirectory(const QString &shadersDir);

// "<component>.slang" and "<component>.frag" inside the components directory.
// A caller that builds many paths finds the directory once: finding it costs
// more than appending the names to it. A fragment-only component's ".frag"
// source is tested for existence and never read.
QString slangSourcePath(const QString &componentsDir, const QString &component);
QString fragmentSourcePath(const QString &componentsDir, const QString &component);

// "vulkan/components/<component>.slang" inside the shaders directory.
QString slangComponentPath(const QString &shadersDir, const QString &component);

// "<presetName>.glslp" directly inside the shaders directory.
QString legacyPresetPath(const QString &shadersDir, const QString &presetName);

// ":/shaders/vulkan/spirv/<component>.frag.spv", the resource of the
// component's compiled fragment program in the application.
QString fragmentProgramResource(const QString &component);

// ":/shaders/vulkan/spirv/fullscreen.vert.spv", the one vertex program every
// pass draws with.
QString vertexProgramResource();

// "<component>.frag.spv" inside a directory of compiled programs, the name the
// application's resource carries.
QString compiledProgramPath(const QString &spirvDir, const QString &component);

// True when the preset was authored as a legacy .glslp file, which may still
// lie in the shaders directory.
bool hasLegacyFile(const FirstPartyPresetSource::PresetDecl &preset);

} // namespace passbake
