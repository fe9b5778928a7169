#!/usr/bin/env bash
# Smoke test of deskpanel.exe under Wine, in a Chinese and an English user interface:
# the main window appears; its close button only hides it; a second start ends by itself
# and brings the hidden window back, leaving the first running with its one window; the
# first is then ended by its process id. Expects the environment of tools/windows/test.sh
# (Wine prefix, X server, private locales).
#
#   smoke.sh <deskpanel.exe>
set -euo pipefail
exe=$(realpath "$1")
wine=${WINE:-wine}
first=

fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup() { [ -n "$first" ] && kill -KILL "$first" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT

# Visible top-level X windows whose name is exactly the title.
windows() { timeout 10 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
shown() { [ -n "$(windows "$1")" ]; }
not_shown() { [ -z "$(windows "$1")" ]; }

wait_for() {   # seconds, command...
    local end=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.2
    done
}

# A child that has exited stays a zombie until it is waited for.
alive() { kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
gone() { ! alive "$1"; }

# The title bar's close button (drawn by the panel, 16 pixels in from the right edge of the
# 1008-pixel window) only hides the window. On a loaded machine a click is now and then lost
# on its way through the X server and Wine, or reaches a window still settling: it is clicked
# again while the window stays shown.
close_window() {   # title
    local attempt id
    for attempt in 1 2 3 4; do
        id=$(windows "$1" | head -1)
        [ -n "$id" ] || return 0
        [ "$attempt" -eq 1 ] || echo "smoke: close click repeated"
        timeout 10 xdotool mousemove --window "$id" $((1008 - 16)) 17 click 1 || true
        wait_for 10 not_shown "$1" && return 0
    done
    return 1
}

run_language() {   # locale, expected window title
    local locale=$1 title=$2
    echo "smoke: $locale, title $title"
    (cd "$(dirname "$exe")" && LC_ALL=$locale exec "$wine" "$exe") >/dev/null 2>&1 &
    first=$!
    wait_for 90 shown "$title" || fail "no window \"$title\" appeared"

    close_window "$title" || fail "the close button did not hide the window"
    alive "$first" || fail "closing the window ended the program"

    local began=$SECONDS code=0
    (cd "$(dirname "$exe")" && LC_ALL=$locale timeout 60 "$wine" "$exe") >/dev/null 2>&1 || code=$?
    echo "smoke: second start ended with exit code $code after $((SECONDS - began)) s"
    [ $code -eq 0 ] || fail "second start: exit code $code"
    alive "$first" || fail "the first instance ended"
    wait_for 30 shown "$title" || fail "the second start did not bring the hidden window back"
    [ "$(windows "$title" | wc -l)" -eq 1 ] || fail "more than one window \"$title\""
    # (Wine may hand the same window a new X id while it settles: the count is what tells.)

    kill "$first"
    wait_for 30 gone "$first" || fail "the first instance did not end"
    wait "$first" 2>/dev/null || true
    first=
    wait_for 30 not_shown "$title" || fail "the window stayed after the process ended"
}

run_language zh_CN.UTF-8 "塔沃控制面板"
run_language C.UTF-8 "tarvoPanel"
echo "smoke: PASS"
