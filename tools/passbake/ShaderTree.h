#pragma once

#include "FirstPartyPresets.h"

#include <QString>

// Where a shader tree keeps what a run reads: the components' sources under
// "vulkan/components", the legacy preset files beside that directory.
namespace passbake {

// "vulkan/components" inside the shaders directory.
QString componentsDirectory(const QString &shadersDir);

// "<component>.slang" and "<component>.frag" inside the components directory.
// A caller that builds many paths finds the directory once: finding it for
// every pass took about 4 per cent of a run's instructions. A fragment-only
// component's ".frag" source is tested for existence and never read.
QString slangSourcePath(const QString &componentsDir, const QString &component);
QString fragmentSourcePath(const QString &componentsDir, const QString &component);

// "vulkan/components/<component>.slang" inside the shaders directory.
QString slangComponentPath(const QString &shadersDir, const QString &component);

// "<presetName>.glslp" directly inside the shaders directory.
QString legacyPresetPath(const QString &shadersDir, const QString &presetName);

// True when the preset was authored as a legacy .glslp file, which may still
// lie in the shaders directory.
bool hasLegacyFile(const FirstPartyPresetSource::PresetDecl &preset);

} // namespace passbake
