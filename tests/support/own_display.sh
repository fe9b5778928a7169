#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, 1920x1080x24, no TCP), so tests that drive
# the pointer and the keyboard never meet another test's windows. The server picks a free
# display number itself (-displayfd), so any number of these can start at once.
#
#   own_display.sh COMMAND [ARGS...]
set -uo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-display.XXXXXX") || exit 1
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>"$dir/xvfb.log" 3>"$dir/display" &
server=$!
cleanup() { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
read -r -t 20 number <"$dir/display" || { echo "own_display: Xvfb did not start" >&2; cat "$dir/xvfb.log" >&2; exit 1; }
DISPLAY=":$number" "$@"
