#!/usr/bin/env bash
# The sound-effect pad of deskpanel.exe under Wine, used as a user would: the window widened
# with the title bar's effects button, the first demo sound clicked, then a bound hot key
# pressed into the panel's window (Wine's low-level hooks see the input that reaches Wine),
# each heard at a sink of the test's own (made with the native simaudio-endpoints, named to
# Wine's PulseAudio client by PULSE_SINK, recorded with parec); and the registry value the pad
# writes at start read back. First, though, the shared sound device must have opened once the
# window showed (the panel records from the sound server). The panel runs from a copy of the
# program folder. Expects the environment of tools/windows/test.sh.
#
#   soundpad.sh <simaudio-endpoints> <deskpanel.exe>
#
# Exit code 77 (skipped) without a sound server.
set -uo pipefail
tool=$1
program=$(dirname "$(realpath "$2")")
wine=${WINE:-wine}

skipped() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

ls "$program"/sound/ktcn/*.mp3 >/dev/null 2>&1 || fail "no demo sounds in $program/sound/ktcn"

work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-soundpad.XXXXXX")
endpoints= recorder= panel=
cleanup() {
    for pid in $panel $recorder $endpoints; do
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/recording_sink.sh"
recording_sink_start "$tool" PADW "$work"

# The loudest sample the sink has heard since byte offset $1.
peak_since() {
    tail -c +$(($1 + 1)) "$recording" | od -An -v -t d2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

# Waits (20 s at most) until the sink hears a sound since byte offset $1, caused by $2.
wait_for_sound() {
    local end=$((SECONDS + 20))
    until [ "$(peak_since "$1")" -gt 4000 ]; do
        [ $SECONDS -lt $end ] || fail "no sound reached the sink after $2 (peak $(peak_since "$1"))"
        sleep 0.5
    done
    echo "soundpad: heard a peak of $(peak_since "$1") after $2"
}

mkdir -p "$work/program/setting"
for entry in deskpanel.exe tarvolink.dll libmp3.dll icon.png current_version.txt ui sound; do
    cp -r "$program/$entry" "$work/program/" || fail "no $entry in $program"
done
printf '[pset]\r\nlanguage=0\r\n[sset]\r\ntexiaoVol=1000\r\ntexiaofast=1\r\n' >"$work/program/setting/set.ini"
# Ctrl+A (0x410002) plays 提示音 (its name's UTF-8 bytes in JUCE's base 64).
printf '<?xml version="1.0" encoding="UTF - 8"?><hotkey><item file="9.l+HjmSpto+4r"  key="4259842" /></hotkey>' \
    >"$work/program/setting/hotkey_cn.xml"

# The pad writes the hook time-out at every start: take it away first.
"$wine" reg delete 'HKCU\Control Panel\Desktop' /v LowLevelHooksTimeout /f >/dev/null 2>&1 || true

(cd "$work/program" && PULSE_SINK=$sink exec "$wine" deskpanel.exe) >"$work/panel.log" 2>&1 &
panel=$!

window=
end=$((SECONDS + 90))
until [ -n "$window" ]; do
    window=$(xdotool search --onlyvisible --name '^(塔沃控制面板|tarvoPanel)$' 2>/dev/null | head -1)
    [ $SECONDS -lt $end ] || fail "no panel window appeared"
    sleep 0.5
done
sleep 3

# The shared sound device is set up once the window has shown: the panel then records from the
# sound server (through Wine's DirectSound), with no device connected or not.
end=$((SECONDS + 30))
until pactl list source-outputs 2>/dev/null | grep -q 'application.name = "deskpanel.exe"'; do
    [ $SECONDS -lt $end ] || fail "the panel opened no microphone after its window showed"
    sleep 0.5
done
echo "soundpad: the shared sound device records once the window has shown"

# The effects button (850, 17) widens the window to 1390 pixels.
width() { xdotool getwindowgeometry --shell "$window" 2>/dev/null | sed -n 's/^WIDTH=//p'; }
end=$((SECONDS + 30))
until [ "$(width)" = 1390 ]; do
    [ $SECONDS -lt $end ] || fail "the window did not widen"
    xdotool mousemove --window "$window" 850 17 click 1
    sleep 2
done
sleep 1

quiet=$(peak_since 0)
[ "$quiet" -lt 64 ] || fail "the sink heard sound before any click (peak $quiet)"
offset=$(stat -c %s "$recording")
# The first sound button's name, at (1008 + 12 + 15, 34 + 148 + 20) in the window, 71 x 34.
xdotool mousemove --window "$window" 1070 219 click 1

wait_for_sound "$offset" "the click"

# The sound is over; Ctrl+A into the panel's focused window plays the bound sound again.
sleep 3
# A click on the title bar gives the panel's window the keyboard focus, as a user's would.
xdotool mousemove --window "$window" 500 17 click 1
end=$((SECONDS + 10))
until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; do
    [ $SECONDS -lt $end ] || fail "the panel's window did not take the focus"
    xdotool windowfocus "$window" 2>/dev/null
    sleep 0.5
done
sleep 0.5
offset=$(stat -c %s "$recording")
[ "$(peak_since "$offset")" -lt 64 ] || fail "the sink still heard sound before the hot key"
xdotool key ctrl+a
wait_for_sound "$offset" "Ctrl+A"

# HKCU\Control Panel\Desktop\LowLevelHooksTimeout = 5000 (0x1388), written at the start.
value=$("$wine" reg query 'HKCU\Control Panel\Desktop' /v LowLevelHooksTimeout 2>/dev/null | tr -d '\r')
echo "$value" | grep -q 'LowLevelHooksTimeout[[:space:]]*REG_DWORD[[:space:]]*0x1388' \
    || fail "LowLevelHooksTimeout is not 5000: $value"
echo "soundpad: LowLevelHooksTimeout REG_DWORD 0x1388"
echo "soundpad: PASS"
