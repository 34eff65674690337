#!/usr/bin/env bash
# Builds passbake and the benchmark programs in Release, measures a run over the
# sample tree against the floor program, runs over trees padded to 1, 4 and 16
# MiB per component source, and times the two scans in-process against bare
# line reading. Prints one table with the figures and PASS/FAIL against the
# targets: (a) the sample run takes at most 1.3 times the floor's CPU time
# and at most 1.45 times its instructions; (b) every
# padded tree is read at 150 MiB/s or more, and the 16 MiB tree takes at most
# 17 times the 1 MiB tree; (c) peak memory stays within 3 times the largest
# source plus 30 MiB. The in-process figures (d) have no target: they show
# what the scanning adds to the reading. (e) the sample run with --spirv-dir
# over the sample tree's compiled fragment programs takes at most 1.6 times
# the run without it.
# Usage: bench/run.sh [build dir, default build/bench-release]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench-release}
# nodejs, npm and glslc compile the sample tree's fragment programs for (e).
# valgrind counts (a)'s instructions (callgrind).
scripts/install-deps.sh hyperfine jq time libbenchmark-dev nodejs glslc valgrind
command -v npm >/dev/null 2>&1 || scripts/install-deps.sh npm
cmake --preset bench-release -B "$build" >/dev/null
cmake --build "$build" >/dev/null

