#!/usr/bin/env bash
# Runs a command on Mesa's software Vulkan driver, lavapipe, the driver the
# goldens are drawn on, with Mesa's shader cache under CACHE_DIR.
# Usage: examples/renderer/lavapipe-run.sh CACHE_DIR COMMAND [ARGUMENT...]
#
# VK_DRIVER_FILES names lavapipe's driver file alone: the loader reads every
# file it finds otherwise, and with the arm64 Mesa installed for cross builds
# it reports errors for those, which the renderer counts as messages. Without
# the file the command finds no device, and the golden test says so.
# XDG_CACHE_HOME: llvmpipe compiles each program on first use and keeps the
# result in Mesa's shader cache there, inside the build tree; a fresh build
# starts cold. The images do not depend on either, nor on llvmpipe's thread
# count (LP_NUM_THREADS), which the golden test sets.
set -euo pipefail
cache=$1
shift
driver=/usr/share/vulkan/icd.d/lvp_icd.$(uname -m).json
if [ -e "$driver" ]; then
  export VK_DRIVER_FILES=$driver
fi
export XDG_CACHE_HOME=$cache
exec "$@"
