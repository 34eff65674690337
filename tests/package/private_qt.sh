#!/usr/bin/env bash
# Builds and installs the tool against a Qt in a prefix of its own, outside the
# system's library path, as Qt's installers lay one out: the build host's Qt
# Core library and CMake packages copied into a scratch prefix, with links to
# its headers and tools. The installed tool must start in a clean environment
# and load that prefix's libQt6Core, through a run path that names the prefix
# and nothing of the build tree. Skipped (status 77) where the build host's Qt
# is not laid out as Debian's, under /usr/lib/<multiarch>, except under CI=true.
#
# Usage: private_qt.sh <cmake> <source-dir> <multiarch-tuple>
set -euo pipefail

cmake=$1 source_dir=$2 multiarch=$3

source "$source_dir/tests/package/common.sh" private-qt
system_lib=/usr/lib/$multiarch
if [ -z "$multiarch" ] || [ ! -f "$system_lib/cmake/Qt6Core/Qt6CoreConfig.cmake" ]; then
  message="the build host's Qt 6 Core is not in /usr/lib/<multiarch> (Debian's qt6-base-dev), which the private prefix copies"
  [ "${CI:-}" = true ] && fail "$message"
  echo "SKIP: $message"
  exit 77
fi
qt=$work/qt
installed=$work/installed

step "lay out the private Qt prefix"
mkdir -p "$qt/lib/$multiarch/cmake" "$qt/include/$multiarch"
cp -P "$system_lib"/libQt6Core.so* "$qt/lib/$multiarch/"
for package in Qt6 Qt6Core Qt6CoreTools Qt6HostInfo; do
  cp -R "$system_lib/cmake/$package" "$qt/lib/$multiarch/cmake/"
done
ln -s "/usr/include/$multiarch/qt6" "$qt/include/$multiarch/qt6"
ln -s /usr/lib/qt6 "$qt/lib/qt6"
ln -s /usr/bin "$qt/bin"
ln -s "$system_lib/qt6" "$qt/lib/$multiarch/qt6"

step "build and install the tool against it"
"$cmake" -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPASSBAKE_BUILD_TESTS=OFF \
  -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_INSTALL_PREFIX="$installed" >"$log" 2>&1 || fail "configuring"
grep -qxF "Qt6Core_DIR:PATH=$qt/lib/$multiarch/cmake/Qt6Core" "$work/build/CMakeCache.txt" \
  || fail "the build did not find the private Qt: $(grep '^Qt6Core_DIR' "$work/build/CMakeCache.txt")"
"$cmake" --build "$work/build" --parallel "$jobs" >"$log" 2>&1 || fail "building the tool"
"$cmake" --install "$work/build" --component Runtime >"$log" 2>&1 || fail "installing the tool"

step "the installed tool's run path is the private Qt's library directory alone"
readelf -d "$installed/bin/passbake" >"$log"
runpath=$(sed -n 's/.*(RUNPATH) *Library runpath: \[\(.*\)\]$/\1/p' "$log")
[ "$runpath" = "$qt/lib/$multiarch" ] || fail "the run path is '$runpath', expected '$qt/lib/$multiarch'"

step "in a clean environment the installed tool starts with the private Qt"
env -i ldd "$installed/bin/passbake" >"$log" 2>&1 || fail "ldd"
grep -qE "^\s*libQt6Core\.so\.6 => $qt/lib/$multiarch/libQt6Core\.so\.6 " "$log" \
  || fail "the tool does not load the private Qt's libQt6Core"
env -i "$installed/bin/passbake" --version >"$log" 2>&1 || fail "the installed tool did not start"
cp -R "$source_dir/shaders" "$shaders"
env -i "$installed/bin/passbake" --quiet --shaders-dir "$shaders" --out "$work/RenderGraphManifest.h" >"$log" 2>&1 \
  || fail "the installed tool did not run"
cmp -s "$work/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"
echo "all checks passed"
