// A library whose own code reads the generated header.
#include "RenderGraphManifest.h"

int presetCount()
{
    return static_cast<int>(sizeof(RenderGraphManifestData::kPresets) / sizeof(RenderGraphManifestData::kPresets[0]));
}
