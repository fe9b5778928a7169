#!/usr/bin/env bash
# The sound-effect pad: click -> first sample at the sink through the real player library
# (p50/p95, and the part spent in the pad's calls), and reloadSounds over 1,000 files beside
# 100 files and the folder listing alone. Usage: tools/bench/soundpad.sh (not a test: it prints
# figures). Builds into ${BENCH_BUILD_DIR:-build-bench} with the benchmarks turned on.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target soundpad_bench mp3player skin >/dev/null
"$root/tools/pulse-fixture.sh" run "$build/bench/soundpad_bench" 2>&1 >/dev/null \
    | grep -E "click ->|files|reloadSounds|Failure|Expected|Which is|FAILED|SKIP" || true
