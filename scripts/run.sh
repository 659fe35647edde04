#!/usr/bin/env bash
# Builds the program and runs it. Arguments go to corvale.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$(bash "$root/scripts/build.sh" | tail -n 1)"
if [ $# -eq 0 ]; then
    set -- --frames 120
fi
exec "$dir/app/corvale" "$@"
