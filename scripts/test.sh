#!/usr/bin/env bash
# Builds everything and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

# Graphviz: the tests check that every --graph-dir picture renders with dot.
# git, dpkg-dev and file: the FetchContent and Debian package tests.
# The aarch64 cross compiler, Debian's arm64 Qt and qemu-user: the cross-compiling tests.
# vim: the diagnostics test reads the gcc form back through Vim's quickfix list.
# clang: passbake's code builds under a strict parent's warnings with each compiler.
scripts/install-deps.sh graphviz git dpkg-dev file vim clang \
  g++-aarch64-linux-gnu qt6-base-dev:arm64 qemu-user
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test
# The package tests build projects of their own in scratch directories, side by side.
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"
