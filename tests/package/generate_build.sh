#!/usr/bin/env bash
# Builds one case of tests/package/generate against the package installed from
# passbake's build, over a scratch copy of the sample tree, and checks what the
# case's options promise:
#   shared_target       TARGET form: one header, one run, two programs built
#                       against it; OUTPUT_VARIABLE names the header;
#   scope               PUBLIC, INTERFACE and the default PRIVATE scope give the
#                       header's directory to the target, its users, or both;
#   depends             a shader tree made by the build is generated first, and
#                       a change to what it is made from reruns passbake;
#   graph_dir           GRAPH_DIR writes the tool's pictures in the same run, a
#                       command depending on the stamp sees them, clean removes them;
#   depfile_per_output  two headers of one file name keep their own depfiles:
#                       touching one tree reruns only its header's command;
#   diagnostics_plain   DIAGNOSTICS plain gives a broken preset's one plain line
#                       instead of the default gcc form;
#   refusals            a generator expression in SHADERS_DIR or OUTPUT, two
#                       targets naming one OUTPUT and an unknown DIAGNOSTICS
#                       stop configuration with one message.
#
# Usage: generate_build.sh <case> <generator> <cmake> <source-dir> <passbake-build-dir> <config>
set -euo pipefail

case_name=$1 generator=$2 cmake=$3 source_dir=$4 passbake_build=$5 config=$6

source "$source_dir/tests/package/common.sh" generate
build=$work/build
passbake=$work/prefix/bin/passbake

configure() {
  "$cmake" -S "$source_dir/tests/package/generate" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE="$config" \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DSHADERS="$shaders" -DPASSBAKE_CASE="$1" >"$log" 2>&1
}
build_project() { "$cmake" --build "$build" --parallel "$jobs" "$@" >"$log" 2>&1; }
built_nothing() { grep -qxF 'ninja: no work to do.' "$log"; }
# Configuration fails, and its log holds the given message.
refused_with() {
  if configure "$1"; then fail "configuration accepted the $1 case"; fi
  log_holds_message "$2" || fail "the $1 case was not refused with: $2"
}
# The frame counter read changes the header; a comment would not.
change_visibly() { printf 'uint frameNumber() { return pc.frameCount; }\n' >>"$1/vulkan/components/stock.slang"; }

"$cmake" --install "$passbake_build" --config "$config" --prefix "$work/prefix" >"$log" 2>&1 || fail "cmake --install"
cp -R "$source_dir/shaders" "$shaders"

case $case_name in
  shared_target)
    configure shared_target || fail "configuring"
    build_project || fail "first build"
    [ "$(passbake_runs)" -eq 1 ] || fail "passbake did not run exactly once for two programs"
    header=$build/generated/RenderGraphManifest.h
    cmp -s "$header" "$golden" || fail "the header is not the golden one"
    [ "$(cat "$build/output_variable.txt")" = "$header" ] || fail "OUTPUT_VARIABLE did not name the header"
    for program in first second; do
      "$build/$program" || fail "$program did not read the header"
    done
    step "a change the header shows rebuilds both programs after one run"
    change_visibly "$shaders"
    touch_newer_than "$shaders/vulkan/components/stock.slang" "$header.stamp"
    build_project || fail "build after the change"
    [ "$(passbake_runs)" -eq 1 ] || fail "passbake did not run exactly once after the change"
    for program in first second; do
      grep -q "Building CXX object CMakeFiles/$program.dir/" "$log" || fail "$program did not recompile"
    done
    build_project || fail "no-op build"
    built_nothing || fail "the no-op build did something"
    ;;

  scope)
    configure scope || fail "configuring"
    build_project || fail "building public_user and interface_user through what they link"
    expected="renderer own $build/public
