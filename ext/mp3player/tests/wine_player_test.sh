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

. "$(dirname "$0")/../../../tools/windows/recording_sink.sh"
recording_sink_start "$tool" MP3W "$work"

mkdir -p "$work/sounds"
code=0
(cd "$(dirname "$exe")" && PULSE_SINK=$sink timeout 120 "$wine" "$exe" "$library" "$recording" "$work/sounds") || code=$?
[ -z "${KEEP_RECORDING:-}" ] || cp "$recording" "$KEEP_RECORDING"
[ $code -eq 0 ] && echo "wine_player_test: PASS" || fail "the Windows player test failed (exit code $code)"
