#!/usr/bin/env bash
# Device event -> main page refreshed: latency from the simulated device reporting new
# parameters to the end of the page's refresh, alone and under a storm of 1,000 events/s
# for 10 s, with the memory over time. Usage: tools/bench/mainpage_events.sh
# (not a test: it prints figures). Builds into ${BENCH_BUILD_DIR:-build-bench} with the
# benchmarks turned on, so the ordinary build never compiles them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target mainpage_event_bench skin >/dev/null
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/mainpage_event_bench" 2>&1 >/dev/null \
    | grep -E "events, one every|Failure|Expected|Which is|FAILED" || true
