#!/usr/bin/env bash
# The Windows stopper under Wine. Copies of the sleeper run under listed, near-miss
# and unlisted names in a throw-away Wine prefix (its own wineserver, so the stopper
# sees nothing else); the stopper must end exactly the listed ones, and with none
# listed running it must end at once. Only processes started here are ended, by id.
#
#   wine_stopper_test.sh <stopper.exe> <sleeper.exe>
set -euo pipefail

stopper_exe=$(realpath "$1")
sleeper_exe=$(realpath "$2")
wine=${WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}

work=$(mktemp -d "${TMPDIR:-/tmp}/stopper-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko set-up prompts
export LC_ALL=C.UTF-8                       # Chinese file names reach Wine intact
started=()

cleanup() {
    for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    timeout 30 wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A child that has exited stays a zombie until this script waits for it.
gone() {
    local state
    state=$(awk '{ sub(/.*\) /, ""); print $1 }' "/proc/$1/stat" 2>/dev/null) || return 0
    [ -z "$state" ] || [ "$state" = Z ] || [ "$state" = X ]
}

# Starts a copy of the sleeper as $work/bin/<name>; its Wine process id goes to
# pids[<name>#n]. Returns once the copy has written its marker file.
declare -A pids
start() {
    local name=$1 key=$1 n=0 marker
    while [ -n "${pids[$key]:-}" ]; do n=$((n + 1)); key="$name#$n"; done
    cp -n "$sleeper_exe" "$work/bin/$name"
    marker="ready-${#started[@]}"
    (cd "$work/bin" && exec "$wine" "./$name" "$marker") >/dev/null 2>&1 &
    pids[$key]=$!
    started+=("$!")
    for _ in $(seq 300); do
        [ -e "$work/bin/$marker" ] && return 0
        sleep 0.1
    done
    fail "$name did not start"
}

run_stopper() {
    local began=$SECONDS code=0
    timeout 120 "$wine" "$stopper_exe" >/dev/null 2>&1 || code=$?
    echo "stopper: exit code $code after $((SECONDS - began)) s"
    [ "$code" -eq 0 ] || fail "stopper exit code $code"
}

mkdir -p "$work/bin"
began=$SECONDS
timeout 180 "$wine" wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }
echo "wine prefix ready after $((SECONDS - began)) s"

# With no listed program running the stopper ends at once and touches nothing.
start "TarvoPanel.exe.old"
run_stopper
gone "${pids[TarvoPanel.exe.old]}" && fail "TarvoPanel.exe.old was ended"

listed=(DeskPanel.exe 塔沃面板.EXE 塔沃面板ai.exe 塔沃全能麦面板.exe TarvoAIService.exe
        tarvopanel.exe tarvopanel.exe SETUPAID.EXE)
unlisted=(DESKPANEL.EXE.bak XDESKPANEL.EXE DESKPANEL.EXEX 塔沃面板.EX notepad.exe)
for name in "${listed[@]}" "${unlisted[@]}"; do start "$name"; done
run_stopper

# The stopper waits for each ended process; the Unix side of a Wine process may
# take a moment longer to disappear.
for _ in $(seq 50); do
    all_gone=1
    for key in "${!pids[@]}"; do
        base=${key%%#*}
        [[ " ${listed[*]} " == *" $base "* ]] && ! gone "${pids[$key]}" && all_gone=0
    done
    [ $all_gone -eq 1 ] && break
    sleep 0.1
done
for key in "${!pids[@]}"; do
    base=${key%%#*}
    if [[ " ${listed[*]} " == *" $base "* ]]; then
        gone "${pids[$key]}" || fail "$key still runs"
    else
        gone "${pids[$key]}" && fail "$key was ended"
    fi
done

if [ $failures -eq 0 ]; then echo "PASS"; else echo "$failures failure(s)"; exit 1; fi
