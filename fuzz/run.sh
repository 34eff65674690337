#!/usr/bin/env bash
# Builds the libFuzzer targets in build/fuzz and runs each one for a bounded
# time, on a corpus seeded from the sample tree (kept between runs in
# build/fuzz/corpus). An input that breaks an invariant or trips a sanitizer
# stops the run with a non-zero status and is saved as build/fuzz/crash-*.
# Usage: fuzz/run.sh [seconds-per-target]   (default 60, or $FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"

scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPASSBAKE_FUZZ=ON -DPASSBAKE_BUILD_TESTS=OFF
cmake --build build/fuzz --target fuzz_componentscan fuzz_legacypreset

seed() {
  local corpus="build/fuzz/corpus/$1"
  shift
  mkdir -p "$corpus"
  for file in "$@"; do
    [ -e "$corpus/$(basename "$file")" ] || cp "$file" "$corpus/"
  done
}
seed componentscan shaders/vulkan/components/*
seed legacypreset shaders/*.glslp

for target in componentscan legacypreset; do
  echo "fuzz_$target: $seconds s"
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="fuzz/$target.dict" -artifact_prefix=build/fuzz/ "build/fuzz/corpus/$target"
done
