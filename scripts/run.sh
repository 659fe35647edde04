#!/usr/bin/env bash
# Builds the program and runs it. Arguments go to corvale; without any it plays
# on a save kept under build/play-data.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh" >&2
if [ $# -eq 0 ]; then
    set -- --data-dir "$root/build/play-data"
fi
exec "$root/build/app/corvale" "$@"
