#!/usr/bin/env bash
# Builds examples/consumer against passbake in a scratch directory, over a
# scratch copy of the sample tree, and checks what a build relies on: the header
# read back matches what passbake's library computes, a no-op build runs
# nothing, a touched input reruns passbake once, an unchanged header recompiles
# nothing, a source added beside a .frag is noticed, a new passbake regenerates
# the header and a broken preset fails the build with passbake's message.
#
# installed:    against the package installed from passbake's build;
# subdirectory: passbake added to a parent project with add_subdirectory;
# fetchcontent: passbake fetched by a parent project with FetchContent from a
#               scratch git repository made from the source tree's files.
# As a subproject passbake must leave the parent's build alone: no tests of its
# own in ctest, no build type, no -Werror, nothing installed unless asked for.
# With a multi-config generator one header serves every configuration.
#
# Usage: consumer_build.sh <installed|subdirectory|fetchcontent> <generator> <cmake>
#                          <source-dir> <passbake-build-dir> <config> <reference-dump-program>
set -euo pipefail

mode=$1 generator=$2 cmake=$3 source_dir=$4 passbake_build=$5 config=$6 reference_dump=$7

source "$source_dir/tests/package/common.sh" package
build=$work/build
stock=$shaders/vulkan/components/stock.slang
components=$shaders/vulkan/components

multi_config=false
[ "$generator" = "Ninja Multi-Config" ] && multi_config=true
# Where a single-config build puts a program, or a multi-config one puts it for <config>.
program() {
  if $multi_config; then echo "$1/${3:-$config}/$2"; else echo "$1/$2"; fi
}

build_consumer() { "$cmake" --build "$build" --config "${1:-$config}" --parallel "$jobs" >"$log" 2>&1; }
ran_passbake() { [ "$(passbake_runs)" -gt 0 ]; }
ran_passbake_once() { [ "$(passbake_runs)" -eq 1 ]; }
compiled_consumer() { grep -q 'Building CXX object .*consumer\.dir/' "$log"; }
mtime() { stat -c %y "$1"; }
compare_dumps() {
  "$(program "$consumer_dir" consumer "${1:-$config}")" >"$work/consumer.txt" \
    || fail "the consumer did not load the generated header"
  "$reference_dump" "$shaders" "$work/reference.txt" >/dev/null \
    || fail "passbake's library did not compile the tree"
  [ -s "$work/reference.txt" ] || fail "empty reference dump"
  diff -u "$work/reference.txt" "$work/consumer.txt" >&2 \
    || fail "the header read back differs from what passbake computed"
}
# The compile commands of passbake's own sources (not of the consumer, whose
# commands name passbake's include directory).
passbake_compile_commands() {
  awk '/"command":/ { command = $0 } /"file":/ && /\/(tools\/passbake|src\/platform)\// { print command }' \
    "$build/compile_commands.json"
}
# The tests a ctest -N in the log lists, one name a line.
test_names() { grep -E '^ *Test +#' "$log" | sed 's/.*: //'; }
# Every target of passbake's directories carries passbake's prefix.
prefixed_targets_only() {
  [ -s "$build/passbake_targets.txt" ] || fail "the parent listed no target of passbake's"
  ! grep -v '^passbake_' "$build/passbake_targets.txt" || fail "passbake has targets without its prefix"
}
# Every cache variable a user sets carries passbake's prefix, but CMake's own,
# those of the packages it finds (Qt, FetchContent and its Git) and the
# consumer example's.
prefixed_cache_only() {
  ! grep -E '^[A-Za-z0-9_]+:(BOOL|STRING|PATH|FILEPATH)=' "$build/CMakeCache.txt" \
    | grep -vE '^(PASSBAKE_|CMAKE_|Qt6|QT_|FETCHCONTENT_|GIT_|CONSUMER_)' \
    || fail "passbake has cache variables without its prefix"
}
# The files under a prefix, one relative path a line.
installed_files() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }

