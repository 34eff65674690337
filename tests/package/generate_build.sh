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
#   depends_target      a tree a DEPENDS target copies into the build directory:
#                       one build after an edit, the header holds the edit;
#   other_directory     called from another directory than the targets': the
#                       headers are made and remade as from the targets' own;
#   export              a PUBLIC header and a TARGET-form library install and
#                       export with the header, naming no build-tree path;
#   outputs             a deleted header, depfile, stamp or picture directory
#                       reruns passbake; a no-op build starts no CMake script;
#                       clean removes every one of them;
#   source_tree         a header outside the build tree gets no stamp or
#                       depfile beside it: they stay in the build tree;
#   language_level      a C++14 project compiles the header in C++17, through
#                       the TARGET form's library and in a target of its own;
#   quiet               QUIET leaves the notices out of the build log, not a
#                       broken preset's message;
#   depfile_paths       a path the generator cannot read back from the depfile
#                       is named at configure time with its character;
#   graph_dir           GRAPH_DIR writes the tool's pictures in the same run, a
#                       command depending on the stamp sees them, clean removes them;
#   depfile_per_output  two headers of one file name keep their own depfiles:
#                       touching one tree reruns only its header's command;
#   diagnostics_plain   DIAGNOSTICS plain gives a broken preset's one plain line
#                       instead of the default gcc form;
#   spirv_dir           SPIRV_DIR checks the graphs against the programs the
#                       build compiles first; a recompiled program reruns the
#                       check, which fails on a fault the line scans miss;
#   refusals            a generator expression in SHADERS_DIR or OUTPUT, two
#                       targets naming one OUTPUT, an unknown DIAGNOSTICS and
#                       an unknown keyword or SPIRV_DEPENDS without SPIRV_DIR
#                       stop configuration with one message.
#
# Usage: generate_build.sh <case> <generator> <cmake> <source-dir> <passbake-build-dir> <config>
set -euo pipefail

case_name=$1 generator=$2 cmake=$3 source_dir=$4 passbake_build=$5 config=$6

source "$source_dir/tests/package/common.sh" generate
build=$work/build
passbake=$work/prefix/bin/passbake

