# Sourced by the Windows-stage scripts that look at the program's window under Wine + Xvfb.
# Areas are "x y w h" in main page coordinates; the window's own 34-pixel title bar lies
# above the page.
title_bar=34

# The script's panel process (set it when starting one) and scratch folder: both go when the
# script ends, however it ends.
panel=
fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup() {
    [ -n "$panel" ] && kill -KILL "$panel" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
panel_script() {   # deskpanel.exe, name: sets exe, wine and work
    exe=$(realpath "$1")
    wine=${WINE:-wine}
    work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-$2.XXXXXX")
    trap cleanup EXIT
}

window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_of "$1")" ]; }
has_no_window() { [ -z "$(window_of "$1")" ]; }

wait_for() {   # seconds, command...
    local end=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.3
    done
}

shot() {   # title, out
    import -window "$(window_of "$1")" "$2" 2>/dev/null
}

crop() {   # window-shot, area, out
    local x y w h
    read -r x y w h <<<"$2"
    convert "$1" -crop "${w}x${h}+${x}+$((y + title_bar))" +repage "$3"
}
