#!/usr/bin/env bash
# Builds passbake in Release and runs it over the bundled sample shader tree.
# The generated header lands in build/release/generated/RenderGraphManifest.h.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPASSBAKE_BUILD_TESTS=OFF
cmake --build build/release --target passbake_tool
mkdir -p build/release/generated
build/release/tools/passbake/passbake --shaders-dir shaders \
  --out build/release/generated/RenderGraphManifest.h
echo "wrote build/release/generated/RenderGraphManifest.h"
