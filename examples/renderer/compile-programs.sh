#!/usr/bin/env bash
# Compiles the fragment programs of a shader tree's components into one
# directory, as the --spirv-dir tests compile them: each NAME.slang with the
# Slang compiler's WebAssembly build (tests/spirv/install-compilers.sh
# installs it), each NAME.frag without a NAME.slang beside it with glslc, to
# NAME.frag.spv. A source that does not compile fails the run.
# Usage: examples/renderer/compile-programs.sh <node_modules dir> <shaders dir> <out dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
modules=$1
components=$2/vulkan/components
out=$3
mkdir -p "$out"
pairs=()
for source in "$components"/*.slang; do
  [ -e "$source" ] || continue
  pairs+=("$source" "$out/$(basename "$source" .slang).frag.spv")
done
if [ ${#pairs[@]} -gt 0 ]; then
  node "$here/../../tests/spirv/slangc.mjs" "$modules" "${pairs[@]}"
fi
for source in "$components"/*.frag; do
  [ -e "$source" ] || continue
  name=$(basename "$source" .frag)
  [ -e "$components/$name.slang" ] && continue
  glslc -o "$out/$name.frag.spv" "$source"
done
