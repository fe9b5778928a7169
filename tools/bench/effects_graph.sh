#!/usr/bin/env bash
# Effect graph overhead per 256-frame block (direct calls of our test gain against the same
# chain of 1, 4 and 16 through the graph) and allocations on the audio thread while the
# graph is edited. Usage: tools/bench/effects_graph.sh (not a test: it prints figures).
# Builds into ${BENCH_BUILD_DIR:-build-bench} with the benchmarks turned on.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target effects_graph_bench test_plugins >/dev/null
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/effects_graph_bench" 2>/dev/null \
    | grep -v -E "^(Attempting|Creating|Initialising) "
