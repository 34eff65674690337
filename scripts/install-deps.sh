#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all present.
# A package named NAME:ARCH of a foreign architecture (qt6-base-dev:arm64) adds
# that architecture to dpkg first, so the package lists hold its packages.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

# SPIRV-Tools (a static library) and SPIRV-Headers: the tool reads compiled fragment programs.
packages=(cmake g++ ninja-build qt6-base-dev spirv-tools spirv-headers "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' \
    || missing+=("$package")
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

native=$(dpkg --print-architecture)
added_architecture=false
for package in "${missing[@]}"; do
  case $package in
    *:*) architecture=${package##*:} ;;
    *) continue ;;
  esac
  [ "$architecture" = "$native" ] && continue
  dpkg --print-foreign-architectures | grep -qxF "$architecture" && continue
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
