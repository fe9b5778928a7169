#!/usr/bin/env bash
# The player library under Wine: plays through libmp3.dll, waveOut and winepulse into a sink of
# the test's own (made with the native simaudio-endpoints, named to Wine's PulseAudio client by
# PULSE_SINK) and records the sink's monitor with parec for the Windows program to check.
# Expects the environment of tools/windows/test.sh.
#
#   wine_player_test.sh <simaudio-endpoints> <player_wine_test.exe> <libmp3.dll>
#
# Exit code 77 (skipped) without a sound server. KEEP_RECORDING=<file> keeps what the sink heard.
set -uo pipefail
tool=$1
exe=$(realpath "$2")
library=$(realpath "$3")
wine=${WINE:-wine}

skipped() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$tool" ] || skipped "no native simaudio-endpoints at $tool"
command -v parec >/dev/null || skipped "parec is not installed"
pactl info >/dev/null 2>&1 || skipped "no sound server reachable (PULSE_SERVER=${PULSE_SERVER:-unset})"

work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-player.XXXXXX")
endpoints= recorder=
cleanup() {
    for pid in $recorder $endpoints; do
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

"$tool" --model MP3W --rate 44100 --channels 2 >"$work/out" 2>"$work/err" &
endpoints=$!
end=$((SECONDS + 15))
until grep -q '^ready' "$work/out"; do
    kill -0 "$endpoints" 2>/dev/null || { cat "$work/err" >&2; fail "simaudio-endpoints ended"; }
    [ $SECONDS -lt $end ] || fail "the endpoints were not ready within 15 s"
    sleep 0.05
done
# The tool's first set of endpoints: deskpanel_sim.<pid>.1.out
sink=deskpanel_sim.$endpoints.1.out
pactl list short sinks | grep -q "$sink" || fail "no sink $sink"

parec -d "$sink.monitor" --format=s16le --rate=44100 --channels=2 --latency-msec=10 --raw >"$work/heard.raw" &
recorder=$!
sleep 0.3

mkdir -p "$work/sounds"
code=0
(cd "$(dirname "$exe")" && PULSE_SINK=$sink timeout 120 "$wine" "$exe" "$library" "$work/heard.raw" "$work/sounds") || code=$?
[ -z "${KEEP_RECORDING:-}" ] || cp "$work/heard.raw" "$KEEP_RECORDING"
[ $code -eq 0 ] && echo "wine_player_test: PASS" || fail "the Windows player test failed (exit code $code)"
