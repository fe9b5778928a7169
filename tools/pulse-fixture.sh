#!/usr/bin/env bash
# A private PulseAudio server for a test run, so tests can create, feed and hear sound endpoints
# on a machine without a sound card and never touch the user's own sound server.
#
#   tools/pulse-fixture.sh run CMD [ARGS...]   start a server, run CMD with PULSE_SERVER pointing
#                                              at it, stop the server; exits with CMD's status
#   eval "$(tools/pulse-fixture.sh start)"     start one; prints the variables to export
#                                              (PULSE_SERVER, DESKPANEL_PULSE_PID, DESKPANEL_PULSE_DIR)
#   tools/pulse-fixture.sh stop                stop the one named by DESKPANEL_PULSE_PID/_DIR
#
# Sourced (". tools/pulse-fixture.sh"), it defines pulse_fixture_start and pulse_fixture_stop,
# which set and clear those variables in the calling shell.
#
# The server lives in its own mode-700 folder (its XDG_RUNTIME_DIR and state), listens on
# <folder>/native without authentication, keeps a sink at all times and never exits when idle.
# As root PulseAudio only warns. It is stopped by its process id, never by name.

pulse_fixture_start()
{
    if ! command -v pulseaudio >/dev/null 2>&1; then
        echo "pulse-fixture: pulseaudio is not installed" >&2
        return 1
    fi

    local dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-pulse.XXXXXX") || return 1
    chmod 700 "$dir"
    mkdir -m 700 "$dir/state"

    XDG_RUNTIME_DIR="$dir" PULSE_STATE_PATH="$dir/state" PULSE_SERVER= \
        pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
            -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
            -L module-always-sink \
            >"$dir/pulseaudio.log" 2>&1 </dev/null &
    local pid=$!

    # Ready once a client gets an answer (usually within 100 ms).
    local tries=0
    until PULSE_SERVER="unix:$dir/native" pactl info >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "pulse-fixture: the sound server did not start:" >&2
            cat "$dir/pulseaudio.log" >&2
            kill "$pid" 2>/dev/null || true
            rm -rf "$dir"
            return 1
        fi
        sleep 0.05
    done

    export PULSE_SERVER="unix:$dir/native"
    export DESKPANEL_PULSE_PID="$pid"
    export DESKPANEL_PULSE_DIR="$dir"
}

pulse_fixture_stop()
{
    local pid=${DESKPANEL_PULSE_PID:-} dir=${DESKPANEL_PULSE_DIR:-}

    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 40); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -9 "$pid" 2>/dev/null || true
    fi

    # Only a folder this script made.
    case "$dir" in
        */deskpanel-pulse.*) rm -rf "$dir" ;;
    esac
    unset PULSE_SERVER DESKPANEL_PULSE_PID DESKPANEL_PULSE_DIR
}

# Sourced: only the functions.
if [ "${BASH_SOURCE[0]}" != "$0" ]; then
    return 0
fi

set -uo pipefail
case "${1:-}" in
    start)
        pulse_fixture_start || exit 1
        printf 'export PULSE_SERVER=%q DESKPANEL_PULSE_PID=%q DESKPANEL_PULSE_DIR=%q\n' \
            "$PULSE_SERVER" "$DESKPANEL_PULSE_PID" "$DESKPANEL_PULSE_DIR"
        ;;
    stop)
        pulse_fixture_stop
        ;;
    run)
        shift
        [ $# -gt 0 ] || { echo "usage: $0 run CMD [ARGS...]" >&2; exit 2; }
        pulse_fixture_start || exit 1
        trap pulse_fixture_stop EXIT
        trap 'exit 130' INT TERM
        "$@"
        exit $?
        ;;
    *)
        echo "usage: $0 start | stop | run CMD [ARGS...]" >&2
        exit 2
        ;;
esac