renderer users $build/public
renderer_api own 
renderer_api users $build/interface
private_user own $build/private
private_user users "
    [ "$(cat "$build/include_directories.txt")" = "$expected" ] \
      || fail "include directories by scope: $(cat "$build/include_directories.txt")"
    ;;

  depends)
    configure depends || fail "configuring"
    [ ! -e "$build/tree" ] || fail "the generated tree exists before the build"
    build_project || fail "first build, with a shader tree the build makes"
    cmp -s "$build/generated/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"
    step "a change to what the tree is made from reruns passbake"
    change_visibly "$shaders"
    touch_newer_than "$shaders/vulkan/components/stock.slang" "$build/tree.stamp"
    build_project || fail "build after the change"
    [ "$(passbake_runs)" -eq 1 ] || fail "passbake did not run exactly once"
    ! cmp -s "$build/generated/RenderGraphManifest.h" "$golden" || fail "the header did not change"
    build_project || fail "no-op build"
    built_nothing || fail "the no-op build did something"
    ;;

  graph_dir)
    configure graph_dir || fail "configuring"
    build_project || fail "first build"
    [ "$(passbake_runs)" -eq 1 ] || fail "passbake did not run exactly once"
    "$passbake" --shaders-dir "$shaders" --out "$work/direct.h" --graph-dir "$work/direct" >/dev/null \
      || fail "running passbake directly"
    diff -r "$work/direct" "$build/graphs" >"$log" 2>&1 || fail "the pictures differ from passbake's own"
    mkdir "$work/unpacked"
    tar -C "$work/unpacked" -xf "$build/pictures.tar" || fail "unpacking the pictures"
    diff -r "$work/direct" "$work/unpacked/graphs" >"$log" 2>&1 || fail "the command after passbake saw other pictures"
    step "a new run repacks the pictures"
    change_visibly "$shaders"
    touch_newer_than "$shaders/vulkan/components/stock.slang" "$build/generated/RenderGraphManifest.h.stamp"
    build_project || fail "build after the change"
    grep -q 'Packing the pictures' "$log" || fail "the pictures were not repacked after passbake ran"
    step "clean removes the pictures"
    build_project --target clean || fail "clean"
    [ ! -e "$build/graphs" ] || fail "clean left the graph directory"
    ;;

  depfile_per_output)
    mv "$shaders" "$work/tree"
    mkdir "$shaders"
    cp -R "$work/tree" "$shaders/one"
    mv "$work/tree" "$shaders/two"
    configure depfile_per_output || fail "configuring"
    build_project || fail "first build"
    [ "$(passbake_runs)" -eq 2 ] || fail "passbake did not run once per header"
    for tree in one two; do
      other=one
      [ "$tree" = one ] && other=two
      step "touching tree $tree reruns only the command of $tree/RenderGraphManifest.h"
      cp -p "$build/$other/RenderGraphManifest.h.stamp" "$work/other.stamp"
      touch_newer_than "$shaders/$tree/vulkan/components/stock.slang" "$build/$tree/RenderGraphManifest.h.stamp"
      build_project || fail "build after touching tree $tree"
      [ "$(passbake_runs)" -eq 1 ] || fail "touching tree $tree did not run passbake exactly once"
      [ "$build/$tree/RenderGraphManifest.h.stamp" -nt "$shaders/$tree/vulkan/components/stock.slang" ] \
        || fail "the command of tree $tree did not run"
      [ "$(stat -c %y "$build/$other/RenderGraphManifest.h.stamp")" = "$(stat -c %y "$work/other.stamp")" ] \
        || fail "touching tree $tree ran the command of tree $other"
    done
    ;;

  diagnostics_plain)
    configure diagnostics_plain || fail "configuring"
    printf '//! param bogus_knob\n' >>"$shaders/vulkan/components/stock.slang"
    if build_project; then fail "the build passed with a broken preset"; fi
    grep -qxF "passbake: no-pixels pass 0 declares parameter 'bogus_knob' without metadata" "$log" \
      || fail "the build log lacks passbake's plain line"
    ! grep -qF ": error: no-pixels pass 0" "$log" || fail "the plain run printed the gcc form"
    ;;

  refusals)
    refused_with diagnostics_unknown "passbake_generate_manifest: DIAGNOSTICS 'msvc' is neither gcc nor plain"
    refused_with genex_shaders_dir \
      "passbake_generate_manifest: SHADERS_DIR '\$<1:$shaders>' holds a generator expression; give a plain path"
    refused_with genex_output \
      "passbake_generate_manifest: OUTPUT 'generated/\$<CONFIG>/RenderGraphManifest.h' holds a generator expression; give a plain path"
    refused_with shared_output \
      "passbake_generate_manifest: '$build/generated/RenderGraphManifest.h' is already generated for target 'first'. To share one header between targets, make it a target of its own with passbake_generate_manifest(TARGET <name> ...)"
    ;;

  *)
    fail "unknown case '$case_name'"
    ;;
esac
echo "all checks passed"
