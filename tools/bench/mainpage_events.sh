#!/usr/bin/env bash
# Device event -> main page refreshed: latency from the simulated device reporting new
# parameters to the end of the page's refresh, alone and under a storm of 1,000 events/s
# for 10 s, with the memory over time. Usage: tools/bench/mainpage_events.sh
# (not a test: it prints figures)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/build.sh" --target deskpanel_tests skin >/dev/null
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/deskpanel_tests" \
    --gtest_also_run_disabled_tests --gtest_filter='MainPageEventBenchmark.*' 2>&1 >/dev/null \
    | grep -E "events, one every|Failure|Expected|Which is|FAILED" || true
