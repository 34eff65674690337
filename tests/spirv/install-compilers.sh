#!/usr/bin/env bash
# Installs the Slang compiler's WebAssembly build into <dir>/node_modules with
# npm ci, from the pinned package-lock.json beside this script (exact version
# and integrity hash). scripts/test.sh installs node, npm and glslc.
# Usage: tests/spirv/install-compilers.sh <dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
mkdir -p "$dir"
cp "$here/package.json" "$here/package-lock.json" "$here/.npmrc" "$dir/"
cd "$dir"
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
