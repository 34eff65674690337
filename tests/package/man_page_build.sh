#!/usr/bin/env bash
# The man page passbake(1), which the build makes from docs/manual.md with
# go-md2man: the page itself, and what a build without the converter does.
# passbake's own build, which has install rules and tests, stops at
# configuration naming it; a parent that asks for neither never looks for it.
#
# Usage: man_page_build.sh <cmake> <source-dir>
set -euo pipefail

cmake=$1 source_dir=$2

source "$source_dir/tests/package/common.sh" man-page
cp -R "$source_dir/shaders" "$shaders"

ninja=$(command -v ninja) || fail "ninja is not installed"
compiler=$(command -v "${CXX:-c++}") || fail "no C++ compiler ${CXX:-c++}"
# The version is the latest changelog entry's, without the Debian revision.
version=$(sed -n '1s/^passbake (\([0-9.]*\)-[0-9]*) .*/\1/p' "$source_dir/cmake/debian/changelog")

step "the build makes the man page, with the version in its title line"
"$cmake" -S "$source_dir" -B "$work/build" -G Ninja -DPASSBAKE_BUILD_TESTS=OFF >"$log" 2>&1 \
  || fail "configuring passbake"
"$cmake" --build "$work/build" --target passbake_man_page >"$log" 2>&1 || fail "building the man page"
page=$work/build/passbake.1
grep -qxF ".TH PASSBAKE 1 \"\" \"passbake $version\" \"User Commands\"" "$page" \
  || fail "the man page's title line does not name passbake $version"
grep -qxF '.SH OPTIONS' "$page" || fail "the man page has no OPTIONS section"
if command -v man >/dev/null 2>&1; then
  step "man formats it without a warning, as lintian runs it and on a terminal of 80 columns"
  for width in 80 120; do
    LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>"$log" >/dev/null \
      || fail "man cannot format the page"
    [ ! -s "$log" ] || fail "man warns at $width columns"
  done
fi

# Every directory that holds the converter, and the system's own, are left
# out of every search, so the compiler and the build program are named.
ignored="/usr/local/bin;/usr/bin;/bin;/usr/local/sbin;/usr/sbin;/sbin"
while read -r converter; do
  ignored="$ignored;$(dirname "$converter")"
done < <(type -ap go-md2man)
without_converter=(-G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_IGNORE_PATH="$ignored")

step "without go-md2man, passbake's own build stops at configuration, naming it"
if "$cmake" -S "$source_dir" -B "$work/no-converter" "${without_converter[@]}" -DPASSBAKE_BUILD_TESTS=OFF >"$log" 2>&1; then
  fail "configuring without go-md2man succeeded"
fi
log_holds_message "passbake's man page is made from docs/manual.md with go-md2man, which was not found" \
  || fail "the refusal does not name go-md2man"

step "a parent that asks for neither install rules nor tests configures without go-md2man, never looking for it"
"$cmake" -S "$source_dir/tests/package/parent" -B "$work/parent" "${without_converter[@]}" \
  -DPASSBAKE_SOURCE_DIR="$source_dir" -DCONSUMER_SHADERS_DIR="$shaders" >"$log" 2>&1 \
  || fail "configuring the parent without go-md2man"
! grep -q '^PASSBAKE_GO_MD2MAN' "$work/parent/CMakeCache.txt" || fail "the parent's build looked for go-md2man"
echo "all checks passed"