# A git repository of its own holding the source tree as it stands, from a
# checkout or an unpacked archive alike: every file but version control and
# the build trees (directories holding a CMakeCache.txt), committed there and
# nowhere else.
scratch_repository() {
  local repo=$work/repo
  mkdir "$repo"
  tar -C "$source_dir" --exclude-vcs --exclude-tag-all=CMakeCache.txt -cf - . | tar -C "$repo" -xf -
  git -C "$repo" init -q
  git -C "$repo" add -A
  git -C "$repo" -c user.name=passbake-test -c user.email=passbake-test@localhost commit -q -m "work tree"
  echo "$repo"
}

cp -R "$source_dir/shaders" "$shaders"

configure_arguments=(-G "$generator" -DCONSUMER_SHADERS_DIR="$shaders" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
case $mode in
  installed)
    step "install into a scratch prefix"
    "$cmake" --install "$passbake_build" --config "$config" --prefix "$work/prefix" >"$log" 2>&1 \
      || fail "cmake --install"
    for installed in bin/passbake share/man/man1/passbake.1 include/passbake/VulkanRenderGraph.h \
      share/cmake/passbakeTools/passbakeToolsConfig.cmake; do
      [ -f "$work/prefix/$installed" ] || fail "$installed not installed"
    done
    [ -z "$(find "$work/prefix" -name '*passbake_lib*')" ] || fail "passbake_lib was installed"
    tool=$work/prefix/bin/passbake
    $multi_config || configure_arguments+=(-DCMAKE_BUILD_TYPE="$config")
    "$cmake" -S "$source_dir/examples/consumer" -B "$build" "${configure_arguments[@]}" \
      -DCMAKE_PREFIX_PATH="$work/prefix" >"$log" 2>&1 \
      || fail "configuring the consumer against the installed package"
    consumer_dir=$build
    header=$build/generated/RenderGraphManifest.h
    ;;
  subdirectory | fetchcontent)
    # No build type: the parent's stays its own, even when it has none.
    if [ "$mode" = fetchcontent ]; then
      repo=$(scratch_repository)
      configure_arguments+=(-DPARENT_FETCH_REPOSITORY="$repo" -DPARENT_FETCH_TAG="$(git -C "$repo" rev-parse HEAD)")
      passbake_binary_dir=$build/_deps/passbake-build
    else
      configure_arguments+=(-DPASSBAKE_SOURCE_DIR="$source_dir")
      passbake_binary_dir=$build/passbake
    fi
    "$cmake" -S "$source_dir/tests/package/parent" -B "$build" "${configure_arguments[@]}" >"$log" 2>&1 \
      || fail "configuring passbake and the consumer in one tree"
    tool=$(program "$passbake_binary_dir/tools/passbake" passbake)
    consumer_dir=$build/consumer
    header=$build/consumer/generated/RenderGraphManifest.h

    step "the parent's build type stays its own"
    ! grep -qE '^CMAKE_BUILD_TYPE:STRING=.' "$build/CMakeCache.txt" || fail "passbake set the parent's CMAKE_BUILD_TYPE"
    step "ctest lists the parent's tests and none of passbake's"
    ctest --test-dir "$build" -N -C "$config" >"$log" 2>&1 || fail "ctest -N"
    [ "$(test_names)" = parent_consumer_runs ] \
      || fail "ctest lists tests other than the parent's"
    step "passbake's targets and cache variables carry its prefix beside the parent's VulkanRenderGraph and passbake"
    prefixed_targets_only
    prefixed_cache_only
    step "with PASSBAKE_BUILD_TESTS=ON, its tests and their targets carry the prefix and its label"
    "$cmake" -DPASSBAKE_BUILD_TESTS=ON "$build" >"$log" 2>&1 || fail "configuring with PASSBAKE_BUILD_TESTS=ON"
    prefixed_targets_only
    prefixed_cache_only
    ctest --test-dir "$build" -N -C "$config" -LE passbake >"$log" 2>&1 || fail "ctest -N -LE passbake"
    [ "$(test_names)" = parent_consumer_runs ] || fail "ctest -LE passbake lists tests other than the parent's"
    ctest --test-dir "$build" -N -C "$config" -L passbake >"$log" 2>&1 || fail "ctest -N -L passbake"
    [ -n "$(test_names)" ] || fail "ctest -L passbake lists no test"
    ! test_names | grep -v '^passbake_' || fail "passbake has tests without its prefix"
    ! test_names | grep -qx parent_consumer_runs || fail "the parent's test carries passbake's label"
    "$cmake" -DPASSBAKE_BUILD_TESTS=OFF "$build" >"$log" 2>&1 || fail "configuring with PASSBAKE_BUILD_TESTS=OFF"
    step "passbake's own code is compiled without -Werror unless asked for"
    passbake_compile_commands >"$log"
    [ -s "$log" ] || fail "no compile command for passbake's sources"
    ! grep -q -- '-Werror' "$log" || fail "passbake compiles its code with -Werror in a parent's build"
    "$cmake" -DPASSBAKE_WERROR=ON "$build" >"$log" 2>&1 || fail "configuring with PASSBAKE_WERROR=ON"
    passbake_compile_commands | grep -- '-Werror' >/dev/null || fail "PASSBAKE_WERROR=ON did not add -Werror"
    "$cmake" -DPASSBAKE_WERROR=OFF "$build" >"$log" 2>&1 || fail "configuring with PASSBAKE_WERROR=OFF"
    ;;
