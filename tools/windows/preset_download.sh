#!/usr/bin/env bash
# The preset download on the Windows build under Wine: the panel's own HTTPS client
# (preset_download_win.exe) against the native test TLS server, in a private network
# namespace where presets1.test and presets2.test are 127.0.0.1 (tests/net/private_network.sh).
# The client trusts what the prefix's ROOT store holds: the test CA is not trusted until it is
# added there, then presets1.test (its certificate) is, presets2.test (issued for another
# name) still is not. Expects the environment of tools/windows/test.sh.
#
# Wine's sockets are made by its wineserver, so the test needs a wineserver inside the
# namespace: it runs in a Wine prefix of its own, made there (wineboot) and ended after.
#
#   preset_download.sh <native tls_test_server> <preset_download_win.exe>
#
# Exit code 77 (skipped) without the native server or the rights for a namespace.
set -uo pipefail
server=$1
exe=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
skip=77

[ -x "$server" ] || { echo "SKIP: no native tls_test_server at $server"; exit $skip; }
if [ "$(id -u)" != 0 ] || ! unshare -mn true 2>/dev/null; then
    echo "SKIP: a private network namespace needs root"
    exit $skip
fi

exec "$root/tests/net/private_network.sh" bash -c '
    set -uo pipefail
    server=$1 exe=$2
    wine=${WINE:-wine}
    work=$(mktemp -d "${TMPDIR:-/tmp}/deskpanel-wine-tls.XXXXXX")
    fail() { echo "FAIL: $*" >&2; exit 1; }
    export WINEPREFIX=$work/prefix
    pid=
    cleanup() {
        exec 3>&-
        [ -z "$pid" ] || wait "$pid" 2>/dev/null
        timeout 30 wineserver -k 2>/dev/null
        rm -rf "$work"
    }
    trap cleanup EXIT
    timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot failed in the namespace"

    mkfifo "$work/stdin"
    "$server" "$work/root.der" presets1.test=good presets2.test=wrong-name <"$work/stdin" >"$work/out" 2>&1 &
    pid=$!
    exec 3>"$work/stdin"   # the server runs until this closes
    end=$((SECONDS + 30))
    until grep -q "^ready" "$work/out"; do
        kill -0 "$pid" 2>/dev/null || fail "the test server did not start: $(cat "$work/out")"
        [ $SECONDS -lt $end ] || fail "the test server did not get ready"
        sleep 0.1
    done

    fetch() {   # host expected-first-line
        local out
        out=$(timeout 120 "$wine" "$exe" fetch "$1" 2>/dev/null | tr -d "\r")
        echo "fetch $1: $(echo "$out" | tr "\n" " ")"
        [ "$(echo "$out" | head -1)" = "$2" ] || fail "$1 gave \"$out\", not $2"
    }

    fetch presets1.test notVerified          # the test CA is in no ROOT store yet
    (cd "$work" && timeout 120 "$wine" "$exe" add-root root.der 2>/dev/null | tr -d "\r") | grep -q "^added" \
        || fail "the test CA could not be added to the ROOT store"
    fetch presets1.test ok
    out=$(timeout 120 "$wine" "$exe" fetch presets1.test 2>/dev/null | tr -d "\r")
    echo "$out" | grep -q "^presets 3$" || fail "the list did not arrive whole: $out"
    fetch presets2.test notVerified          # a trusted root, but issued for another name
    echo "PASS"
' preset_download "$server" "$exe"
