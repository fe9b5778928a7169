# Sourced by the Windows stage's on-screen checks (device_connected.sh, custom_page.sh):
# the program's windows as the X server sees them, and bounded waits.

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
