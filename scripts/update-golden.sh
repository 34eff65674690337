#!/usr/bin/env bash
# Regenerates the goldens from the bundled sample tree: the header
# tests/golden/RenderGraphManifest.h, its depfile
# tests/golden/RenderGraphManifest.h.d and the pictures tests/golden/graphs/NAME.dot;
# and the --help text, tests/golden/help.txt.
# The run starts in the source root and is given relative paths, so the
# depfile holds none that depend on the checkout; its target is
# generated/RenderGraphManifest.h, as in a build writing the header there.
# Run it only when a change to the output is intended, and review the diff.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/golden -G Ninja -DCMAKE_BUILD_TYPE=Release -DPASSBAKE_BUILD_TESTS=OFF
cmake --build build/golden --target passbake_tool
# Pictures of presets that are gone must not linger.
rm -rf tests/golden/graphs
build/golden/tools/passbake/passbake --shaders-dir shaders --out tests/golden/RenderGraphManifest.h \
  --depfile tests/golden/RenderGraphManifest.h.d --depfile-target generated/RenderGraphManifest.h \
  --graph-dir tests/golden/graphs >/dev/null
build/golden/tools/passbake/passbake --help >tests/golden/help.txt
git --no-pager status --short -- tests/golden
git --no-pager diff --stat -- tests/golden
