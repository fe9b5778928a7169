#!/usr/bin/env bash
# Configures and builds the native (Linux) tree into ${BUILD_DIR:-build}.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/deskpanel-ccache}
export CCACHE_SLOPPINESS=time_macros,pch_defines,include_file_mtime,include_file_ctime
# Paths relative to the tree, so a fresh clone elsewhere (as CI makes) hits the same cache.
export CCACHE_BASEDIR=$root
cmake -S "$root" -B "$build" -G Ninja ${DESKPANEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" "$@"
