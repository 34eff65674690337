#!/usr/bin/env bash
# Builds passbake as a subproject of a parent that compiles everything with
# strict warnings as errors, as a parent may: the tool, the model and the
# consumer example built against them must compile cleanly with that compiler.
#
# Usage: strict_build.sh <c++-compiler> <cmake> <source-dir>
set -euo pipefail

compiler=$1 cmake=$2 source_dir=$3

source "$source_dir/tests/package/common.sh" strict
cp -R "$source_dir/shaders" "$shaders"

step "the parent's $compiler -Wall -Wextra -Wconversion -Wsign-conversion -Werror builds passbake"
"$cmake" -S "$source_dir/tests/package/parent" -B "$work/build" -G Ninja -DPASSBAKE_SOURCE_DIR="$source_dir" \
  -DCONSUMER_SHADERS_DIR="$shaders" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wconversion -Wsign-conversion -Werror" >"$log" 2>&1 \
  || fail "configuring the parent"
"$cmake" --build "$work/build" --parallel "$jobs" >"$log" 2>&1 || fail "building under the parent's warnings"
cmp -s "$work/build/consumer/generated/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"
echo "all checks passed"
