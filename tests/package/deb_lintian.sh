#!/usr/bin/env bash
# Builds passbake's Debian packages the way a packager does (Release, prefix
# /usr, cpack -G DEB, under a umask that lets the group write) and checks them
# with Debian's lintian, failing on any error or warning, and on a binary
# that lintian finds unhardened or with a run path at any level; then the fields
# lintian does not check: each package's Multi-Arch, and a changelog whose
# latest entry is the package's version, by its maintainer.
# Skipped (status 77) without lintian, except under CI=true.
#
# Usage: deb_lintian.sh <cmake> <cpack> <source-dir>
set -euo pipefail

cmake=$1 cpack=$2 source_dir=$3

if ! command -v lintian >/dev/null || ! command -v dpkg-parsechangelog >/dev/null; then
  echo "lintian or dpkg-parsechangelog is missing (Debian's lintian and dpkg-dev; scripts/test.sh installs them)" >&2
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi

source "$source_dir/tests/package/common.sh" lintian

step "build and package"
umask 002
build_packages

step "lintian reports no error and no warning"
lintian --fail-on error,warning --info "$tool_deb" "$dev_deb" >"$log" 2>&1 || fail "lintian"
sed 's/^/  | /' "$log"

step "at every level, lintian finds the binaries hardened and without a run path"
lintian --display-info --tags hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-relro,custom-library-search-path \
  "$tool_deb" "$dev_deb" >"$log" 2>&1 || fail "lintian"
! grep -E '^[EWIPX]: ' "$log" || fail "lintian reports a binary built without Debian's flags"

step "the tool serves every architecture; the development packages install side by side"
check_multi_arch() {
  local multi_arch
  multi_arch=$(dpkg-deb -f "$1" Multi-Arch)
  [ "$multi_arch" = "$2" ] || fail "$(basename "$1") has Multi-Arch '$multi_arch', expected '$2'"
}
check_multi_arch "$tool_deb" foreign
check_multi_arch "$dev_deb" same

step "each changelog's latest entry is its package's version, by its maintainer"
for deb in "$tool_deb" "$dev_deb"; do
  package=$(dpkg-deb -f "$deb" Package)
  mkdir -p "$work/unpacked/$package"
  dpkg-deb -x "$deb" "$work/unpacked/$package"
  gzip -dc "$work/unpacked/$package/usr/share/doc/$package/changelog.Debian.gz" >"$work/changelog"
  for field in Version Maintainer; do
    in_changelog=$(dpkg-parsechangelog -l "$work/changelog" -S "$field")
    in_control=$(dpkg-deb -f "$deb" "$field")
    [ "$in_changelog" = "$in_control" ] \
      || fail "$package: the changelog's $field is '$in_changelog', the package's '$in_control'"
  done
done
echo "all checks passed"
