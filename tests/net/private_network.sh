#!/bin/sh
# Runs a test in a network and mount namespace of its own (needs root): only loopback, and
# an /etc/hosts that maps the test host names to 127.0.0.1, so a local TLS server can stand
# in for the preset servers on port 443. Nothing outside the namespace sees either.
# Without the rights it runs the test as it is, and the test skips itself.
if [ "$(id -u)" != 0 ] || ! unshare -mn true 2>/dev/null; then
    exec "$@"
fi
exec unshare -mn -- /bin/sh -c '
    set -e
    ip link set lo up
    hosts=$(mktemp)
    printf "127.0.0.1 localhost\n127.0.0.1 presets1.test\n127.0.0.1 presets2.test\n" > "$hosts"
    mount --bind "$hosts" /etc/hosts
    rm -f "$hosts"
    export DESKPANEL_PRIVATE_NETWORK=1
    exec "$@"
' private_network "$@"
