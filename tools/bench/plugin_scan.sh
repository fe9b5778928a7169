#!/usr/bin/env bash
# Plug-in scan time per plug-in against a bare load of the same file, and the longest GUI
# stall while the plug-in list column scans 20 plug-ins. Usage: tools/bench/plugin_scan.sh
# (not a test: it prints figures). Builds into ${BENCH_BUILD_DIR:-build-bench} with the
# benchmarks turned on; the scan's crash marker goes to a throw-away home folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target plugin_scan_bench test_plugins >/dev/null
home=$(mktemp -d "${TMPDIR:-/tmp}/plugin-scan-bench.XXXXXX")
trap 'rm -rf "$home"' EXIT
HOME=$home xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$build/bench/plugin_scan_bench" 2>/dev/null \
    | grep -v -E "^(Attempting|Creating|Initialising) |^(ggg|totoal)\("   # JUCE's and the rows' debug lines
