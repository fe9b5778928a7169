#!/usr/bin/env bash
# Start-up benchmark of the panel against a bare JUCE window, under Xvfb.
# Usage: tools/bench/startup.sh [runs]   (not a test: it prints figures)
# Builds into ${BENCH_BUILD_DIR:-build-bench} with the benchmarks turned on, so the
# ordinary build never compiles them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target deskpanel bare_window startup_bench >/dev/null
export XDG_RUNTIME_DIR=$(mktemp -d)
export HOME=$XDG_RUNTIME_DIR
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/startup_bench" \
    "$build/program/deskpanel" "$build/bench/bare_window" "${1:-7}"
rm -rf "$XDG_RUNTIME_DIR"
