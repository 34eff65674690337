# Sourced by the package test scripts, after they set source_dir: a scratch
# directory of the script's own, removed on exit, the log a failed check
# shows, and the helpers the scripts share.
# Usage: source common.sh <scratch-directory-name>

work=$(mktemp -d "${TMPDIR:-/tmp}/passbake-$1.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/build.log
shaders=$work/shaders
golden=$source_dir/tests/golden/RenderGraphManifest.h
# CTest runs these scripts side by side, and a build given --parallel without
# a number is an unbounded make -j.
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4

fail() {
  echo "FAIL: $*" >&2
  [ -f "$log" ] && sed 's/^/  | /' "$log" >&2
  exit 1
}
step() { echo "== $*"; }

# How often the build in the log ran passbake for a header of the given file name.
passbake_runs() { grep -c "Generating ${1:-RenderGraphManifest.h} with passbake" "$log" || true; }
# Ends the wait a coarse file system clock could otherwise cause.
touch_newer_than() {
  touch "$1"
  while [ ! "$1" -nt "$2" ]; do sleep 0.2; touch "$1"; done
}
# Ninja says so in as many words; a Make build that did nothing names no step.
built_nothing() {
  case $generator in
    Ninja*) grep -qxF 'ninja: no work to do.' "$log" ;;
    *) ! grep -qE 'Generating|Building|Linking|Re-checking' "$log" ;;
  esac
}
# The one file a glob names: single <glob-expanded paths...>
single() {
  [ $# -eq 1 ] && [ -f "$1" ] || fail "expected one package matching $(basename "$1"), found: $*"
  echo "$1"
}
# Builds passbake's Debian packages into $work/packages: tool_deb and dev_deb name them.
build_packages() {
  "$cmake" --preset deb -S "$source_dir" -B "$work/build" >"$log" 2>&1 || fail "configuring passbake for packaging"
  "$cmake" --build "$work/build" --parallel "$jobs" >"$log" 2>&1 || fail "building passbake"
  "$cpack" -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/packages" >"$log" 2>&1 || fail "cpack -G DEB"
  tool_deb=$(single "$work"/packages/passbake_*.deb)
  dev_deb=$(single "$work"/packages/passbake-dev_*.deb)
}
# CMake wraps long messages, so the log's lines are joined before the search.
log_holds_message() { tr -s ' \n' ' ' <"$log" | grep -F "$1" >/dev/null; }
