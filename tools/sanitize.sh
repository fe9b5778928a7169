#!/usr/bin/env bash
# The sanitizer stage of tools/test.sh, in build folders of its own (clang, -O0 with line
# tables; they share the ccache of every other build):
#
#   build-asan  every object with ASan + UBSan (and libFuzzer's coverage): the unit tests of
#               cmake/SanitizerTests.cmake under Xvfb with a private sound server, then every
#               libFuzzer target for a short bounded run (tools/fuzz.sh)
#   build-tsan  every object with TSan: the thread-sensitive device tests
#
# A race, a leak, undefined behaviour or a crash fails the stage. Prints the time of each part.
#
#   tools/sanitize.sh [FUZZ_RUNS]   inputs per fuzz target (default 20000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
asan=${ASAN_BUILD_DIR:-$root/build-asan}
tsan=${TSAN_BUILD_DIR:-$root/build-tsan}
fuzz_runs=${1:-20000}
jobs=$(nproc)
began=$SECONDS
lap() { echo "sanitizers: $1 after $((SECONDS - began)) s"; }

configure() {   # folder, options...
    local folder=$1; shift
    # ccache is set up by cmake/Toolchain.cmake.
    CC=clang CXX=clang++ cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDESKPANEL_TESTS=ON "$@" >/dev/null
}

# The skin the main page tests draw comes from the native build's skingen when there is one
# (tools/test.sh builds it first).
skingen=${BUILD_DIR:-$root/build}/tools/skingen
host_skingen=()
[ -x "$skingen" ] && host_skingen=(-DDESKPANEL_HOST_SKINGEN="$skingen")

configure "$asan" -DDESKPANEL_FUZZ=ON "${host_skingen[@]}"
configure "$tsan" -DDESKPANEL_SANITIZE=thread
cmake --build "$asan" --target deskpanel_tests skin   # the main page tests draw the skin
lap "ASan + UBSan tests built"
cmake --build "$tsan" --target deskpanel_tests
lap "TSan tests built"

run_tests() {   # build folder
    (cd "$1" && "$root/tools/pulse-fixture.sh" run \
        xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        ctest -L unit --output-on-failure -j "$jobs" --timeout 300)
}

# Our own leaks and races only: the suppressions name system libraries, never our code.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan.supp
status=0
run_tests "$asan" || status=1
lap "ASan + UBSan tests run"
run_tests "$tsan" || status=1
lap "TSan tests run"

FUZZ_BUILD_DIR=$asan FUZZ_MAX_SECONDS=${FUZZ_MAX_SECONDS:-20} "$root/tools/fuzz.sh" "$fuzz_runs" || status=1
lap "fuzz targets run"
exit $status
