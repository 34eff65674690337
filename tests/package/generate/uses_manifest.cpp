// Compiles only where the generated header is on the include path, and fails
// when the header lists no preset.
#include "RenderGraphManifest.h"

int main()
{
    return sizeof(RenderGraphManifestData::kPresets) > 0 ? 0 : 1;
}
