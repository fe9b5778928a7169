#!/usr/bin/env bash
# Checks that a shared library exports exactly the given function names (ELF or PE).
#   check_exports.sh LIBRARY NAME...
set -euo pipefail
library=$1; shift
case $library in
    *.dll) found=$(x86_64-w64-mingw32-objdump -p "$library" \
                   | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p') ;;
    *)     found=$(nm -D --defined-only "$library" | awk '$2 ~ /^[TW]$/ {print $3}') ;;
esac
expected=$(printf '%s\n' "$@" | sort)
found=$(echo "$found" | sort)
if [ "$found" != "$expected" ]; then
    echo "exports of $library differ:"
    diff <(echo "$expected") <(echo "$found") || true
    exit 1
fi
echo "$library exports exactly: $*"
