#!/usr/bin/env bash
# Builds the program and runs it. Arguments go to corvale; without any it plays
# the sample collection on a fresh save under build/play-data: a win, a win and
# a loss with its restart, each a scripted run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh" >&2
if [ $# -eq 0 ]; then
    exec bash "$root/scripts/play_sample.sh" "$root/build/app/corvale" "$root/content" \
        "$root/build/play-data"
fi
exec "$root/build/app/corvale" "$@"
