# Sourced by the Windows stage's audio scripts: the simulated device's endpoints made with the
# native simaudio-endpoints before Wine starts (a running Wine process never sees endpoints
# added later), and removed when the script ends. Wine's sound driver talks to the server
# named by PULSE_SERVER, as the native tool does.
#
#   . sim-endpoints.sh
#   start_sim_endpoints <simaudio-endpoints> MODEL [RATE]   # stereo (48 kHz), the counter pattern
#
# Defines skipped and fail; exits 77 (skipped) when there is no sound server, 1 on failure.
skip=77
skipped() { echo "SKIP: $*"; exit $skip; }
fail() { echo "FAIL: $*" >&2; exit 1; }

sim_work=
sim_endpoints=
stop_sim_endpoints() {
    if [ -n "$sim_endpoints" ]; then
        kill -TERM "$sim_endpoints" 2>/dev/null
        wait "$sim_endpoints" 2>/dev/null
    fi
    sim_endpoints=
    [ -z "$sim_work" ] || rm -rf "$sim_work"
}

start_sim_endpoints() {
    local tool=$1 model=$2 rate=${3:-48000}
    [ -x "$tool" ] || skipped "no native simaudio-endpoints at $tool"
    sim_work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-endpoints.XXXXXX")
    trap stop_sim_endpoints EXIT

    "$tool" --model "$model" --rate "$rate" --channels 2 --signal counter >"$sim_work/out" 2>"$sim_work/err" &
    sim_endpoints=$!

    # "ready" once the endpoints exist; an early exit means they could not be made.
    local end=$((SECONDS + 15)) code
    until grep -q '^ready' "$sim_work/out"; do
        if ! kill -0 "$sim_endpoints" 2>/dev/null || grep -q '^State:.*Z' "/proc/$sim_endpoints/status" 2>/dev/null; then
            wait "$sim_endpoints"
            code=$?
            sim_endpoints=
            grep -q 'reachable: no' "$sim_work/err" && skipped "no sound server reachable (PULSE_SERVER=${PULSE_SERVER:-unset})"
            cat "$sim_work/err" >&2
            fail "simaudio-endpoints ended with exit code $code"
        fi
        [ $SECONDS -lt $end ] || fail "the endpoints were not ready within 15 s"
        sleep 0.05
    done
    cat "$sim_work/out"
}