# Configures the case: <case> [shader tree]
configure() {
  "$cmake" -S "$source_dir/tests/package/generate" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE="$config" \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DSHADERS="${2:-$shaders}" -DSOURCE_TREE="$work/source" \
    -DPASSBAKE_CASE="$1" >"$log" 2>&1
}
header=$build/generated/RenderGraphManifest.h
# The header passbake writes for the tree when run by hand.
direct_header() {
  "$passbake" --quiet --shaders-dir "$shaders" --out "$work/direct.h" || fail "running passbake directly"
  echo "$work/direct.h"
}
build_project() { "$cmake" --build "$build" --parallel "$jobs" "$@" >"$log" 2>&1; }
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
    cmp -s "$header" "$golden" || fail "the header is not the golden one"
    [ "$(grep -c '(retired)' "$log")" -eq 9 ] || fail "the build log lacks the notices"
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

  depends_target)
    configure depends_target || fail "configuring"
    build_project || fail "first build"
    cmp -s "$header" "$golden" || fail "the header is not the golden one"
    step "one build after an edit in the source tree, the header holds the edit"
    change_visibly "$shaders"
    build_project || fail "build after the edit"
    cmp -s "$header" "$(direct_header)" || fail "the header after one build lags behind the tree"
    ! cmp -s "$header" "$golden" || fail "the edit did not reach the header"
    step "a build with nothing edited recompiles nothing"
    build_project || fail "build without an edit"
    ! grep -q 'Building CXX object' "$log" || fail "a build without an edit recompiled the program"
    ;;

  other_directory)
    configure other_directory || fail "configuring"
    build_project || fail "first build"
    [ "$(passbake_runs)" -eq 2 ] || fail "passbake did not run once per header"
    for made in "$build/manifests/app/RenderGraphManifest.h" "$build/manifests/renderer/RenderGraphManifest.h"; do
      cmp -s "$made" "$golden" || fail "$made is not the golden one"
    done
    build_project || fail "no-op build"
    built_nothing || fail "the no-op build did something"
    step "a change the headers show remakes both and recompiles both targets"
    change_visibly "$shaders"
    touch_newer_than "$shaders/vulkan/components/stock.slang" "$build/manifests/app/RenderGraphManifest.h.stamp"
    build_project || fail "build after the change"
    [ "$(passbake_runs)" -eq 2 ] || fail "passbake did not run once per header after the change"
    grep -q 'Building CXX object CMakeFiles/app.dir/' "$log" || fail "app did not recompile"
    grep -q 'Building CXX object library/CMakeFiles/renderer.dir/' "$log" || fail "renderer did not recompile"
    build_project || fail "no-op build after the change"
    built_nothing || fail "the no-op build after the change did something"
    ;;

  export)
    configure export || fail "configuring targets that export the header"
    build_project || fail "building"
    "$cmake" --install "$build" --prefix "$work/installed" >"$log" 2>&1 || fail "installing"
    [ -f "$work/installed/include/renderer/RenderGraphManifest.h" ] || fail "the header was not installed"
    cat "$work/installed/lib/cmake/renderer"/*.cmake >"$log"
    ! grep -F "$build" "$log" || fail "the exported targets name the build tree"
    grep -F 'INTERFACE_INCLUDE_DIRECTORIES "${_IMPORT_PREFIX}/include/renderer"' "$log" >/dev/null \
      || fail "the exported targets do not name the installed header's directory"
    ;;

  outputs)
    configure outputs || fail "configuring"
    build_project || fail "first build"
    for generated in "$header" "$header.d" "$header.stamp" "$build/graphs"; do
      step "deleting $(basename "$generated") reruns passbake"
      rm -r "$generated"
      build_project || fail "build after deleting $generated"
      [ "$(passbake_runs)" -eq 1 ] || fail "deleting $generated did not rerun passbake once"
      cmp -s "$header" "$golden" || fail "the header is not the golden one after deleting $generated"
      [ -e "$generated" ] || fail "$generated was not made again"
      build_project || fail "no-op build after deleting $generated"
      built_nothing || fail "the no-op build after deleting $generated did something"
    done
    step "a no-op build runs no CMake script"
    build_project --verbose || fail "verbose no-op build"
    ! grep -E -- ' -P ' "$log" || fail "the no-op build ran a CMake script"
    step "clean removes every file the function generated"
    build_project --target clean || fail "clean"
    for generated in "$header" "$header.d" "$header.stamp" "$build/graphs"; do
      [ ! -e "$generated" ] || fail "clean left $generated"
    done
    ;;

  source_tree)
    configure source_tree || fail "configuring"
    build_project || fail "first build"
    [ "$(passbake_runs)" -eq 1 ] || fail "passbake did not run exactly once"
    cmp -s "$work/source/generated/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"
    [ "$(ls -A "$work/source/generated")" = RenderGraphManifest.h ] \
      || fail "the header's directory holds more than the header: $(ls -A "$work/source/generated")"
    for suffix in stamp d; do
      [ "$(find "$build" -name "RenderGraphManifest.h.$suffix" | wc -l)" -eq 1 ] \
        || fail "the build tree holds no one RenderGraphManifest.h.$suffix"
    done
    build_project || fail "no-op build"
    built_nothing || fail "the no-op build did something"
    step "a deleted header is made again"
    rm "$work/source/generated/RenderGraphManifest.h"
    build_project || fail "build after deleting the header"
    [ "$(passbake_runs)" -eq 1 ] || fail "deleting the header did not rerun passbake once"
    cmp -s "$work/source/generated/RenderGraphManifest.h" "$golden" || fail "the header was not made again"
    ;;

  language_level)
    configure language_level || fail "configuring"
    build_project || fail "building C++14 programs that compile the header"
    for program in linked own; do
      "$build/$program" || fail "$program did not read the header"
    done
    ;;

  quiet)
    configure quiet || fail "configuring"
    build_project || fail "first build"
    [ "$(passbake_runs)" -eq 1 ] || fail "passbake did not run"
    cmp -s "$header" "$golden" || fail "the header is not the golden one"
    ! grep -F '(retired)' "$log" || fail "QUIET left a notice in the build log"
    step "a broken preset's message stays"
    stock=$shaders/vulkan/components/stock.slang
    printf '//! param bogus_knob\n' >>"$stock"
    if build_project; then fail "the build passed with a broken preset"; fi
    grep -qxF "$stock:$(wc -l <"$stock"):11: error: no-pixels pass 0 declares parameter 'bogus_knob' without metadata" \
      "$log" || fail "the build log lacks passbake's message"
    ! grep -F '(retired)' "$log" || fail "QUIET left a notice in a failed build's log"
    ;;

  depfile_paths)
    # A tree whose path the generator reads back from the depfile as it is,
    # and one whose path it cannot.
    case $generator in
      Ninja*) readable="$work/shaders (1) [copy] %" unreadable="$work/shaders#1" character="#"
              effect="CMake's rewrite of the depfile for Ninja misreads the path, so every build reruns passbake" ;;
      *) readable="$work/shaders #1 (copy) \$x" unreadable="$work/shaders:1" character=:
         effect="CMake's rewrite of the depfile for Make misreads the path, so every build would stop" ;;
    esac
    cp -R "$shaders" "$readable"
    configure outputs "$readable" || fail "configuring with the shader tree '$readable'"
    ! grep -F 'passbake_generate_manifest' "$log" || fail "a readable path was named at configure time"
    build_project || fail "first build over '$readable'"
    build_project || fail "no-op build over '$readable'"
    built_nothing || fail "the no-op build over '$readable' did something"
    rm -rf "$build"
    cp -R "$shaders" "$unreadable"
    message="passbake_generate_manifest: SHADERS_DIR '$unreadable' holds '$character': $effect"
    if [ "$character" = : ]; then
      if configure outputs "$unreadable"; then fail "configuration accepted '$unreadable'"; fi
    else
      configure outputs "$unreadable" || fail "configuring with the shader tree '$unreadable'"
    fi
    log_holds_message "$message" || fail "the configure log lacks: $message"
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

  spirv_dir)
    if [ ! -f "${PASSBAKE_SLANG_COMPILER:-}" ]; then
      message="no Slang compiler: PASSBAKE_SLANG_COMPILER names none (scripts/test.sh installs one from the npm registry)"
      [ "${CI:-}" = true ] && fail "$message"
      echo "SKIP: $message"
      exit 77
    fi
    configure spirv_dir || fail "configuring"
    build_project || fail "first build, compiling the programs and checking them"
    grep -q 'Compiling the fragment programs' "$log" || fail "the programs were not compiled"
    [ "$(passbake_runs)" -eq 1 ] || fail "passbake did not run exactly once"
    cmp -s "$build/generated/RenderGraphManifest.h" "$golden" || fail "the header is not the golden one"
    step "a recompiled program that reads past its slots fails the check"
    cp "$shaders/vulkan/components/stock.slang" "$work/stock.slang"
    cp "$source_dir/tests/fixtures/spirv/split-read.slang" "$shaders/vulkan/components/stock.slang"
    touch_newer_than "$shaders/vulkan/components/stock.slang" "$build/generated/RenderGraphManifest.h.stamp"
    if build_project; then fail "the build passed with a program reading past its slots"; fi
    grep -qxF "$build/spirv/stock.frag.spv: error: preset 'no-pixels' pass 0 ('stock'): $build/spirv/stock.frag.spv reads pc.params[1], but the pass has 0 parameter slot(s)" "$log" \
      || fail "the build log lacks the check's message"
    cmp -s "$build/generated/RenderGraphManifest.h" "$golden" || fail "the failed check changed the header"
    step "the sound program passes again, and a no-op build runs nothing"
    cp "$work/stock.slang" "$shaders/vulkan/components/stock.slang"
    touch_newer_than "$shaders/vulkan/components/stock.slang" "$build/spirv/stock.frag.spv"
    build_project || fail "build after restoring the program"
    [ "$(passbake_runs)" -eq 1 ] || fail "passbake did not rerun after the program was recompiled"
    build_project || fail "no-op build"
    built_nothing || fail "the no-op build did something"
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
    refused_with spirv_depends_alone \
      "passbake_generate_manifest: SPIRV_DEPENDS names what compiles the programs in SPIRV_DIR; give SPIRV_DIR too"
    refused_with genex_shaders_dir \
      "passbake_generate_manifest: SHADERS_DIR '\$<1:$shaders>' holds a generator expression; give a plain path"
    refused_with genex_output \
      "passbake_generate_manifest: OUTPUT 'generated/\$<CONFIG>/RenderGraphManifest.h' holds a generator expression; give a plain path"
    refused_with unknown_keyword \
      "passbake_generate_manifest: unknown argument 'DIAGNOSTIC' (did you mean 'DIAGNOSTICS'?)"
    refused_with unknown_word "passbake_generate_manifest: unknown argument 'EXTRAS' usage:"
    refused_with shared_output \
      "passbake_generate_manifest: '$build/generated/RenderGraphManifest.h' is already generated for target 'first'. To share one header between targets, make it a target of its own with passbake_generate_manifest(TARGET <name> ...)"
    ;;

  *)
    fail "unknown case '$case_name'"
    ;;
esac
echo "all checks passed"
