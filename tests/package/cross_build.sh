#!/usr/bin/env bash
# Cross-compiles examples/consumer for aarch64 (tests/package/aarch64-linux-gnu.cmake)
# with the passbake of the build host, over a scratch copy of the sample tree:
#   installed:    the target's passbake::VulkanRenderGraph from a cross build of
#                 passbake's own sources (which builds no tool), the host's tool
#                 from the passbakeTools package of passbake's build, found
#                 through PASSBAKE_HOST_PATH;
#   subdirectory: passbake added with add_subdirectory to a parent built for
#                 the target, the host's tool found through PASSBAKE_HOST_PATH,
#                 then given as PASSBAKE_EXECUTABLE, which overrides it;
#   no-host-tool: the same parent with no host tool named, or a prefix without
#                 one, stops at configure time with one message saying how to
#                 provide it;
#   deb:          cpack -G DEB over a cross build of passbake makes the model's
#                 development package alone, labelled with the target's
#                 architecture.
# The header must be the golden one, the consumer an aarch64 program that under
# qemu-aarch64 reads back what the native consumer reads. Without the cross
# toolchain the test is skipped, unless CI=true, where it fails.
#
# Usage: cross_build.sh <installed|subdirectory|no-host-tool|deb> <cmake> <source-dir>
#                       <passbake-build-dir> <config> <host-passbake> <reference-dump-program>
set -euo pipefail

mode=$1 cmake=$2 source_dir=$3 passbake_build=$4 config=$5 host_passbake=$6 reference_dump=$7

source "$source_dir/tests/package/common.sh" cross
toolchain=$source_dir/tests/package/aarch64-linux-gnu.cmake

