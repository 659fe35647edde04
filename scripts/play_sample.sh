#!/usr/bin/env bash
# Plays the sample collection on a fresh save, as three runs of the program:
# a win on level 1, a win on level 2 (the mission's last), then a loss on
# level 3 that restarts the level. Each run must meet its script's expectation.
# Usage: play_sample.sh CORVALE CONTENT_DIR DATA_DIR
set -euo pipefail
corvale="$1"
content="$2"
data="$3"
rm -rf "$data"
for script in win win loss; do
    echo "== $script"
    "$corvale" --data-dir "$data" --remote-config "$content/remote-config/sample.json" \
        --script "$content/scripts/$script.json" --max-seconds 60
done
