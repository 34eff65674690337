#!/usr/bin/env bash
# Runs scripts/install-deps.sh against stand-ins for dpkg, dpkg-query, id,
# sudo and apt-get, which answer from a table of installed packages and log
# every call that would change the machine. Each case checks the exit status,
# standard error and the changing calls: a complete set of packages, whoever
# runs the script, must lead to none.
#
# Usage: install_deps.sh <install-deps.sh>
set -euo pipefail

script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/passbake-install-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir -p "$bin"
failures=0

# Only the stand-ins and the few real tools the script runs are on PATH, so a
# sudo or apt-get of the machine is never reached.
for tool in grep cat; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
cat >"$bin/dpkg-query" <<'STUB'
#!/bin/bash
# dpkg-query -W -f=FORMAT NAME: FORMAT once for each architecture NAME is
# known for, with its ${Architecture}, ${Status} and \n filled in.
format=${2#-f=} name=${!#}
found=1
while read -r package architecture status; do
  [ "$package" = "$name" ] || continue
  entry=${format//'${Architecture}'/$architecture}
  entry=${entry//'${Status}'/${status//_/ }}
  printf '%b' "${entry//'%'/%%}"
  found=0
done <"$STUB_STATE/installed"
[ $found -eq 0 ] || echo "dpkg-query: no packages found matching $name" >&2
exit $found
STUB
cat >"$bin/dpkg" <<'STUB'
#!/bin/bash
case $1 in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) cat "$STUB_STATE/foreign" ;;
  *) echo "dpkg $*" >>"$STUB_STATE/calls" ;;
esac
STUB
cat >"$bin/id" <<'STUB'
#!/bin/bash
cat "$STUB_STATE/uid"
STUB
cat >"$bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$STUB_STATE/calls"
STUB
cat >"$bin/sudo.stub" <<'STUB'
#!/bin/bash
echo "sudo $1" >>"$STUB_STATE/calls"
"$@"
STUB
chmod +x "$bin"/*

# check NAME UID SUDO(yes|no) INSTALLED REQUESTED STATUS CALLS STDERR
#   INSTALLED: "package architecture status" lines, the status's spaces as "_"
#   REQUESTED: the script's arguments, beyond the packages it always needs
#   CALLS: the changing calls expected, one a line, in order
check() {
  local name=$1 uid=$2 sudo=$3 installed=$4 requested=$5 status=$6 calls=$7 stderr=$8
  local state=$work/$name
  mkdir -p "$state"
  printf '%s\n' "$installed" >"$state/installed"
  echo "$uid" >"$state/uid"
  echo arm64 >"$state/foreign"
  : >"$state/calls"
  rm -f "$bin/sudo"
  [ "$sudo" = yes ] && ln -s sudo.stub "$bin/sudo"
  local actual_status=0
  # shellcheck disable=SC2086 # REQUESTED is a list of words
  STUB_STATE=$state PATH=$bin /bin/bash "$script" $requested >"$state/stdout" 2>"$state/stderr" \
    || actual_status=$?
  local problems=()
  [ "$actual_status" = "$status" ] || problems+=("exit status $actual_status, expected $status")
  [ "$(cat "$state/stderr")" = "$stderr" ] || problems+=("standard error: $(cat "$state/stderr")")
  [ "$(cat "$state/calls")" = "$calls" ] || problems+=("calls: $(cat "$state/calls")")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "PASS: $name"
  else
    echo "FAIL: $name: $(printf '%s; ' "${problems[@]}")" >&2
    failures=$((failures + 1))
  fi
}

base="cmake amd64 install_ok_installed
g++ amd64 install_ok_installed
ninja-build amd64 install_ok_installed
spirv-tools amd64 install_ok_installed
spirv-headers all install_ok_installed
go-md2man amd64 install_ok_installed"
both_qt="$base
qt6-base-dev amd64 install_ok_installed
qt6-base-dev arm64 install_ok_installed"
foreign_qt_only="$base
qt6-base-dev arm64 install_ok_installed"
native_qt_only="$base
qt6-base-dev amd64 install_ok_installed"
removed_vim="$native_qt_only
vim amd64 deinstall_ok_config-files"
arch_all_doc="$native_qt_only
cmake-doc all install_ok_installed"
no_root="install-deps: missing packages qt6-base-dev:arm64, and neither root nor sudo is available"
install="apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends"

check two-architectures-user 1000 no "$both_qt" "qt6-base-dev:arm64" 0 "" ""
check two-architectures-sudo 1000 yes "$both_qt" "qt6-base-dev:arm64" 0 "" ""
check two-architectures-root 0 no "$both_qt" "qt6-base-dev:arm64" 0 "" ""
check architecture-all 1000 no "$arch_all_doc" "cmake-doc" 0 "" ""
check foreign-missing-user 1000 no "$native_qt_only" "qt6-base-dev:arm64" 1 "" "$no_root"
check foreign-missing-root 0 no "$native_qt_only" "qt6-base-dev:arm64" 0 "$install qt6-base-dev:arm64" ""
check foreign-is-not-native 0 no "$foreign_qt_only" "" 0 "$install qt6-base-dev" ""
check removed-keeps-config 1000 yes "$removed_vim" "vim" 0 "sudo apt-get
$install vim" ""
check new-architecture 0 no "$native_qt_only" "libc6:armhf" 0 "dpkg --add-architecture armhf
apt-get -o DPkg::Lock::Timeout=600 update
$install libc6:armhf" ""

[ $failures -eq 0 ] || exit 1
echo "all checks passed"
