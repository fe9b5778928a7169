#!/usr/bin/env bash
# Cross-builds the Windows programs (deskpanel.exe, stopper.exe) and the Windows-side
# tests into ${WIN_BUILD_DIR:-build-win}; the program folder is <build>/program/.
# Extra arguments go to `cmake --build`. Tools that must run on this machine (the skin
# generator, the demo sounds, the sound endpoints tool) are taken from the native build in ${BUILD_DIR:-build}.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WIN_BUILD_DIR:-$root/build-win}
deps=$("$root/tools/windows/build-deps.sh" | tail -1)

host_tools=()
native=${BUILD_DIR:-$root/build}
[ -x "$native/tools/skingen" ] && host_tools+=(-DDESKPANEL_HOST_SKINGEN="$native/tools/skingen")
[ -x "$native/tools/demosounds" ] && host_tools+=(-DDESKPANEL_HOST_DEMOSOUNDS="$native/tools/demosounds")
# The Wine audio test creates the simulated device's endpoints with the native tool.
host_tools+=(-DDESKPANEL_HOST_SIMAUDIO_ENDPOINTS="$native/tools/simaudio-endpoints")
# The download test under Wine is served by the native test TLS server.
host_tools+=(-DDESKPANEL_HOST_TLS_TEST_SERVER="$native/tools/tls_test_server")

# ccache is set up by cmake/Toolchain.cmake.
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DDESKPANEL_MINGW_DEPS="$deps" "${host_tools[@]}" ${DESKPANEL_WIN_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" "$@"
