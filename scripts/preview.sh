#!/usr/bin/env bash
# Draws every preset of a shader tree with the reference renderer
# (examples/renderer), for shader authors: runs passbake over the tree,
# compiles its components as the tests do, checks the header against the
# compiled programs, builds the renderer with that header in
# build/preview and writes OUT/NAME.png for each preset and
# OUT/contact-sheet.png with every preset side by side, each under its name.
# A preset that passbake refuses or that does not draw fails the run with its
# message.
# Usage: scripts/preview.sh [--shaders-dir DIR] [OUT]
#   DIR defaults to the sample tree shaders/, OUT to build/preview/images.
set -euo pipefail
usage() {
  echo "usage: scripts/preview.sh [--shaders-dir DIR] [OUT]" >&2
  exit 2
}
shaders=
out=
while [ $# -gt 0 ]; do
  case $1 in
    --shaders-dir) [ $# -ge 2 ] || usage; shaders=$(realpath -m -- "$2"); shift 2 ;;
    -*) usage ;;
    *) [ -z "$out" ] || usage; out=$(realpath -m -- "$1"); shift ;;
  esac
done
cd "$(dirname "$0")/.."
shaders=${shaders:-$PWD/shaders}
out=${out:-$PWD/build/preview/images}
build=build/preview

# nodejs and npm: the Slang compiler's WebAssembly build; the Vulkan driver,
# loader and validation layer the renderer draws with; a font for the labels.
scripts/install-deps.sh nodejs glslc mesa-vulkan-drivers vulkan-validationlayers libvulkan-dev fonts-dejavu-core
command -v npm >/dev/null 2>&1 || scripts/install-deps.sh npm
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPASSBAKE_BUILD_TESTS=OFF \
  -DPASSBAKE_RENDERER_SHADERS_DIR="$shaders" >/dev/null
cmake --build "$build" --target passbake_tool >/dev/null

mkdir -p "$build/check"
passbake=("$build/tools/passbake/passbake" --quiet --shaders-dir "$shaders" --out "$build/check/RenderGraphManifest.h")
# The tree first, then its compiled programs against the graphs.
"${passbake[@]}"
echo "preview: compiling the programs of $shaders"
slang=$(tests/spirv/install-compilers.sh)
rm -rf "$build/spirv"
examples/renderer/compile-programs.sh "$slang" "$shaders" "$build/spirv"
"${passbake[@]}" --spirv-dir "$build/spirv"

cmake --build "$build" --target passbake_renderer >/dev/null
examples/renderer/lavapipe-run.sh "$PWD/$build/cache" "$build/examples/renderer/passbake_renderer" \
  --spirv-dir "$build/spirv" --out "$out"
echo "preview: one image per preset in $out, all of them in $out/contact-sheet.png"
