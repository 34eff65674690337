#!/usr/bin/env bash
# Builds passbake's Debian packages twice, as two packagers would, with
# nothing set by hand: from two copies of the source tree at different paths,
# the second made later and with the times of its making, each built in a
# directory of its own under another umask, SOURCE_DATE_EPOCH unset. The
# packages of the two must be the same, byte for byte.
#
# Usage: deb_reproducible.sh <cmake> <cpack> <source-dir>
set -euo pipefail

cmake=$1 cpack=$2 source_dir=$3

source "$source_dir/tests/package/common.sh" reproducible
unset SOURCE_DATE_EPOCH

# Packages a copy of the source tree: <name> <umask> [tar extraction options...]
package_copy() {
  local name=$1 mask=$2
  shift 2
  local sources=$work/$name/sources-of-$name
  mkdir -p "$sources"
  tar -C "$source_dir" --exclude-vcs --exclude-tag-all=CMakeCache.txt -cf - . | tar -C "$sources" "$@" -xf -
  (
    umask "$mask"
    "$cmake" --preset deb -S "$sources" -B "$work/$name/build" >"$log" 2>&1 || fail "configuring the $name copy"
    "$cmake" --build "$work/$name/build" --parallel "$jobs" >"$log" 2>&1 || fail "building the $name copy"
    "$cpack" -G DEB --config "$work/$name/build/CPackConfig.cmake" -B "$work/$name/packages" >"$log" 2>&1 \
      || fail "cpack -G DEB for the $name copy"
  )
}

step "package the first copy, with the source tree's times"
package_copy first 022
sleep 2
step "package the second copy, at another path and time, with the times of its making"
package_copy second 002 -m

step "the two copies' packages are the same"
for deb in "$work"/first/packages/*.deb; do
  other=$work/second/packages/${deb##*/}
  [ -f "$other" ] || fail "the second copy made no ${deb##*/}"
  cmp "$deb" "$other" >&2 || fail "${deb##*/} differs between the two copies"
done
[ "$(ls "$work"/first/packages/*.deb | wc -l)" -eq 2 ] || fail "expected two packages"
echo "all checks passed"
