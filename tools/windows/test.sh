#!/usr/bin/env bash
# The Windows stage: cross-builds the tree for Windows, then runs the Windows-side tests
# (the unit tests of cmake/WindowsTests.cmake: the platform tables, the device, main page
# and tray tests, tests/windows_only; the program's smoke test, the second start, the
# stopper's test, the DirectSound capture of the simulated microphone) under
# Wine + Xvfb in a throw-away Wine prefix. Fails when a test fails.
# Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WIN_BUILD_DIR:-$root/build-win}
"$root/tools/windows/build.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-wine.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko set-up
own_pulse=
cleanup() {
    # Clean-up never decides the stage's result: the tests' exit code stands.
    set +e
    WINEPREFIX=$work/prefix timeout 30 wineserver -k 2>/dev/null
    [ -z "$own_pulse" ] || pulse_fixture_stop
    rm -rf "$work"
}
trap cleanup EXIT

# Wine's sound driver uses the PulseAudio server named by PULSE_SERVER, as the native tools
# do: the run's private one when tools/pulse-fixture.sh started it, else one of our own.
# Never the user's: without a private server the audio tests skip.
. "$root/tools/pulse-fixture.sh"
if [ -z "${DESKPANEL_PULSE_PID:-}" ]; then
    if pulse_fixture_start; then
        own_pulse=1
    else
        export PULSE_SERVER=unix:$work/no-sound-server
    fi
fi
echo "Windows stage: sound server $PULSE_SERVER"

# The panel's users run a Chinese Windows: Wine takes its code page (936) and language from
# the locale, compiled here into a private folder.
mkdir -p "$work/locale"
localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8"
export LOCPATH=$work/locale

cd "$build"
timeout 3000 env LC_ALL=zh_CN.UTF-8 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash -c '
    began=$SECONDS
    timeout 180 wine wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }
    # Xvfb has no window manager, and Wine waits for one (seconds each time) whenever it
    # hides or destroys a managed window: the windows are left unmanaged instead.
    wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
    echo "Wine prefix ready after $((SECONDS - began)) s"
    code=0
    ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@" || code=$?
    timeout 30 wineserver -k 2>/dev/null || true
    exit $code' ctest-under-wine "$@"