passbake=$build/tools/passbake/passbake
bin=$build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { jq -r ".results[$2].median" "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "PASS" : "FAIL") }'; }
row() { printf '%-62s %14s %10s  %s\n' "$@"; }

"$passbake" --shaders-dir shaders --out "$work/sample.h" >/dev/null
header_bytes=$(stat -c %s "$work/sample.h")

sizes=(1 4 16)
for mib in "${sizes[@]}"; do
  "$bin/passbake_padtree" shaders "$work/tree$mib" "$mib"
  # Padding must change nothing the run reports.
  "$passbake" --shaders-dir "$work/tree$mib" --out "$work/tree$mib.h" >/dev/null
  cmp -s "$work/sample.h" "$work/tree$mib.h" || { echo "run.sh: the $mib MiB tree gives another header" >&2; exit 1; }
  "$bin/passbake_measure" "$work/measure$mib" "$passbake" --shaders-dir "$work/tree$mib" --out "$work/out.h" >/dev/null
done

# The sample tree's fragment programs, compiled as the tests compile them.
slang=$(tests/spirv/install-compilers.sh)
mkdir "$work/spv"
slang_pairs=()
for source in shaders/vulkan/components/*.slang; do
  slang_pairs+=("$source" "$work/spv/$(basename "$source" .slang).frag.spv")
done
node tests/spirv/slangc.mjs "$slang" "${slang_pairs[@]}"
for source in shaders/vulkan/components/*.frag; do
  glslc -o "$work/spv/$(basename "$source").spv" "$source"
done
"$passbake" --shaders-dir shaders --out "$work/spirv.h" --spirv-dir "$work/spv" >/dev/null
cmp -s "$work/sample.h" "$work/spirv.h" || { echo "run.sh: --spirv-dir gives another header" >&2; exit 1; }

# Commands take turns in short rounds, and each median is taken over all
# rounds together, so a machine that slows down or speeds up during the
# measurement weighs on every command alike instead of on whichever ran then.
# Usage: in_rounds <name> <rounds> <runs per round> <command>...
in_rounds() {
  local name=$1 rounds=$2 runs=$3
  shift 3
  for round in $(seq "$rounds"); do
    hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/$name-$round.json" "$@" >/dev/null
  done
  jq -s --argjson count $# \
    '{results: [range($count) as $i | {median: ([.[].results[$i].times[]] | sort | .[length / 2 | floor])}]}' \
    "$work/$name"-[0-9]*.json >"$work/$name.json"
}

# The median of the values on standard input, one a line.
median_of() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# CPU time (user and system, as passbake_measure takes it from the kernel) of
# the run and of the floor, one after the other, round after round, on one
# core, which spares the figures the moves between cores and the caches those
# empty. Each round's ratio is its two medians' ratio, and the verdict is the
# median of the rounds' ratios: a round that another process's load skews
# weighs no more than any other.
# Usage: cpu_rounds <name> <rounds> <runs per round> <run command> <floor command>
cpu_rounds() {
  local name=$1 rounds=$2 runs=$3 round run side
  local -a commands=("$4" "$5")
  for round in $(seq "$rounds"); do
    for run in $(seq "$runs"); do
      for side in 0 1; do
        # Word splitting is meant: each command is its program and arguments.
        # shellcheck disable=SC2086
        taskset -c "$core" "$bin/passbake_measure" "$work/cpu" ${commands[$side]} >/dev/null
        read -r _ _ _ microseconds <"$work/cpu"
        echo "$microseconds" >>"$work/$name-$round-$side"
      done
    done
    awk -v a="$(median_of <"$work/$name-$round-0")" -v b="$(median_of <"$work/$name-$round-1")" \
      'BEGIN { printf "%.4f\n", a / b }' >>"$work/$name-ratios"
  done
}

# Instructions of one run under callgrind, the dynamic loader's included.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$work/callgrind.log" "$@" >/dev/null
  sed -n 's/.*Collected : \([0-9]*\)$/\1/p' "$work/callgrind.log"
}

# The last core this process may run on.
core=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status | tr ',' '\n' | tail -1 | sed 's/.*-//')

echo "== (a) sample tree against the floor"
# The outputs in a directory of their own: the run lists its output's
# directory, and the files of this script are not a build's.
mkdir "$work/a"
sample_run="$passbake --shaders-dir shaders --out $work/a/out.h"
floor_run="$bin/passbake_floor shaders $work/a/floor.h $header_bytes"
# One of each first, so that the rounds find the header written and the files cached.
$sample_run >/dev/null
$floor_run
sample_rounds=5
cpu_rounds sample "$sample_rounds" 20 "$sample_run" "$floor_run"
# shellcheck disable=SC2086
run_instructions=$(instructions $sample_run)
# shellcheck disable=SC2086
floor_instructions=$(instructions $floor_run)

echo "== (b) padded trees"
commands=()
for mib in "${sizes[@]}"; do
  commands+=("$passbake --shaders-dir $work/tree$mib --out $work/out.h")
done
in_rounds trees 5 3 "${commands[@]}"

echo "== (e) sample tree with and without --spirv-dir"
in_rounds spirv 20 10 \
  "$passbake --shaders-dir shaders --out $work/out.h" \
  "$passbake --shaders-dir shaders --out $work/out.h --spirv-dir $work/spv"

echo "== (d) scans in-process"
largest=$work/tree16/vulkan/components/crt-linearize.slang
"$bin/passbake_scanbench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/scans.json" --benchmark_out_format=json "$largest" shaders/no-pixels.glslp

echo
row "measure" "value" "target" "result"
run=$(cat "$work"/sample-*-0 | median_of)
floor=$(cat "$work"/sample-*-1 | median_of)
cpu_ratio=$(median_of <"$work/sample-ratios")
lowest=$(sort -g "$work/sample-ratios" | head -1)
highest=$(sort -g "$work/sample-ratios" | tail -1)
row "(a) CPU time: sample run / floor ($(ratio "$run" 1000) ms / $(ratio "$floor" 1000) ms)" \
  "$(ratio "$cpu_ratio" 1)" "<= 1.3" "$(verdict "$(ratio "$cpu_ratio" 1)" 1.3)"
row "    the $sample_rounds rounds' ratios, lowest / highest" "$(ratio "$lowest" 1) / $(ratio "$highest" 1)" "" ""
row "(a) instructions: sample run / floor ($(ratio "$run_instructions" 1000000) M / $(ratio "$floor_instructions" 1000000) M)" \
  "$(ratio "$run_instructions" "$floor_instructions")" "<= 1.45" \
  "$(verdict "$(ratio "$run_instructions" "$floor_instructions")" 1.45)"
for i in "${!sizes[@]}"; do
  mib=${sizes[$i]}
  seconds=$(median "$work/trees.json" "$i")
  read -r bytes _ _ <"$work/measure$mib"
  speed=$(awk -v b="$bytes" -v s="$seconds" 'BEGIN { printf "%.0f", b / 1048576 / s }')
  row "(b) $mib MiB/source: $(ratio "$seconds" 1) s, $(ratio "$bytes" 1048576) MiB read" \
    "$speed MiB/s" ">= 150" "$(verdict 150 "$speed")"
done
growth=$(ratio "$(median "$work/trees.json" 2)" "$(median "$work/trees.json" 0)")
row "(b) time at 16 MiB / time at 1 MiB" "$growth" "<= 17" "$(verdict "$growth" 17)"
read -r _ peak_kib _ <"$work/measure16"
largest_mib=$(find "$work/tree16" -type f -printf '%s\n' | sort -n | tail -1 | awk '{ printf "%.2f", $1 / 1048576 }')
limit=$(awk -v l="$largest_mib" 'BEGIN { printf "%.1f", 3 * l + 30 }')
peak=$(ratio "$peak_kib" 1024)
row "(c) peak resident at 16 MiB/source (MiB)" "$peak" "<= $limit" "$(verdict "$peak" "$limit")"

without=$(median "$work/spirv.json" 0)
with=$(median "$work/spirv.json" 1)
row "(e) --spirv-dir / without ($(ratio "$with" 0.001) ms / $(ratio "$without" 0.001) ms)" \
  "$(ratio "$with" "$without")" "<= 1.6" "$(verdict "$(ratio "$with" "$without")" 1.6)"

# Usage: scan_time <benchmark name> <field of its median>
scan_time() {
  jq -r --arg name "$1" --arg field "$2" \
    '.benchmarks[] | select(.run_name == $name and .aggregate_name == "median") | .[$field]' "$work/scans.json"
}
for kind in slang glslp; do
  text=$(scan_time "$kind/read QTextStream" real_time)
  lines=$(scan_time "$kind/read SourceLineReader" real_time)
  row "(d) $kind: read QTextStream / SourceLineReader (ms)" "$(ratio "$text" 1) / $(ratio "$lines" 1)" "" ""
  while read -r name; do
    scan=$(scan_time "$name" real_time)
    speed=$(awk -v b="$(scan_time "$name" bytes_per_second)" 'BEGIN { printf "%.0f", b / 1048576 }')
    row "(d) ${name#*/} (ms, MiB/s)" "$(ratio "$scan" 1), $speed" "" ""
    row "    / QTextStream read, / SourceLineReader read" "$(ratio "$scan" "$text"), $(ratio "$scan" "$lines")" "" ""
  done < <(jq -r '.benchmarks[].run_name' "$work/scans.json" | grep "^$kind/" | grep -v "^$kind/read " | sort -u)
done
