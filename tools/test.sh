#!/usr/bin/env bash
# Builds everything and runs every test, headless (Xvfb) with a private sound server: the
# native tests, the sanitizer stage (tools/sanitize.sh), the Windows stage under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh"

jobs=$(nproc)
export DESKPANEL_BUILD_DIR="$build"
cd "$build"
# One X server and one private sound server for the whole run.
"$root/tools/pulse-fixture.sh" run \
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --output-on-failure -j "$jobs" --timeout 300 "$@"

# The unit tests under ASan + UBSan and the device's thread tests under TSan, then a short
# run of every libFuzzer target (fails the run at a race, a leak or undefined behaviour).
"$root/tools/sanitize.sh"

# The same tree built for Windows, its tests run under Wine (fails the run when one fails).
BUILD_DIR="$build" "$root/tools/windows/test.sh"
