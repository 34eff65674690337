// Compiled by a project that asks for C++14: the header's inline variables
// need C++17, which the header's target must raise it to.
#include "RenderGraphManifest.h"

static_assert(__cplusplus >= 201703L, "the header is compiled below C++17");

int main()
{
    return sizeof(RenderGraphManifestData::kPresets) > 0 ? 0 : 1;
}
