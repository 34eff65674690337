#!/usr/bin/env bash
# Compiles the fragment programs of a shader tree's components into one
# directory, as the --spirv-dir tests compile them: each NAME.slang with the
# Slang compiler's WebAssembly build (slang-wasm.js, whose path
# tests/spirv/install-compilers.sh prints), each NAME.frag without a NAME.slang
# beside it with glslc, to NAME.frag.spv. A source that does not compile fails
# the run. Without the Slang compiler it says why and exits 77, which CTest
# reads as a skip, except under CI=true, where it fails.
# Usage: examples/renderer/compile-programs.sh <slang-wasm.js> <shaders dir> <out dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
compiler=$1
components=$2/vulkan/components
out=$3
if [ ! -f "$compiler" ]; then
  echo "compile-programs: no Slang compiler at '$compiler' (tests/spirv/install-compilers.sh installs one)" >&2
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
mkdir -p "$out"
pairs=()
for source in "$components"/*.slang; do
  [ -e "$source" ] || continue
  pairs+=("$source" "$out/$(basename "$source" .slang).frag.spv")
done
if [ ${#pairs[@]} -gt 0 ]; then
  node "$here/../../tests/spirv/slangc.mjs" "$compiler" "${pairs[@]}"
fi
for source in "$components"/*.frag; do
  [ -e "$source" ] || continue
  name=$(basename "$source" .frag)
  [ -e "$components/$name.slang" ] && continue
  glslc -o "$out/$name.frag.spv" "$source"
done