esac

stamp=$header.stamp

step "first build generates the header and the consumer reads it back"
build_consumer || fail "first build"
ran_passbake_once || fail "passbake did not run exactly once on the first build"
cmp -s "$header" "$golden" || fail "the header is not the golden one"
compare_dumps

step "a no-op build runs nothing"
build_consumer || fail "no-op build"
built_nothing || fail "the no-op build did something"

step "touching a source the header depends on reruns passbake once and recompiles nothing"
cp -p "$header" "$work/header.before"
touch_newer_than "$stock" "$stamp"
build_consumer || fail "build after touching stock.slang"
ran_passbake_once || fail "passbake did not run exactly once after stock.slang was touched"
! compiled_consumer || fail "the consumer recompiled although the header kept its bytes"
[ "$(mtime "$header")" = "$(mtime "$work/header.before")" ] || fail "the unchanged header got a new mtime"

step "and the build after that is a no-op again"
build_consumer || fail "no-op build after the touch"
built_nothing || fail "the build after a touch it had already seen did something"

step "a comment edit leaves the header's bytes and everything including it alone"
printf '// Kept opaque on purpose: the boost pass expects alpha 1.\n' >>"$stock"
touch_newer_than "$stock" "$stamp"
build_consumer || fail "build after the comment edit"
ran_passbake_once || fail "passbake did not run exactly once after the comment edit"
cmp -s "$header" "$work/header.before" || fail "a comment edit changed the header"
[ "$(mtime "$header")" = "$(mtime "$work/header.before")" ] || fail "the unchanged header got a new mtime"
! compiled_consumer || fail "the consumer recompiled after a comment edit"

step "a change the header shows recompiles the consumer, which reads it back"
printf 'uint frameNumber() { return pc.frameCount; }\n' >>"$stock"
touch_newer_than "$stock" "$stamp"
build_consumer || fail "build after reading the frame counter in stock.slang"
ran_passbake_once || fail "passbake did not run exactly once after the code change"
! cmp -s "$header" "$work/header.before" || fail "reading the frame counter did not change the header"
compiled_consumer || fail "the consumer did not recompile against the changed header"
compare_dumps

