#!/usr/bin/env bash
# Builds the panel and starts it, with the simulated device.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
"$root/tools/build.sh" --target deskpanel all
exec "${BUILD_DIR:-$root/build}/program/deskpanel"
