#!/usr/bin/env bash
# Configures and builds the native (Linux) tree into ${BUILD_DIR:-build}.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# ccache is set up by cmake/Toolchain.cmake.
cmake -S "$root" -B "$build" -G Ninja ${DESKPANEL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" "$@"
