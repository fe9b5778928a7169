#!/usr/bin/env bash
# deskpanel.exe under Wine on the simulated device (a ZR7 with its factory settings), its
# settings pages opened with clicks on the navigation and checked on screen, in a Chinese
# and an English user interface: the light page shows "on" lit, the EQ page the first
# preset lit and a click on another preset reaches the device (the library's result is
# printed), the information page both records. Expects the environment of
# tools/windows/test.sh (Wine prefix, X server, private locales). Screenshots go to
# tests/screenshots of the build.
#
#   settings_pages.sh <deskpanel.exe>
set -euo pipefail
. "$(dirname "$0")/wine_screen.sh"
panel_script "$1" pages
shots=$(dirname "$exe")/../tests/screenshots
mkdir -p "$shots"

# Main page coordinates; the pages stand at (186, 328) of it.
connection_dot="20 226 14 12"
nav_light="95 385"
nav_eq="95 433"
nav_about="95 529"
light_off="370 358 74 74"
light_on="483 358 74 74"
eq_flat="236 398 82 26"
eq_radio="236 484 82 26"
about_left_model="458 377 120 20"
about_right_model="727 377 120 20"

# Pixels of a colour class in an area of a window-shot.
count() {   # window-shot, area, class (accent | green | text)
    local test
    case $3 in
        accent) test='$5 > 150 && $4 > 130 && $3 < 120' ;;
        green)  test='$4 > 160 && $3 < 110 && $5 < 150' ;;
        text)   test='$3 > 200 && $4 > 200 && $5 > 200' ;;
    esac
    crop "$1" "$2" "$work/area.png"
    convert "$work/area.png" -depth 8 txt:- | awk -F'[(),]' "NR > 1 && $test { n++ } END { print n + 0 }"
}

lit() {   # window-shot, area: most of the control is the accent
    local w h
    read -r _ _ w h <<<"$2"
    [ "$(count "$1" "$2" accent)" -gt $((w * h / 3)) ]
}

click() {   # title, "x y"
    local x y
    read -r x y <<<"$2"
    xdotool mousemove --window "$(window_of "$1")" "$x" $((y + title_bar)) click 1
}

# What the library's SendUIPara calls returned, in order ("0" each): the standard output
# without the event lines.
send_results() {
    sed 's/handleMessage\[[-0-9]*\]//g' "$work/out.txt" | tr -d '\n\r'
}

sent_one_block() { [ "$(send_results)" = "0" ]; }

# Clicks a toggle until its condition holds on screen. A click on a busy machine is now and
# then lost on its way through the X server and Wine; clicking a navigation toggle or a lit
# preset again changes nothing, so the click is repeated a few times.
open_page() {   # title, point, tag, condition...
    local title=$1 point=$2 tag=$3; shift 3
    local attempt end
    for attempt in 1 2 3 4; do
        [ "$attempt" -eq 1 ] || echo "settings pages: $tag: click repeated"
        click "$title" "$point"
        end=$((SECONDS + 6))
        until shot "$title" "$shots/win_settings_$tag.png" && "$@" "$shots/win_settings_$tag.png"; do
            [ $SECONDS -lt $end ] || continue 2
            sleep 0.5
        done
        return 0
    done
    return 1
}

light_page_shown() { lit "$1" "$light_on" && ! lit "$1" "$light_off"; }
eq_page_shown() { lit "$1" "$eq_flat" && ! lit "$1" "$eq_radio"; }
radio_lit() { lit "$1" "$eq_radio" && ! lit "$1" "$eq_flat"; }
records_shown() { [ "$(count "$1" "$about_left_model" text)" -gt 20 ] && [ "$(count "$1" "$about_right_model" text)" -gt 20 ]; }

connected_on_screen() {   # title
    shot "$1" "$work/now.png" || return 1
    [ "$(count "$work/now.png" "$connection_dot" green)" -gt 6 ]
}

run_language() {   # locale, title, tag
    local locale=$1 title=$2 tag=$3
    echo "settings pages: $locale, title $title"
    (cd "$(dirname "$exe")" && LC_ALL=$locale DESKPANEL_SIM_AUTOCONNECT=300 exec "$wine" "$exe") >"$work/out.txt" 2>&1 &
    panel=$!
    wait_for 90 has_window "$title" || fail "no window \"$title\" appeared"
    wait_for 30 connected_on_screen "$title" || fail "$tag: the device never connected on screen"

    open_page "$title" "$nav_light" "light_$tag" light_page_shown || fail "$tag: the light page does not show the light on"
    open_page "$title" "$nav_eq" "eq_$tag" eq_page_shown || fail "$tag: the EQ page does not show the first preset lit"
    [ -z "$(send_results)" ] || fail "$tag: showing the pages sent blocks: $(send_results)"

    open_page "$title" "$(awk '{ print $1 + 41, $2 + 13 }' <<<"$eq_radio")" "eq_radio_$tag" radio_lit \
        || fail "$tag: a click on Radio does not light it"
    wait_for 10 sent_one_block || fail "$tag: the click sent \"$(send_results)\", not one block"

    open_page "$title" "$nav_about" "about_$tag" records_shown || fail "$tag: the information page does not show both records"
    echo "settings pages: $tag shown; sends: $(send_results)"

    kill "$panel" 2>/dev/null || true
    wait "$panel" 2>/dev/null || true
    panel=
    wait_for 30 has_no_window "$title" || fail "the window stayed after the process ended"
}

run_language zh_CN.UTF-8 "塔沃控制面板" zh
run_language C.UTF-8 "tarvoPanel" en
echo "settings pages: PASS"
