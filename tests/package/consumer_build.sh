#!/usr/bin/env bash
# Builds examples/consumer against passbake in a scratch directory, over a
# scratch copy of the sample tree, and checks what a build relies on: the header
# read back matches what passbake's library computes, a no-op build runs
# nothing, a touched input reruns passbake, an unchanged header recompiles
# nothing, a new passbake regenerates the header and a broken preset fails the
# build with passbake's message.
#
# Usage: consumer_build.sh <installed|in-tree> <generator> <cmake> <source-dir>
#                          <passbake-build-dir> <config> <reference-dump-program>
set -euo pipefail

mode=$1 generator=$2 cmake=$3 source_dir=$4 passbake_build=$5 config=$6 reference_dump=$7

work=$(mktemp -d "${TMPDIR:-/tmp}/passbake-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
shaders=$work/shaders
build=$work/build
log=$work/build.log
stock=$shaders/vulkan/components/stock.slang

fail() {
  echo "FAIL: $*" >&2
  [ -f "$log" ] && sed 's/^/  | /' "$log" >&2
  exit 1
}
step() { echo "== $*"; }

build_consumer() { "$cmake" --build "$build" --parallel >"$log" 2>&1; }
ran_passbake() { grep -q 'Generating RenderGraphManifest.h with passbake' "$log"; }
compiled_consumer() { grep -q 'Building CXX object .*consumer\.dir/' "$log"; }
mtime() { stat -c %y "$1"; }
# Ends the wait a coarse file system clock could otherwise cause.
touch_newer_than() {
  touch "$1"
  while [ ! "$1" -nt "$2" ]; do sleep 0.2; touch "$1"; done
}
compare_dumps() {
  "$consumer" >"$work/consumer.txt" || fail "the consumer did not load the generated header"
  "$reference_dump" "$shaders" "$work/reference.txt" >/dev/null \
    || fail "passbake's library did not compile the tree"
  [ -s "$work/reference.txt" ] || fail "empty reference dump"
  diff -u "$work/reference.txt" "$work/consumer.txt" >&2 \
    || fail "the header read back differs from what passbake computed"
}

cp -R "$source_dir/shaders" "$shaders"

if [ "$mode" = installed ]; then
  step "install into a scratch prefix"
  "$cmake" --install "$passbake_build" --config "$config" --prefix "$work/prefix" >"$log" 2>&1 \
    || fail "cmake --install"
  for installed in bin/passbake include/VulkanRenderGraph.h; do
    [ -f "$work/prefix/$installed" ] || fail "$installed not installed"
  done
  [ -z "$(find "$work/prefix" -name '*passbake_lib*')" ] || fail "passbake_lib was installed"
  tool=$work/prefix/bin/passbake
  "$cmake" -S "$source_dir/examples/consumer" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE="$config" \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DCONSUMER_SHADERS_DIR="$shaders" >"$log" 2>&1 \
    || fail "configuring the consumer against the installed package"
  consumer=$build/consumer
  header=$build/generated/RenderGraphManifest.h
else
  "$cmake" -S "$source_dir/tests/package/in-tree" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE="$config" \
    -DPASSBAKE_SOURCE_DIR="$source_dir" -DCONSUMER_SHADERS_DIR="$shaders" >"$log" 2>&1 \
    || fail "configuring passbake and the consumer in one tree"
  tool=$build/passbake/tools/passbake/passbake
  consumer=$build/consumer/consumer
  header=$build/consumer/generated/RenderGraphManifest.h
fi

step "first build generates the header and the consumer reads it back"
build_consumer || fail "first build"
ran_passbake || fail "passbake did not run on the first build"
cmp -s "$header" "$source_dir/tests/golden/RenderGraphManifest.h" || fail "the header is not the golden one"
compare_dumps

step "a no-op build runs nothing"
build_consumer || fail "no-op build"
! ran_passbake || fail "passbake ran on a no-op build"
! compiled_consumer || fail "the consumer recompiled on a no-op build"

step "touching a source the header depends on reruns passbake and recompiles nothing"
cp -p "$header" "$work/header.before"
touch_newer_than "$stock" "$header"
build_consumer || fail "build after touching stock.slang"
ran_passbake || fail "passbake did not run after stock.slang was touched"
! compiled_consumer || fail "the consumer recompiled although the header kept its bytes"
[ "$(mtime "$header")" = "$(mtime "$work/header.before")" ] || fail "the unchanged header got a new mtime"

# Make has no restat: it reruns passbake on each build until the header itself changes.
if [ "$generator" = Ninja ]; then
  step "and the build after that is a no-op again"
  build_consumer || fail "no-op build after the touch"
  ! ran_passbake || fail "passbake ran again after a touch it had already seen"
fi

step "a comment edit leaves the header's bytes and everything including it alone"
printf '// Kept opaque on purpose: the boost pass expects alpha 1.\n' >>"$stock"
touch_newer_than "$stock" "$header"
build_consumer || fail "build after the comment edit"
ran_passbake || fail "passbake did not run after the comment edit"
cmp -s "$header" "$work/header.before" || fail "a comment edit changed the header"
[ "$(mtime "$header")" = "$(mtime "$work/header.before")" ] || fail "the unchanged header got a new mtime"
! compiled_consumer || fail "the consumer recompiled after a comment edit"

step "a change the header shows recompiles the consumer, which reads it back"
printf 'uint frameNumber() { return pc.frameCount; }\n' >>"$stock"
touch_newer_than "$stock" "$header"
build_consumer || fail "build after reading the frame counter in stock.slang"
ran_passbake || fail "passbake did not run after the code change"
! cmp -s "$header" "$work/header.before" || fail "reading the frame counter did not change the header"
compiled_consumer || fail "the consumer did not recompile against the changed header"
compare_dumps

step "a new passbake regenerates the header"
if [ "$mode" = installed ]; then
  touch_newer_than "$tool" "$header"
else
  rm "$tool"
fi
build_consumer || fail "build with a new passbake"
ran_passbake || fail "a new passbake did not regenerate the header"

step "a //! param without metadata fails the build with passbake's message"
cp -p "$header" "$work/header.before"
printf '//! param bogus_knob\n' >>"$stock"
if build_consumer; then fail "the build passed with a broken preset"; fi
grep -qxF "passbake: no-pixels pass 0 declares parameter 'bogus_knob' without metadata" "$log" \
  || fail "the build log lacks passbake's message"
cmp -s "$header" "$work/header.before" || fail "the failed run changed the header"
echo "all checks passed"
