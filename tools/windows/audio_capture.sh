#!/usr/bin/env bash
# The simulated device's microphone captured through JUCE's DirectSound type under Wine:
# creates the endpoints with the native simaudio-endpoints (48 kHz, counter pattern) before
# Wine starts (a running Wine process never sees endpoints added later), runs the Windows
# capture program, then removes the endpoints. Wine's sound driver talks to the server named
# by PULSE_SERVER, as the native tool does. Expects the environment of tools/windows/test.sh.
#
#   audio_capture.sh <simaudio-endpoints> <audio_capture_win.exe> [MODEL]
#
# Exit code 77 (skipped) when there is no sound server to create the endpoints in.
set -uo pipefail
tool=$1
exe=$(realpath "$2")
model=${3:-ZR7}
wine=${WINE:-wine}
skip=77

skipped() { echo "SKIP: $*"; exit $skip; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$tool" ] || skipped "no native simaudio-endpoints at $tool"

work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-capture.XXXXXX")
endpoints=
cleanup() {
    if [ -n "$endpoints" ]; then
        kill -TERM "$endpoints" 2>/dev/null
        wait "$endpoints" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

"$tool" --model "$model" --rate 48000 --channels 2 --signal counter >"$work/out" 2>"$work/err" &
endpoints=$!

# "ready" once the endpoints exist; an early exit means they could not be made.
end=$((SECONDS + 15))
until grep -q '^ready' "$work/out"; do
    if ! kill -0 "$endpoints" 2>/dev/null || grep -q '^State:.*Z' "/proc/$endpoints/status" 2>/dev/null; then
        wait "$endpoints"
        code=$?
        endpoints=
        grep -q 'reachable: no' "$work/err" && skipped "no sound server reachable (PULSE_SERVER=${PULSE_SERVER:-unset})"
        cat "$work/err" >&2
        fail "simaudio-endpoints ended with exit code $code"
    fi
    [ $SECONDS -lt $end ] || fail "the endpoints were not ready within 15 s"
    sleep 0.05
done
cat "$work/out"

code=0
(cd "$(dirname "$exe")" && timeout 120 "$wine" "$exe" "$model" 2 48000) || code=$?
case $code in
    0) echo "audio_capture: PASS" ;;
    2) fail "DirectSound under Wine does not list the microphone of $model" ;;
    *) fail "the counter pattern did not arrive (exit code $code)" ;;
esac
