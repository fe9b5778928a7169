#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into ${FUZZ_BUILD_DIR:-build-fuzz} and
# runs each for a bounded number of inputs (and at most FUZZ_MAX_SECONDS, default 600, each).
# Prints the executions of every target; fails when a target finds a crash, a leak or
# undefined behaviour (the input is kept in <build>/fuzz/crashes/).
#
#   tools/fuzz.sh [RUNS] [NAME-PATTERN]   RUNS inputs per target (default 20000)
#   tools/fuzz.sh 1000000                 the long run
#
# A build folder configured already (the sanitizer stage's) keeps its settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
runs=${1:-20000}
pattern=${2:-}
seconds=${FUZZ_MAX_SECONDS:-600}

# ccache is set up by cmake/Toolchain.cmake.
args=(-DDESKPANEL_FUZZ=ON)
[ -f "$build/CMakeCache.txt" ] || args+=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDESKPANEL_TESTS=OFF)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${args[@]}" >/dev/null
targets=$(cd "$build" && ninja -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): .*/\1/p' | sort -u)
[ -n "$targets" ] || { echo "fuzz: no targets"; exit 0; }
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/fuzz/crashes"
status=0
for t in $targets; do
    [ -z "$pattern" ] || [[ $t == *$pattern* ]] || continue
    corpus=$(mktemp -d)
    seeds=()
    [ -f "$build/fuzz/$t.seeds" ] && seeds=("$(cat "$build/fuzz/$t.seeds")")
    began=$SECONDS
    if ! "$build/fuzz/$t" -runs="$runs" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
            -artifact_prefix="$build/fuzz/crashes/$t-" "$corpus" "${seeds[@]}" >"$corpus.log" 2>&1; then
        tail -60 "$corpus.log"
        echo "fuzz: $t FAILED (input kept in $build/fuzz/crashes/)"
        status=1
    else
        executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$corpus.log" | tail -1)
        echo "fuzz: $t ${executed:-?} executions in $((SECONDS - began)) s"
    fi
    rm -rf "$corpus" "$corpus.log"
done
exit $status
