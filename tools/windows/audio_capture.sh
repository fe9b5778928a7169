#!/usr/bin/env bash
# The simulated device's microphone captured through JUCE's DirectSound type under Wine:
# creates the endpoints (48 kHz, counter pattern) before Wine starts, runs the Windows
# capture program, then removes the endpoints. Expects the environment of tools/windows/test.sh.
#
#   audio_capture.sh <simaudio-endpoints> <audio_capture_win.exe> [MODEL]
#
# Exit code 77 (skipped) when there is no sound server to create the endpoints in.
set -uo pipefail
exe=$(realpath "$2")
model=${3:-ZR7}
wine=${WINE:-wine}
. "$(dirname "$0")/sim-endpoints.sh"
start_sim_endpoints "$1" "$model"

code=0
(cd "$(dirname "$exe")" && timeout 240 "$wine" "$exe" "$model" 2 48000) || code=$?
case $code in
    0) echo "audio_capture: PASS" ;;
    2) fail "DirectSound under Wine does not list the microphone of $model" ;;
    *) fail "the counter pattern did not arrive (exit code $code)" ;;
esac
