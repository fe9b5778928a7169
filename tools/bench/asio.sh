#!/usr/bin/env bash
# The software audio path on our ASIO driver at 256 frames: the delay the default effect
# document adds to the driver's round trip (in blocks) and the driver thread's share of a
# core. Usage: tools/bench/asio.sh (not a test: it prints figures).
# Builds into ${BENCH_BUILD_DIR:-build-bench} with the benchmarks turned on.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target asio_bench tarvoAudioAsio64 regsvr32 test_plugins >/dev/null
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/asio_bench" 2>/dev/null \
    | grep -v -E "^(Attempting|Creating|Initialising) "
