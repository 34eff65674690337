#!/usr/bin/env bash
# Runs passbake over the sample tree under valgrind memcheck, in the ordinary
# (uninstrumented) build in build/robust. Fails on any memory error or any
# definite or indirect leak, and when the header differs from the golden one.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh valgrind
cmake -S . -B build/robust -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/robust --target passbake_tool
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite,indirect --error-exitcode=1 \
  build/robust/tools/passbake/passbake --shaders-dir shaders --out "$out/RenderGraphManifest.h" >/dev/null
cmp "$out/RenderGraphManifest.h" tests/golden/RenderGraphManifest.h
echo "valgrind: clean run, header matches tests/golden/RenderGraphManifest.h"