step "a .slang added beside a .frag is noticed, and the consumer reads the new header back"
cp -p "$header" "$work/header.before"
printf 'uint frameNumber() { return pc.frameCount; }\n' >"$components/gc-player-signal.slang"
touch_newer_than "$components" "$stamp"
build_consumer || fail "build after adding gc-player-signal.slang"
ran_passbake_once || fail "passbake did not run after a source was added"
! cmp -s "$header" "$work/header.before" || fail "the added source did not change the header"
compare_dumps

if $multi_config; then
  # The other configuration builds its own consumer against the same header.
  other=Debug
  [ "$config" = Debug ] && other=Release
  step "the $other configuration reads the same header"
  build_consumer "$other" || fail "first build of $other"
  [ "$(find "$consumer_dir" -name RenderGraphManifest.h | wc -l)" -eq 1 ] || fail "more than one header"
  compare_dumps "$other"
  if [ "$mode" = installed ]; then
    ! ran_passbake || fail "building $other ran passbake again"
    step "switching between built configurations runs nothing"
    build_consumer || fail "switching back to $config"
    built_nothing || fail "switching back to $config did something"
    build_consumer "$other" || fail "switching to $other again"
    built_nothing || fail "switching to $other again did something"
  else
    # passbake's own build gives each configuration its own passbake, and the
    # configuration being built runs its own: once per switch, with the header
    # keeping its bytes and time.
    step "switching between built configurations recompiles nothing"
    cp -p "$header" "$work/header.before"
    build_consumer || fail "switching back to $config"
    ! compiled_consumer || fail "switching back to $config recompiled the consumer"
    build_consumer || fail "no-op build in $config after the switch"
    built_nothing || fail "the no-op build after switching to $config did something"
    [ "$(mtime "$header")" = "$(mtime "$work/header.before")" ] || fail "switching configurations touched the header"
  fi
fi

step "a new passbake regenerates the header"
if [ "$mode" = installed ]; then
  touch_newer_than "$tool" "$stamp"
else
  rm "$tool"
fi
build_consumer || fail "build with a new passbake"
ran_passbake_once || fail "a new passbake did not regenerate the header exactly once"

step "a //! param without metadata fails the build with passbake's message, at the directive"
cp -p "$header" "$work/header.before"
printf '//! param bogus_knob\n' >>"$stock"
if build_consumer; then fail "the build passed with a broken preset"; fi
directive_line=$(wc -l <"$stock")
grep -qxF "$stock:$directive_line:11: error: no-pixels pass 0 declares parameter 'bogus_knob' without metadata" "$log" \
  || fail "the build log lacks passbake's message in the gcc form"
cmp -s "$header" "$work/header.before" || fail "the failed run changed the header"

if [ "$mode" != installed ]; then
  sed -i '$d' "$stock"
  build_consumer || fail "build after the broken line was removed"
  step "cmake --install installs the parent's program and nothing of passbake"
  "$cmake" --install "$build" --config "$config" --prefix "$work/parent-prefix" >"$log" 2>&1 \
    || fail "installing the parent"
  [ "$(installed_files "$work/parent-prefix")" = bin/consumer ] || fail "the parent's install holds more than its program"
  step "with PASSBAKE_INSTALL=ON it installs passbake's components too, its man page made by the build"
  "$cmake" -DPASSBAKE_INSTALL=ON "$build" >"$log" 2>&1 || fail "configuring with PASSBAKE_INSTALL=ON"
  "$cmake" --build "$build" --config "$config" >"$log" 2>&1 || fail "building with PASSBAKE_INSTALL=ON"
  "$cmake" --install "$build" --config "$config" --prefix "$work/full-prefix" >"$log" 2>&1 \
    || fail "installing the parent with passbake"
  for installed in bin/consumer bin/passbake share/man/man1/passbake.1 include/passbake/VulkanRenderGraph.h \
    lib/cmake/passbake/passbakeConfig.cmake; do
    [ -f "$work/full-prefix/$installed" ] || fail "$installed not installed with PASSBAKE_INSTALL=ON"
  done
fi
echo "all checks passed"
