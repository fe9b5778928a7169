#!/usr/bin/env bash
# The record page's tests as a Windows program under Wine: records the simulated microphone
# through DirectSound, plays the take back and saves it as MP3 (through mp3.dll) and FLAC.
# Creates the endpoints with the native simaudio-endpoints (48 kHz, counter pattern) before
# Wine starts (a running Wine process never sees endpoints added later), runs the tests with
# the model's name in DESKPANEL_WINE_MODEL, then removes the endpoints. Expects the
# environment of tools/windows/test.sh.
#
#   recorder.sh <simaudio-endpoints> <deskpanel_win_recorder_tests.exe>
#
# Exit code 77 (skipped) when there is no sound server to create the endpoints in.
set -uo pipefail
tool=$1
exe=$(realpath "$2")
model=WREC$$
wine=${WINE:-wine}
skip=77

skipped() { echo "SKIP: $*"; exit $skip; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$tool" ] || skipped "no native simaudio-endpoints at $tool"

work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-recorder.XXXXXX")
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

code=0
(cd "$(dirname "$exe")" && DESKPANEL_WINE_MODEL=$model timeout 800 "$wine" "$exe") || code=$?
[ $code -eq 0 ] || fail "the record page's tests failed under Wine (exit code $code)"
echo "recorder: PASS"
