#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan and runs the whole test suite there. g++ brings the sanitizer
# runtimes, so nothing beyond scripts/install-deps.sh and the Slang compiler
# scripts/test.sh installs is needed. Any report (memory error, leak,
# undefined behaviour) fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
slang=$(tests/spirv/install-compilers.sh) || slang=
cmake --preset asan -DPASSBAKE_SLANG_COMPILER="$slang"
cmake --build build/asan
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
ctest --test-dir build/asan --output-on-failure
