#!/usr/bin/env bash
# Builds the libFuzzer targets in build/fuzz and runs each one for a bounded
# time on its kept corpus, fuzz/corpus/<target>, whose inputs are copied into a
# working corpus in build/fuzz/corpus/<target>. An input that breaks an
# invariant or trips a sanitizer stops the run with a non-zero status and is
# saved as build/fuzz/<target>-crash-*. Afterwards each target prints how many
# of the new inputs add coverage to the kept corpus; with --merge they are
# merged into it, for review and commit, and otherwise it is left as it is.
# Each run draws its mutations from a random seed, so runs by hand, the
# longer the better, each try inputs of their own. With --seed N the working
# corpus starts as the kept one and libFuzzer draws from seed N: every run of
# the same tree sets out on the same inputs instead of a draw of its own, so
# CI's verdict on a change follows from the change rather than from luck.
# (Such runs still part after some thousands of inputs, by something the seed
# does not fix, and a slower machine gets less far in the time.)
# Usage: fuzz/run.sh [--merge] [--seed N] [seconds-per-target]   (default 60, or $FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."

merge=false
seed=()
while [ $# -gt 0 ]; do
  case $1 in
    --merge) merge=true; shift ;;
    --seed) seed=(-seed="$2"); shift 2 ;;
    *) break ;;
  esac
done
seconds="${1:-${FUZZ_SECONDS:-60}}"
targets=(wholerun componentscan legacypreset spirv)

scripts/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz
cmake --build build/fuzz --target "${targets[@]/#/passbake_fuzz_}"

# Merges the working corpus into a copy of the kept one (or, with --merge,
# into the kept one itself) and prints how many inputs that adds.
report_additions() {
  local target=$1 corpus=$2 kept="fuzz/corpus/$1"
  local into=$kept
  if ! $merge; then
    into="build/fuzz/merge/$target"
    rm -rf "$into"
    mkdir -p "$into"
    cp "$kept"/* "$into/"
  fi
  local before
  before=$(find "$into" -type f | wc -l)
  local log="build/fuzz/$target-merge.log"
  "build/fuzz/fuzz/fuzz_$target" -merge=1 "$into" "$corpus" >"$log" 2>&1 \
    || { echo "fuzz_$target: merging the corpus failed, see $log" >&2; return 1; }
  local added=$(($(find "$into" -type f | wc -l) - before))
  if $merge; then
    echo "fuzz_$target: merged $added new input(s) into $kept"
  else
    echo "fuzz_$target: $added new input(s) would be added to $kept (fuzz/run.sh --merge adds them)"
  fi
}

for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  [ ${#seed[@]} -gt 0 ] && rm -rf "$corpus"
  mkdir -p "$corpus"
  cp "fuzz/corpus/$target"/* "$corpus/"
  dictionary=()
  [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")
  echo "fuzz_$target: $seconds s"
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 "${seed[@]}" "${dictionary[@]}" \
    -artifact_prefix="build/fuzz/$target-" "$corpus"
  report_additions "$target" "$corpus"
done