missing=()
command -v aarch64-linux-gnu-g++ >/dev/null || missing+=(g++-aarch64-linux-gnu)
command -v qemu-aarch64 >/dev/null || missing+=(qemu-user)
[ -f /usr/lib/aarch64-linux-gnu/cmake/Qt6Core/Qt6CoreConfig.cmake ] || missing+=(qt6-base-dev:arm64)
if [ ${#missing[@]} -gt 0 ]; then
  message="the aarch64 cross toolchain is missing (${missing[*]}); scripts/test.sh installs it"
  [ "${CI:-}" = true ] && fail "$message"
  echo "SKIP: $message"
  exit 77
fi

# Configures a project for the target: <source> <build> [cmake arguments...]
cross_configure() {
  local source=$1 build=$2
  shift 2
  "$cmake" -S "$source" -B "$build" -G Ninja --toolchain "$toolchain" -DCMAKE_BUILD_TYPE="$config" "$@" \
    >"$log" 2>&1
}
# Configures passbake itself for the target with its preset: <build> [cmake arguments...]
cross_configure_passbake() {
  local build=$1
  shift
  "$cmake" --preset cross-aarch64 -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE="$config" "$@" >"$log" 2>&1
}
build_project() { "$cmake" --build "$1" --parallel "$jobs" >"$log" 2>&1; }
# The consumer is an aarch64 program, and under qemu-aarch64 reads the header
# back as the given dump says.
check_consumer() {
  local consumer=$1 expected=$2
  file -b "$consumer" | grep 'ELF 64-bit LSB .*ARM aarch64' >/dev/null || fail "the consumer is not an aarch64 program: $(file -b "$consumer")"
  qemu-aarch64 "$consumer" >"$work/cross.txt" || fail "the consumer did not load the header under qemu-aarch64"
  diff -u "$expected" "$work/cross.txt" >&2 || fail "the aarch64 consumer read back another manifest"
}
# A cross build runs this passbake, the host's, to generate the header.
runs_host_tool() {
  "$cmake" --build "$1" -- -t commands >"$log" 2>&1 || fail "listing the build's commands"
  grep -qF "$2 --shaders-dir" "$log" || fail "the build does not run the host's passbake $2"
}

cp -R "$source_dir/shaders" "$shaders"
"$reference_dump" "$shaders" "$work/reference.txt" >/dev/null || fail "passbake's library did not compile the tree"

case $mode in
  installed)
    step "the host tools package holds the tool, its man page and its CMake files only"
    "$cmake" --install "$passbake_build" --config "$config" --component Runtime --prefix "$work/host" >"$log" 2>&1 \
      || fail "installing the Runtime component"
    (cd "$work/host" && find . -type f | sort) >"$log"
    ! grep -vqE '^\./(bin/passbake|share/man/man1/passbake\.1|share/cmake/passbakeTools/passbakeTools[A-Za-z-]*\.cmake)$' \
      "$log" || fail "the Runtime component holds more than the tool, its man page and the passbakeTools package"
    grep -qx './bin/passbake' "$log" || fail "the Runtime component lacks the tool"

    step "its version file accepts a host of another pointer size; the model's does not"
    "$cmake" --install "$passbake_build" --config "$config" --prefix "$work/native" >"$log" 2>&1 \
      || fail "installing passbake for the host"
    # What find_package(<package> <its own major.minor>) does with a version
    # file, in a project whose pointer size is 4 bytes.
    cat >"$work/version-check.cmake" <<'CHECK'
cmake_minimum_required(VERSION 3.21)
include("${VERSION_FILE}")
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" PACKAGE_FIND_VERSION "${PACKAGE_VERSION}")
set(PACKAGE_FIND_VERSION_MAJOR "${CMAKE_MATCH_1}")
set(PACKAGE_FIND_VERSION_MINOR "${CMAKE_MATCH_2}")
set(PACKAGE_FIND_VERSION_COUNT 2)
set(CMAKE_SIZEOF_VOID_P 4)
include("${VERSION_FILE}")
message("compatible=${PACKAGE_VERSION_COMPATIBLE} unsuitable=${PACKAGE_VERSION_UNSUITABLE}")
CHECK
    "$cmake" -DVERSION_FILE="$work/host/share/cmake/passbakeTools/passbakeToolsConfigVersion.cmake" \
      -P "$work/version-check.cmake" >"$log" 2>&1 || fail "reading the tools package's version file"
    grep -qx 'compatible=TRUE unsuitable=' "$log" || fail "the tools package rejects a 32-bit host"
    "$cmake" -DVERSION_FILE="$(find "$work/native" -name passbakeConfigVersion.cmake)" \
      -P "$work/version-check.cmake" >"$log" 2>&1 || fail "reading the model package's version file"
    grep -q 'unsuitable=TRUE' "$log" || fail "the model package accepts a target of another pointer size"

    step "a cross build of passbake builds the model for the target and no tool"
    cross_configure_passbake "$work/target-build" || fail "configuring passbake for aarch64"
    build_project "$work/target-build" || fail "building passbake for aarch64"
    [ ! -e "$work/target-build/tools/passbake" ] || fail "the cross build built the tool for the target"
    "$cmake" --install "$work/target-build" --component Development --prefix "$work/target" >"$log" 2>&1 \
      || fail "installing the Development component for aarch64"

    step "the consumer built for aarch64 runs the host's passbake from PASSBAKE_HOST_PATH"
    cross_configure "$source_dir/examples/consumer" "$work/cross" -DCMAKE_PREFIX_PATH="$work/target" \
      -DPASSBAKE_HOST_PATH="$work/host" -DCONSUMER_SHADERS_DIR="$shaders" \
      || fail "configuring the consumer for aarch64"
    runs_host_tool "$work/cross" "$work/host/bin/passbake"
    build_project "$work/cross" || fail "building the consumer for aarch64"
    cmp -s "$work/cross/generated/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"

    step "the native consumer, built against the same tree"
    "$cmake" -S "$source_dir/examples/consumer" -B "$work/native-build" -G Ninja -DCMAKE_BUILD_TYPE="$config" \
      -DCMAKE_PREFIX_PATH="$work/native" -DCONSUMER_SHADERS_DIR="$shaders" >"$log" 2>&1 \
      || fail "configuring the native consumer"
    build_project "$work/native-build" || fail "building the native consumer"
    "$work/native-build/consumer" >"$work/native.txt" || fail "the native consumer did not load the header"
    diff -u "$work/reference.txt" "$work/native.txt" >&2 || fail "the native consumer differs from passbake's library"
    check_consumer "$work/cross/consumer" "$work/native.txt"

    step "a no-op cross build runs nothing"
    build_project "$work/cross" || fail "no-op build"
    grep -qxF 'ninja: no work to do.' "$log" || fail "the no-op cross build did something"
    ;;

  subdirectory)
    step "a parent built for aarch64 adds passbake and runs the host's passbake from PASSBAKE_HOST_PATH"
    "$cmake" --install "$passbake_build" --config "$config" --component Runtime --prefix "$work/host" >"$log" 2>&1 \
      || fail "installing the Runtime component"
    cross_configure "$source_dir/tests/package/parent" "$work/cross" -DPASSBAKE_SOURCE_DIR="$source_dir" \
      -DPASSBAKE_HOST_PATH="$work/host" -DCONSUMER_SHADERS_DIR="$shaders" \
      || fail "configuring the parent for aarch64"
    runs_host_tool "$work/cross" "$work/host/bin/passbake"
    build_project "$work/cross" || fail "building the parent for aarch64"
    [ ! -e "$work/cross/passbake/tools/passbake" ] || fail "the parent's cross build built passbake for the target"
    cmp -s "$work/cross/consumer/generated/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"
    check_consumer "$work/cross/consumer/consumer" "$work/reference.txt"

    step "PASSBAKE_EXECUTABLE overrides PASSBAKE_HOST_PATH"
    "$cmake" -DPASSBAKE_EXECUTABLE="$host_passbake" "$work/cross" >"$log" 2>&1 \
      || fail "configuring the parent with PASSBAKE_EXECUTABLE"
    runs_host_tool "$work/cross" "$host_passbake"
    build_project "$work/cross" || fail "building the parent with PASSBAKE_EXECUTABLE"
    cmp -s "$work/cross/consumer/generated/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"
    ;;

  no-host-tool)
    step "without a host passbake, configuration stops with one message"
    if cross_configure "$source_dir/tests/package/parent" "$work/cross" -DPASSBAKE_SOURCE_DIR="$source_dir" \
      -DCONSUMER_SHADERS_DIR="$shaders"; then
      fail "configuration passed without a host passbake"
    fi
    [ "$(grep -c '^CMake Error' "$log")" -eq 1 ] || fail "configuration stopped with other than one error"
    log_holds_message "passbake_generate_manifest: a cross build runs passbake on the build host, and none is known. Set PASSBAKE_HOST_PATH to the prefix passbake is installed in for the host (the one holding share/cmake/passbakeTools), or PASSBAKE_EXECUTABLE to the host's passbake program." \
      || fail "the message does not say how to provide a host passbake"

    step "a PASSBAKE_HOST_PATH without the tools package says so"
    mkdir "$work/empty"
    rm -rf "$work/cross"
    if cross_configure "$source_dir/tests/package/parent" "$work/cross" -DPASSBAKE_SOURCE_DIR="$source_dir" \
      -DCONSUMER_SHADERS_DIR="$shaders" -DPASSBAKE_HOST_PATH="$work/empty"; then
      fail "configuration passed with an empty PASSBAKE_HOST_PATH"
    fi
    [ "$(grep -c '^CMake Error' "$log")" -eq 1 ] || fail "configuration stopped with other than one error"
    log_holds_message "passbake_generate_manifest: no passbakeTools package of a matching version under PASSBAKE_HOST_PATH '$work/empty'" \
      || fail "the message does not name the prefix searched"
    ;;

  deb)
    step "cpack -G DEB in a cross build makes the development package alone, labelled arm64"
    cross_configure_passbake "$work/target-build" -DCMAKE_INSTALL_PREFIX=/usr -DPASSBAKE_DEBIAN_BUILD_FLAGS=ON \
      || fail "configuring passbake for aarch64"
    build_project "$work/target-build" || fail "building passbake for aarch64"
    "$(dirname "$cmake")/cpack" -G DEB --config "$work/target-build/CPackConfig.cmake" -B "$work/packages" >"$log" 2>&1 || fail "cpack -G DEB"
    (cd "$work/packages" && ls ./*.deb) >"$log"
    [ "$(cat "$log")" = "./passbake-dev_$(dpkg-deb -f "$work/packages"/*.deb Version)_arm64.deb" ] \
      || fail "the packages are not the one development package for arm64"
    [ "$(dpkg-deb -f "$work/packages"/*.deb Architecture)" = arm64 ] || fail "the package's Architecture is not arm64"
    dpkg-deb -x "$work/packages"/*.deb "$work/root"
    library=$work/root/usr/lib/aarch64-linux-gnu/libpassbake_vulkanrendergraph.a
    [ -f "$library" ] || fail "the package lacks the library in the arm64 multiarch directory"
    (cd "$work" && ar x "$library" VulkanRenderGraph.cpp.o) || fail "unpacking the library"
    file -b "$work/VulkanRenderGraph.cpp.o" | grep 'ELF 64-bit LSB .*ARM aarch64' >/dev/null \
      || fail "the packaged library is not built for aarch64"
    ;;

  *)
    fail "unknown mode '$mode'"
    ;;
esac
echo "all checks passed"
