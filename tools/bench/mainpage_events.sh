#!/usr/bin/env bash
# Device event -> main page refreshed: latency from the simulated device reporting new
# parameters to the end of the main page's handling of it, alone and under a storm of 1,000
# events/s for 10 s, beside a bare JUCE window under the same load, with where the slowest
# events' time went and the memory over time. Usage: tools/bench/mainpage_events.sh [OLDER]
# (not a test: it prints figures). OLDER, another checkout of this tree (a worktree of an
# older commit), has its benchmark built and run in turn with this one, so both sets of
# figures come from the same stretch of machine load. Builds into
# ${BENCH_BUILD_DIR:-build-bench} of each tree with the benchmarks turned on, so the ordinary
# build never compiles them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
older=${1:-}

build_bench() {   # tree -> path of its benchmark
    local build=${BENCH_BUILD_DIR:-$1/build-bench}
    BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
        "$1/tools/build.sh" --target mainpage_event_bench skin >/dev/null
    echo "$build/bench/mainpage_event_bench"
}

run_bench() {   # label, benchmark
    echo "== $1 (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$2" 2>&1 >/dev/null \
        | grep -E "events, one every|^  |Failure|Expected|Which is|FAILED" || true
}

this=$(build_bench "$root")
if [ -z "$older" ]; then
    run_bench "this tree" "$this"
    exit 0
fi
before=$(BENCH_BUILD_DIR= build_bench "$(cd "$older" && pwd)")
for round in 1 2; do
    run_bench "older ($older), round $round" "$before"
    run_bench "this tree, round $round" "$this"
done
