#!/usr/bin/env bash
# Builds the libFuzzer targets in build/fuzz and runs each one for a bounded
# time on its kept corpus, fuzz/corpus/<target>, whose inputs are copied into a
# working corpus in build/fuzz/corpus/<target>. An input that breaks an
# invariant or trips a sanitizer stops the run with a non-zero status and is
# saved as build/fuzz/<target>-crash-*. Outside CI, the new inputs that add
# coverage are merged into the kept corpus afterwards, for review and commit.
# Usage: fuzz/run.sh [seconds-per-target]   (default 60, or $FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"
targets=(wholerun componentscan legacypreset)

scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPASSBAKE_FUZZ=ON -DPASSBAKE_BUILD_TESTS=OFF
cmake --build build/fuzz --target "${targets[@]/#/passbake_fuzz_}"

for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  cp "fuzz/corpus/$target"/* "$corpus/"
  dictionary=()
  [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")
  echo "fuzz_$target: $seconds s"
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 "${dictionary[@]}" \
    -artifact_prefix="build/fuzz/$target-" "$corpus"
  if [ -z "${CI:-}" ]; then
    "build/fuzz/fuzz/fuzz_$target" -merge=1 "fuzz/corpus/$target" "$corpus" >/dev/null 2>&1
  fi
done
