#!/usr/bin/env bash
# The program as a player runs it: boots on a fresh save, completes levels,
# resumes, takes the remote configuration and refuses bad input.
set -u
corvale="$1"
content="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out="$("$corvale" --data-dir "$data/a" 2>&1)" || fail "the boot exited $?"
grep -q "Loading bar: 0.20" <<<"$out" || fail "no loading bar"
grep -q "Started Initializing" <<<"$out" || fail "no boot lines"
grep -q "Scene Loaded: Level_01" <<<"$out" || fail "Level_01 not loaded"

out="$("$corvale" --data-dir "$data/b" --complete 16 2>&1)" || fail "--complete exited $?"
last="$(grep "Level loaded" <<<"$out" | tail -n 1)"
grep -q "Level_09 (build 9): world 3, mission 5, level 17" <<<"$last" || fail "ended on: $last"
out="$("$corvale" --data-dir "$data/b" 2>&1)" || fail "the rerun exited $?"
grep -q "Level loaded: Level_09 (build 9): world 3, mission 5, level 17" <<<"$out" || fail "no resume"

out="$("$corvale" --data-dir "$data/c" --remote-config "$content/remote-config/simplified.json" 2>&1)" ||
    fail "the simplified boot exited $?"
grep -q "levelCollectionToUse: 1" <<<"$out" || fail "collection 1 not chosen"

echo '{"freeRole": "yes"}' > "$data/bad.json"
"$corvale" --data-dir "$data/d" --remote-config "$data/bad.json" > /dev/null 2>&1
[ $? -eq 2 ] || fail "a bad remote configuration did not exit 2"
"$corvale" --nonsense > /dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown option did not exit 2"
echo "PASS"
