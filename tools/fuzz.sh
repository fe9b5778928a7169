#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into ${FUZZ_BUILD_DIR:-build-fuzz} and
# runs each for a bounded number of inputs. Fails when a target finds a crash, a leak or
# undefined behaviour.
#
#   tools/fuzz.sh [RUNS] [NAME-PATTERN]   RUNS inputs per target (default 20000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
runs=${1:-20000}
pattern=${2:-}

# ccache is set up by cmake/Toolchain.cmake.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDESKPANEL_FUZZ=ON -DDESKPANEL_TESTS=OFF >/dev/null
targets=$(cd "$build" && ninja -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): .*/\1/p' | sort -u)
[ -n "$targets" ] || { echo "fuzz: no targets"; exit 0; }
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in $targets; do
    [ -z "$pattern" ] || [[ $t == *$pattern* ]] || continue
    corpus=$(mktemp -d)
    seeds=()
    [ -f "$build/fuzz/$t.seeds" ] && seeds=("$(cat "$build/fuzz/$t.seeds")")
    echo "fuzz: $t, $runs runs"
    if ! "$build/fuzz/$t" -runs="$runs" -max_len=65536 -print_final_stats=1 "$corpus" "${seeds[@]}" \
            >"$corpus.log" 2>&1; then
        tail -60 "$corpus.log"
        status=1
    else
        grep -E 'stat::number_of_executed_units|Done' "$corpus.log" | tail -2
    fi
    rm -rf "$corpus" "$corpus.log"
done
exit $status
