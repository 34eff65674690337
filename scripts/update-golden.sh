#!/usr/bin/env bash
# Regenerates tests/golden/RenderGraphManifest.h from the bundled sample tree.
# Run it only when a change to the header is intended, and review the diff.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/golden -G Ninja -DCMAKE_BUILD_TYPE=Release -DPASSBAKE_BUILD_TESTS=OFF
cmake --build build/golden --target passbake
build/golden/tools/passbake/passbake --shaders-dir shaders --out tests/golden/RenderGraphManifest.h >/dev/null
git --no-pager diff --stat -- tests/golden/RenderGraphManifest.h
