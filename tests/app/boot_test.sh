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
# Play scripts: a step that never comes is skipped when optional; a level that never ends
# runs out of time (2); a script that cannot be read is refused (2).
cat > "$data/idle.json" <<'EOF_SCRIPT'
{"expect": {"outcome": "success"},
 "steps": [
  {"after": "state:GameModeSet", "stick": {"x": 0, "y": 1, "seconds": 0.5}},
  {"press": "Action"},
  {"after": "visible:NoSuchPanel", "optional": true, "timeout": 1, "tap": "NoSuchPanel/Button"}
 ]}
EOF_SCRIPT
out="$("$corvale" --data-dir "$data/e" --script "$data/idle.json" --max-seconds 8 2>&1)"
[ $? -eq 2 ] || fail "a script whose level never ends did not exit 2"
grep -q "input     stick (0.00, 1.00) for 0.50 s" <<<"$out" || fail "the stick input was not printed"
grep -q "input     press Action" <<<"$out" || fail "the press was not printed"
grep -q "input     skipped: tap NoSuchPanel/Button" <<<"$out" || fail "the optional step was not skipped"
grep -q "call      publisher.ShowBanner()" <<<"$out" || fail "the service calls were not printed"
echo '{"expect": {"outcome": "won"}, "steps": []}' > "$data/bad-script.json"
out="$("$corvale" --data-dir "$data/e" --script "$data/bad-script.json" 2>&1)"
[ $? -eq 2 ] || fail "a bad script did not exit 2"
grep -q "neither success nor failure" <<<"$out" || fail "the bad script's error: $out"
"$corvale" --seed -3 > /dev/null 2>&1
[ $? -eq 2 ] || fail "a bad seed did not exit 2"
"$corvale" --nonsense > /dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown option did not exit 2"
echo "PASS"
