#!/usr/bin/env bash
# The custom preset page of deskpanel.exe under Wine, used as a user would, in a Chinese and an
# English user interface: the panel starts on the page with a KT4 connected, the page's
# buttons show their pictures, the save button has the device store its settings
# (SetEnv 0 0) and choosing the second starter preset from the list sends its microphone
# part (SendUIParaF10MIC). What the simulated device received is read from its send log
# (DESKPANEL_SIM_SEND_LOG). Each run uses a copy of the program folder. Expects the
# environment of tools/windows/test.sh (Wine prefix, X server, private locales).
#
#   custom_page.sh <deskpanel.exe>
set -euo pipefail
. "$(dirname "$0")/wine_screen.sh"
panel_script "$1" custom

# The page lies at (186, 328) of the main page, below the window's title bar.
page_x=186 page_y=$((title_bar + 328))
refresh_button="99 76 102 30"
save_button="576 76 102 30"
preset_list="306 76 230 30"

centre_of() { local x y w h; read -r x y w h <<<"$1"; echo "$((page_x + x + w / 2)) $((page_y + y + h / 2))"; }
click_at() { local x y; read -r x y <<<"$(centre_of "$2")"; xdotool mousemove --window "$1" "$x" "$y" click 1; }

# How many pixels of a control on screen differ from its skin picture (its transparent
# corners over the page's card colour), the least over a one-pixel play of the window's frame.
differs_from_picture() {   # window-shot, area, picture
    local x y w h dx dy n least=999999
    read -r x y w h <<<"$2"
    convert "$3" -background '#1f242c' -flatten "$work/picture.png"
    for dx in 0 1; do
        for dy in 0 1; do
            convert "$1" -crop "${w}x${h}+$((page_x + x + dx))+$((page_y + y + dy))" +repage "$work/crop.png"
            n=$(compare -metric AE -fuzz 10% "$work/crop.png" "$work/picture.png" null: 2>&1 | cut -d' ' -f1 || true)
            n=${n%.*}
            [ "${n:-999999}" -lt "$least" ] && least=$n
        done
    done
    echo "$least"
}

sent() { grep -q "^$1" "$work/send.log" 2>/dev/null; }

run_language() {   # locale, title, language folder
    local locale=$1 title=$2 folder=$3
    echo "custom page: $locale, title $title"
    local program=$work/program-$folder
    cp -a "$(dirname "$exe")" "$program"
    printf '[pset]\r\nlanguage=0\r\n[sset]\r\nmode=4\r\n' >"$program/setting/set.ini"
    rm -f "$work/send.log"

    # No sound server for this panel: the page needs none, and the sound tests beside it keep
    # theirs to themselves.
    (cd "$program" && LC_ALL=$locale PULSE_SERVER="unix:$work/no-sound-server" \
        DESKPANEL_SIM_MODEL=KT4 DESKPANEL_SIM_AUTOCONNECT=300 \
        DESKPANEL_SIM_SEND_LOG="Z:${work//\//\\}\\send.log" exec "$wine" "$program/deskpanel.exe") >"$work/out.txt" 2>&1 &
    panel=$!
    wait_for 90 has_window "$title" || fail "no window \"$title\" appeared"
    local window
    window=$(window_of "$title")
    # Connected (a KT4 enables the page's preset controls) once the device has sent its parameters.
    wait_for 30 grep -aq "handleMessage\[3\]" "$work/out.txt" || fail "the device never connected"
    sleep 1

    shot "$title" "$work/shot.png"
    local differing
    differing=$(differs_from_picture "$work/shot.png" "$refresh_button" "$program/ui/$folder/refresh/3.png")
    echo "custom page: refresh button differs from its picture in $differing pixels"
    [ "$differing" -lt 60 ] || fail "the refresh button is not drawn from its picture"

    click_at "$window" "$save_button"
    wait_for 15 sent "SetEnv 0 0" || fail "the save button sent nothing: $(cat "$work/send.log" 2>/dev/null)"

    click_at "$window" "$preset_list"
    sleep 1
    xdotool key Down Return
    wait_for 15 sent "SendUIParaF10MIC fa64010446002800960001058c00ecffc40901064600e2ff2823" \
        || fail "choosing the second preset did not send it: $(cat "$work/send.log" 2>/dev/null)"

    kill "$panel" 2>/dev/null || true
    wait "$panel" 2>/dev/null || true
    panel=
}

run_language zh_CN.UTF-8 "塔沃控制面板" ktcn
run_language C.UTF-8 "tarvoPanel" kten
echo "custom page: PASS"
