#!/usr/bin/env bash
# Runs the given test command where the stopper can only see the test's own
# processes: in a private process namespace with its own /proc when the system
# allows one, else alone on the machine (one stopper test at a time).
set -euo pipefail
if unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
    exec unshare --pid --fork --mount-proc --kill-child "$@"
fi
echo "no private process namespace: running on the shared process table" >&2
exec flock "${TMPDIR:-/tmp}/deskpanel-stopper-tests.lock" "$@"
