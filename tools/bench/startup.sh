#!/usr/bin/env bash
# Start-up benchmark of the panel against a bare JUCE window: first complete paint, RSS and
# idle CPU with the shared sound device open, side by side (not a test: it prints figures).
#
#   tools/bench/startup.sh [runs] [baseline-deskpanel]
#
# The optional second argument is another build's deskpanel (in its own program folder),
# measured in the same alternating runs, for before/after figures. Builds into
# ${BENCH_BUILD_DIR:-build-bench} with the benchmarks turned on, so the ordinary build never
# compiles them; runs under Xvfb and a private sound server (tools/pulse-fixture.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
BUILD_DIR="$build" DESKPANEL_CMAKE_ARGS="-DDESKPANEL_BENCHMARKS=ON ${DESKPANEL_CMAKE_ARGS:-}" \
    "$root/tools/build.sh" --target deskpanel bare_window startup_bench simaudio-endpoints >/dev/null

runs=${1:-9}
baseline=()
if [ -n "${2:-}" ]; then
    baseline=(--baseline "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")")
fi

# A home folder of the benchmark's own: the runs never read or write the user's settings.
home=$(mktemp -d /tmp/deskpanel-bench-home.XXXXXX)
trap 'rm -rf "$home"' EXIT

run_bench()
{
    # The device's endpoints come from a process of their own, so their feed is not counted
    # as the panel's CPU; the simulated device then connects without making its own.
    "$build/tools/simaudio-endpoints" --model ZR7 > "$home/endpoints.txt" &
    local endpoints=$!
    for _ in $(seq 100); do grep -q ready "$home/endpoints.txt" && break; sleep 0.05; done

    local status=0
    HOME="$home" xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        "$build/bench/startup_bench" --bare "$build/bench/bare_window" --panel "$build/program/deskpanel" \
        "${baseline[@]}" --runs "$runs" --model ZR7 || status=$?
    kill "$endpoints" 2>/dev/null || true
    wait "$endpoints" 2>/dev/null || true
    return $status
}

source "$root/tools/pulse-fixture.sh"
pulse_fixture_start
trap 'pulse_fixture_stop; rm -rf "$home"' EXIT
run_bench
