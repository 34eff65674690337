#!/usr/bin/env bash
# Builds passbake's Debian packages the way a packager does (Release, prefix
# /usr, cpack -G DEB), checks what each holds and depends on, unpacks both into
# a scratch root with dpkg-deb -x (the machine's own packages stay as they are)
# and builds examples/consumer against what they hold, over a scratch copy of
# the sample tree. cpack refuses, saying what to do, on a PATH without
# dpkg-shlibdeps or file, which the tool package's Depends come from, and for
# a build configured without Debian's build flags.
#
# Usage: deb_build.sh <cmake> <cpack> <source-dir> <reference-dump-program>
set -euo pipefail

cmake=$1 cpack=$2 source_dir=$3 reference_dump=$4

source "$source_dir/tests/package/common.sh" deb
root=$work/root

# The files a package holds, one path a line without the leading "./".
package_files() { dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | sed 's|^\./||' | sort; }
# A directory of links to every program on PATH but the one named, to stand for PATH.
path_without() {
  local bin=$work/path-without-$1 dir entry
  local -a dirs
  mkdir -p "$bin"
  IFS=: read -ra dirs <<<"$PATH"
  for dir in "${dirs[@]}"; do
    for entry in "$dir"/*; do
      [ "${entry##*/}" = "$1" ] || [ -e "$bin/${entry##*/}" ] || ln -s "$entry" "$bin/${entry##*/}"
    done
  done
  echo "$bin"
}

step "build and package"
build_packages
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

step "passbake holds the tool, its man page and the passbakeTools package, and depends on Qt's runtime"
package_files "$tool_deb" >"$log"
diff -u - "$log" >&2 <<FILES || fail "the tool package holds other files"
usr/bin/passbake
usr/share/cmake/passbakeTools/passbakeToolsConfig.cmake
usr/share/cmake/passbakeTools/passbakeToolsConfigVersion.cmake
usr/share/cmake/passbakeTools/passbakeToolsTargets-release.cmake
usr/share/cmake/passbakeTools/passbakeToolsTargets.cmake
usr/share/doc/passbake/changelog.Debian.gz
usr/share/doc/passbake/copyright
usr/share/lintian/overrides/passbake
usr/share/man/man1/passbake.1.gz
FILES
dpkg-deb -f "$tool_deb" Depends >"$log"
grep -qE '(^|, )libqt6core6 \(>= 6\.[0-9.]+\)' "$log" || fail "the tool package does not depend on libqt6core6"
version=$(dpkg-deb -f "$tool_deb" Version)

for program in dpkg-shlibdeps file; do
  step "without $program on PATH, cpack -G DEB refuses and makes no package"
  if PATH=$(path_without "$program") "$cpack" -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/refused" \
    >"$log" 2>&1; then
    fail "cpack -G DEB made packages without $program"
  fi
  log_holds_message "passbake: cpack -G DEB needs $program to find the libraries the tool depends on: install Debian's dpkg-dev and file (scripts/install-deps.sh dpkg-dev file)" \
    || fail "cpack did not refuse for want of $program"
  [ -z "$(find "$work/refused" -name '*.deb')" ] || fail "cpack made a package without $program"
done
step "configured without Debian's build flags, cpack -G DEB refuses and makes no package"
"$cmake" -S "$source_dir" -B "$work/build" -DPASSBAKE_DEBIAN_BUILD_FLAGS=OFF >"$log" 2>&1 || fail "configuring without Debian's flags"
if "$cpack" -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/refused" >"$log" 2>&1; then
  fail "cpack -G DEB made packages without Debian's build flags"
fi
log_holds_message "passbake: the Debian packages are built with Debian's build flags: configure with -DPASSBAKE_DEBIAN_BUILD_FLAGS=ON (the preset deb does) and build again" \
  || fail "cpack did not refuse for want of Debian's build flags"
[ -z "$(find "$work/refused" -name '*.deb')" ] || fail "cpack made a package without Debian's build flags"

step "passbake-dev holds the model and the passbake package, and depends on the tool and Qt's development files"
package_files "$dev_deb" >"$log"
diff -u - "$log" >&2 <<FILES || fail "the development package holds other files"
usr/include/passbake/VulkanRenderGraph.h
usr/lib/$multiarch/cmake/passbake/PassbakeGenerateManifest.cmake
usr/lib/$multiarch/cmake/passbake/passbakeConfig.cmake
usr/lib/$multiarch/cmake/passbake/passbakeConfigVersion.cmake
usr/lib/$multiarch/cmake/passbake/passbakeTargets-release.cmake
usr/lib/$multiarch/cmake/passbake/passbakeTargets.cmake
usr/lib/$multiarch/libpassbake_vulkanrendergraph.a
usr/share/doc/passbake-dev/changelog.Debian.gz
usr/share/doc/passbake-dev/copyright
usr/share/lintian/overrides/passbake-dev
FILES
dpkg-deb -f "$dev_deb" Depends >"$log"
grep -qF "passbake (= $version)" "$log" || fail "the development package does not depend on passbake $version"
grep -qE '(^|, )qt6-base-dev \(>= 6\.4\)' "$log" || fail "the development package does not depend on qt6-base-dev"

step "the consumer builds against the unpacked packages"
dpkg-deb -x "$tool_deb" "$root"
dpkg-deb -x "$dev_deb" "$root"
readelf -d "$root/usr/bin/passbake" >"$log"
grep -q 'BIND_NOW' "$log" || fail "the tool is not linked with -z now"
! grep -E 'R(UN)?PATH' "$log" || fail "the tool has a run path, with Qt in the system's library directory"
cp -R "$source_dir/shaders" "$shaders"
"$cmake" -S "$source_dir/examples/consumer" -B "$work/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$root/usr" -DCONSUMER_SHADERS_DIR="$shaders" >"$log" 2>&1 \
  || fail "configuring the consumer against the packages"
"$cmake" --build "$work/consumer" -- -t commands >"$log" 2>&1 || fail "listing the consumer's commands"
grep -qF "$root/usr/bin/passbake --shaders-dir" "$log" || fail "the consumer does not run the packaged passbake"
"$cmake" --build "$work/consumer" --parallel "$jobs" >"$log" 2>&1 || fail "building the consumer"
cmp -s "$work/consumer/generated/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"
"$work/consumer/consumer" >"$work/consumer.txt" || fail "the consumer did not load the header"
"$reference_dump" "$shaders" "$work/reference.txt" >/dev/null || fail "passbake's library did not compile the tree"
diff -u "$work/reference.txt" "$work/consumer.txt" >&2 || fail "the header read back differs from what passbake computed"
echo "all checks passed"
