#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all present.
# A package named NAME:ARCH of a foreign architecture (qt6-base-dev:arm64) adds
# that architecture to dpkg first, so the package lists hold its packages.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

# SPIRV-Tools (a static library) and SPIRV-Headers: the tool reads compiled fragment programs.
# go-md2man: the build makes the man page from docs/manual.md.
packages=(cmake g++ ninja-build qt6-base-dev spirv-tools spirv-headers go-md2man "$@")
native=$(dpkg --print-architecture)

# True when the package is installed for the architecture it is named with, or
# for the native one when it names none (as apt-get reads the name); a package
# of architecture "all" serves every one. dpkg-query prints one line for each
# architecture the package is installed for.
installed() {
  local name=${1%%:*} architecture=$native
  [[ $1 == *:* ]] && architecture=${1##*:}
  dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null \
    | grep -xE "($architecture|all) install ok installed" >/dev/null
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages ${missing[*]}, and neither root nor sudo is available" >&2
  exit 1
fi

added_architecture=false
for package in "${missing[@]}"; do
  case $package in
    *:*) architecture=${package##*:} ;;
    *) continue ;;
  esac
  [ "$architecture" = "$native" ] && continue
  dpkg --print-foreign-architectures | grep -xF "$architecture" >/dev/null && continue
  "${as_root[@]}" dpkg --add-architecture "$architecture"
  added_architecture=true
done

export DEBIAN_FRONTEND=noninteractive
# Another apt run on the machine holds the lock for a while; wait for it rather than fail.
apt_get=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)
if $added_architecture; then
  "${apt_get[@]}" update
fi
# A fresh machine may have empty package lists: refresh them when the first attempt fails.
if ! "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"; then
  "${apt_get[@]}" update
  "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
fi
