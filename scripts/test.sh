#!/usr/bin/env bash
# Builds everything and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

# Graphviz: the tests check that every --graph-dir picture renders with dot.
# git, dpkg-dev and file: the FetchContent and Debian package tests.
# The aarch64 cross compiler, Debian's arm64 Qt and qemu-user: the cross-compiling tests.
# vim: the diagnostics test reads the gcc form back through Vim's quickfix list.
# nodejs, glslc and glslang-tools: the --spirv-dir tests compile shaders with the
# Slang compiler's WebAssembly build, glslc and glslangValidator.
scripts/install-deps.sh graphviz git dpkg-dev file vim \
  g++-aarch64-linux-gnu qt6-base-dev:arm64 qemu-user nodejs glslc glslang-tools
# Debian's npm comes apart from its nodejs; a nodejs of another source brings its own.
command -v npm >/dev/null 2>&1 || scripts/install-deps.sh npm
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test
# The package tests build projects of their own in scratch directories, side by side.
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"
