#!/usr/bin/env bash
# Global hot keys: a key pressed through the X server to the first non-silent sample at the
# sink, p50/p95 over 50 presses, split into the hook's delivery, playSound and the output's
# start. Usage: tools/bench/hotkeys.sh (not a test: it prints figures). Builds into
# ${BENCH_BUILD_DIR:-build-bench} with the benchmarks turned on; runs on an X server and a
# sound server of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target hotkey_bench mp3player skin >/dev/null
"$root/tools/pulse-fixture.sh" run "$root/tests/support/own_display.sh" "$build/bench/hotkey_bench" 2>&1 >/dev/null \
    | grep -E "hot key ->|hook delivery|Failure|Expected|Which is|FAILED|SKIP" || true
