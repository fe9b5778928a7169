#!/usr/bin/env bash
# The record page's tests as a Windows program under Wine: records the simulated microphone
# through DirectSound, plays the take back and saves it as MP3 (through mp3.dll) and FLAC.
# Creates the endpoints (counter pattern, at 44.1 kHz: the shared device opens at DirectSound's
# default rate, so nothing is resampled) before Wine starts and passes their model to the
# tests in DESKPANEL_WINE_MODEL. Expects the environment of tools/windows/test.sh.
#
#   recorder.sh <simaudio-endpoints> <deskpanel_win_recorder_tests.exe>
#
# Exit code 77 (skipped) when there is no sound server to create the endpoints in.
set -uo pipefail
exe=$(realpath "$2")
model=WREC$$
wine=${WINE:-wine}
. "$(dirname "$0")/sim-endpoints.sh"
start_sim_endpoints "$1" "$model" 44100

code=0
(cd "$(dirname "$exe")" && DESKPANEL_WINE_MODEL=$model timeout 1500 "$wine" "$exe") || code=$?
[ $code -eq 0 ] || fail "the record page's tests failed under Wine (exit code $code)"
echo "recorder: PASS"
