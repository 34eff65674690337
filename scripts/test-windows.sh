#!/usr/bin/env bash
# Cross-builds passbake and its tests for 64-bit Windows with MinGW-w64 and runs
# the suite through CTest under Wine, in a Wine prefix of its own under
# build/windows. Qt Core and Qt Test for the target are built from Debian's own
# Qt source package, with the native Qt as the host Qt, and kept in a cache
# outside the repository: ${XDG_CACHE_HOME:-$HOME/.cache}/passbake/.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD
toolchain=$repository/cmake/x86_64-w64-mingw32.cmake

# wine64 alone runs the 64-bit programs; the 32-bit half would need i386 multiarch.
scripts/install-deps.sh g++-mingw-w64-x86-64 wine wine64 dpkg-dev qt6-base-dev-tools spirv-headers

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs a deb-src entry: one for each Debian entry that has none.
add_source_entries() {
  apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base$' && return 0
  local list=/etc/apt/sources.list.d/passbake-deb-src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | as_root tee "$list.sources" >/dev/null
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list | as_root tee "$list.list" >/dev/null
  fi
  as_root apt-get -o DPkg::Lock::Timeout=600 update
}

add_source_entries
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
qt_source_version=$(apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | sort -V | tail -n 1)

# Qt Core and Qt Test only: the tool and its tests need nothing else.
qt_configure=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_gui=OFF -DFEATURE_widgets=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
  -DFEATURE_xml=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_opengl=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
)
cache_key=$( { echo "$qt_source_version"; printf '%s\n' "${qt_configure[@]}"; cat "$toolchain"; } \
  | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/passbake
qt_prefix=$cache/qt6-mingw-$cache_key

build_qt() {
  local work
  work=$(mktemp -d "$cache/qt-build.XXXXXX")
  (cd "$work" && apt-get source --download-only "qt6-base=$qt_source_version" >/dev/null \
     && dpkg-source -x qt6-base_*.dsc source >/dev/null)
  cmake -S "$work/source" -B "$work/build" "${qt_configure[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix.partial"
  cmake --build "$work/build"
  cmake --install "$work/build"
  mv "$qt_prefix.partial" "$qt_prefix"
  rm -rf "$work"
}

mkdir -p "$cache"
if [ ! -d "$qt_prefix" ]; then
  rm -rf "$qt_prefix.partial"
  build_qt
fi

# SPIRV-Tools for the target, from Debian's own source package, over the build
# host's SPIRV-Headers (headers alone, the same for every system), likewise cached.
spirv_tools_version=$(apt-cache showsrc spirv-tools | sed -n 's/^Version: //p' | sort -V | tail -n 1)
spirv_headers_version=$(dpkg-query -W -f '${Version}' spirv-headers)
spirv_configure=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DSPIRV_TOOLS_BUILD_STATIC=ON
  -DSPIRV_SKIP_TESTS=ON -DSPIRV_SKIP_EXECUTABLES=ON -DSPIRV_WERROR=OFF
)
spirv_key=$( { echo "$spirv_tools_version $spirv_headers_version"; printf '%s\n' "${spirv_configure[@]}"; \
  cat "$toolchain"; } | sha256sum | cut -c1-16)
spirv_prefix=$cache/spirv-tools-mingw-$spirv_key

build_spirv_tools() {
  local work
  work=$(mktemp -d "$cache/spirv-tools-build.XXXXXX")
  (cd "$work" && apt-get source --download-only "spirv-tools=$spirv_tools_version" >/dev/null \
     && dpkg-source -x spirv-tools_*.dsc source >/dev/null)
  # Only the headers: the build host's include directory would hide the target's.
  mkdir -p "$spirv_prefix.partial/include"
  cp -r /usr/include/spirv "$spirv_prefix.partial/include/"
  cmake -S "$work/source" -B "$work/build" "${spirv_configure[@]}" \
    -DSPIRV-Headers_SOURCE_DIR="$spirv_prefix.partial" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$spirv_prefix.partial"
  cmake --build "$work/build"
  cmake --install "$work/build"
  mv "$spirv_prefix.partial" "$spirv_prefix"
  rm -rf "$work"
}

if [ ! -d "$spirv_prefix" ]; then
  rm -rf "$spirv_prefix.partial"
  build_spirv_tools
fi

# The tool's programs find Qt's and the compiler's DLLs through WINEPATH.
windows_path() {
  echo "Z:${1//\//\\}"
}
compiler_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPATH="$(windows_path "$qt_prefix/bin");$(windows_path "$compiler_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPREFIX=$repository/build/windows/wine-prefix
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# Wine takes a prefix only from the user who owns it.
chown "$(id -u):$(id -g)" "$WINEPREFIX"

# Wine's services start once, before the build runs the tool and before the
# tests, so that none of them inherits a pipe of CTest's and holds it open;
# the prefix stops with this script.
stop_wine() {
  wineserver -k 2>/dev/null || true
}
trap stop_wine EXIT
wineserver -p
wineboot --init </dev/null >/dev/null 2>&1
# Wine passes no QT_* variables from the host, the prefix's environment can:
# QtTest's messages go to standard error, where CTest reads them, instead of
# the debugger's output.
wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f </dev/null >/dev/null 2>&1

# The preset finds the target's Qt and SPIRV-Tools and the host Qt's CMake
# files through these three variables.
export PASSBAKE_MINGW_QT=$qt_prefix PASSBAKE_MINGW_SPIRV_TOOLS=$spirv_prefix PASSBAKE_HOST_QT_CMAKE_DIR=$host_cmake_dir
cmake --preset windows
cmake --build build/windows
ctest --test-dir build/windows --output-on-failure --parallel "$(nproc)"
