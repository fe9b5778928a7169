#!/usr/bin/env bash
# deskpanel.exe under Wine on the simulated device, checked on screen as a user would see it,
# in a Chinese and an English user interface: a run without the device gives the picture of
# the main page before any connection; a run with it must reach the connected state (the
# connection dot turns green) and show the device's levels (the first level's slider and
# label change). Expects the environment of tools/windows/test.sh (Wine prefix, X server,
# private locales).
#
#   device_connected.sh <deskpanel.exe>
set -euo pipefail
. "$(dirname "$0")/wine_screen.sh"
panel_script "$1" connected

# Areas of the main page.
connection_dot="20 226 14 12"
level1_slider="251 180 12 120"
level1_label="271 302 60 20"

# Pixels of the "connected" green in an image.
green_pixels() {
    convert "$1" -depth 8 txt:- | awk -F'[(),]' 'NR > 1 && $4 > 160 && $3 < 110 && $5 < 150 { n++ } END { print n + 0 }'
}

differing_pixels() {
    compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true
}

start_panel() {   # locale, title, autoconnect
    (cd "$(dirname "$exe")" && LC_ALL=$1 DESKPANEL_SIM_AUTOCONNECT=$3 exec "$wine" "$exe") >"$work/out.txt" 2>&1 &
    panel=$!
    wait_for 90 has_window "$2" || fail "no window \"$2\" appeared"
}

stop_panel() {   # title
    kill "$panel" 2>/dev/null || true
    wait "$panel" 2>/dev/null || true
    panel=
    wait_for 30 has_no_window "$1" || fail "the window stayed after the process ended"
}

connected_on_screen() {   # title, tag
    shot "$1" "$work/$2-now.png" || return 1
    crop "$work/$2-now.png" "$connection_dot" "$work/$2-dot.png"
    [ "$(green_pixels "$work/$2-dot.png")" -gt 6 ]
}

run_language() {   # locale, title, tag
    local locale=$1 title=$2 tag=$3
    echo "connected: $locale, title $title"

    # Without the device: what the page shows before any connection, once it has settled.
    start_panel "$locale" "$title" 0
    sleep 2
    shot "$title" "$work/$tag-before.png" || fail "no screenshot"
    stop_panel "$title"
    crop "$work/$tag-before.png" "$connection_dot" "$work/$tag-before-dot.png"
    [ "$(green_pixels "$work/$tag-before-dot.png")" -eq 0 ] || fail "$tag: the dot is green before any device"

    # With it: the connected state and the device's levels must reach the screen.
    start_panel "$locale" "$title" 300
    wait_for 30 connected_on_screen "$title" "$tag" \
        || { grep -a handleMessage "$work/out.txt" >&2 || true; fail "$tag: the main page never showed the connected device"; }
    sleep 1
    shot "$title" "$work/$tag-after.png" || fail "no screenshot"
    stop_panel "$title"

    local area name changed
    for name in level1_slider level1_label; do
        area=${!name}
        crop "$work/$tag-before.png" "$area" "$work/$tag-$name-before.png"
        crop "$work/$tag-after.png" "$area" "$work/$tag-$name-after.png"
        changed=$(differing_pixels "$work/$tag-$name-before.png" "$work/$tag-$name-after.png")
        echo "connected: $tag $name: $changed pixels changed"
        [ "${changed%.*}" -gt 10 ] || fail "$tag: $name does not show the device's level"
    done
}

run_language zh_CN.UTF-8 "塔沃控制面板" zh
run_language C.UTF-8 "tarvoPanel" en
echo "connected: PASS"
