#!/usr/bin/env bash
# Recorder benchmark: CPU while recording with the live view, dropped blocks, FLAC and MP3
# encoding against flac -5 and lame -V 2, the GUI stall of an MP3 save. Usage:
#   tools/bench/recorder.sh [MINUTES]     (default 10; not a test: it prints figures)
# Builds into ${BENCH_BUILD_DIR:-build-bench} with the benchmarks turned on, so the
# ordinary build never compiles them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target recorder_bench mp3encoder >/dev/null
encoder=$(ls "$build"/program/libmp3.so 2>/dev/null || true)
"$root/tools/pulse-fixture.sh" run xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    "$build/bench/recorder_bench" "${1:-10}" $encoder 2>/dev/null
