#!/usr/bin/env bash
# The sample collection played as three runs of the program on one fresh save:
# a win on level 1, a win on the mission's last level, a loss and its restart.
set -u
corvale="$1"
root="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out="$(bash "$root/scripts/play_sample.sh" "$corvale" "$root/content" "$data/save" 2>&1)" ||
    fail "a run did not meet its expectation: $(tail -n 20 <<<"$out")"
[ "$(grep -c "Expectation: met" <<<"$out")" -eq 3 ] || fail "not three expectations met"

# Each run's result block, in order.
results="$(grep -A6 "^Result" <<<"$out")"
expect_line() { grep -q -- "$1" <<<"$results" || fail "no '$1' in the results: $results"; }
expect_line "level: 1 (Sample_Level)"
expect_line "gems paid: 120 (level_earn_2x)"
expect_line "balance: 220"
expect_line "level: 2 (Sample_Level)"
expect_line "gems paid: 800 (level_earn_2x)"
expect_line "balance: 1020"
expect_line "next level: 3 (Sample_Level, build 17)"
expect_line "level: 3 (Sample_Level)"
expect_line "outcome: failure"

# The first level's NPCs: each activated, in spawn order, after the player.
activated="$(grep -o '[A-Za-z_]* is activated' <<<"$out" | head -n 4 | tr '\n' ' ')"
[ "$activated" = "Player is activated Crew_Punk is activated Crew_Punk is activated Crew_Punk is activated " ] ||
    fail "activations: $activated"

# The win's imposter kill and the loss's restart, as the log and the services show them.
grep -q "info      Alive Crewmate: " <<<"$out" || fail "no alive-crewmate line"
grep -q " is dead" <<<"$out" || fail "no death line"
grep -q "Cool Down Ended" <<<"$out" || fail "no cool-down line"
loss="$(sed -n '/^== loss/,$p' <<<"$out")"
grep -q 'analytics.DesignEvent("Level_Restart3")' <<<"$loss" || fail "no restart design event"
grep -q 'publisher.CustomEvent("Level_Restart", 3)' <<<"$loss" || fail "no restart publisher event"
grep -q "world 1, mission 2, level 3 (indices 0/1/0), Retry" <<<"$loss" || fail "not reloaded as a retry"
grep -q "saved position: world 0, mission 1, level 0" <<<"$loss" || fail "the loss moved the position"
echo "PASS"
