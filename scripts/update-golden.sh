#!/usr/bin/env bash
# Regenerates the goldens from the bundled sample tree: the header
# tests/golden/RenderGraphManifest.h, its depfile
# tests/golden/RenderGraphManifest.h.d and the pictures tests/golden/graphs/NAME.dot;
# and the --help text, tests/golden/help.txt. And the reference renderer's
# goldens, examples/renderer/goldens/NAME.sha256 and NAME.png (every preset
# drawn on lavapipe: the hash of its raw output and a reduced preview), with
# the README's contact sheet docs/renderer-presets.png.
# The run starts in the source root and is given relative paths, so the
# depfile holds none that depend on the checkout; its target is
# generated/RenderGraphManifest.h, as in a build writing the header there.
# Run it only when a change to the output is intended, and review the diff.
set -euo pipefail
cd "$(dirname "$0")/.."

# The renderer's: the Slang compiler's WebAssembly build (nodejs, npm), glslc,
# the Vulkan driver, loader and validation layer, and a font for the labels.
scripts/install-deps.sh nodejs glslc mesa-vulkan-drivers vulkan-validationlayers libvulkan-dev fonts-dejavu-core
command -v npm >/dev/null 2>&1 || scripts/install-deps.sh npm
cmake -S . -B build/golden -G Ninja -DCMAKE_BUILD_TYPE=Release -DPASSBAKE_BUILD_TESTS=OFF
cmake --build build/golden --target passbake_tool
# Pictures of presets that are gone must not linger.
rm -rf tests/golden/graphs
build/golden/tools/passbake/passbake --shaders-dir shaders --out tests/golden/RenderGraphManifest.h \
  --depfile tests/golden/RenderGraphManifest.h.d --depfile-target generated/RenderGraphManifest.h \
  --graph-dir tests/golden/graphs >/dev/null
build/golden/tools/passbake/passbake --help >tests/golden/help.txt

cmake --build build/golden --target passbake_renderer
slang=$(tests/spirv/install-compilers.sh)
rm -rf build/golden/spirv examples/renderer/goldens
examples/renderer/compile-programs.sh "$slang" shaders build/golden/spirv
examples/renderer/lavapipe-run.sh "$PWD/build/golden/cache" build/golden/examples/renderer/passbake_renderer \
  --spirv-dir build/golden/spirv --goldens examples/renderer/goldens --contact-sheet docs/renderer-presets.png >/dev/null
git --no-pager status --short -- tests/golden examples/renderer/goldens docs/renderer-presets.png
git --no-pager diff --stat -- tests/golden examples/renderer/goldens docs/renderer-presets.png
