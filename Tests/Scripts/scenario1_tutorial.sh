#!/bin/bash
# The first campaign scenario played to its end in a headless run, as a player plays it: the start
# message, the whole tutorial by clicks on panes, action icons and the messages' continue links,
# the three huts that win it, the end message confirmed and, on the campaign screen, the star's
# congratulation. The saved profile then holds the scenario as completed with its star, and no
# campaign mission any more.
# Arguments: the game, calvora-data, the play script.
. "$(dirname "$0")/common.sh"
game=$1
data=$2
script=$3
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

"$game" --headless --fixed-step 0.1 --play 1 --script "$script" 2> "$work/err" ||
  fail "the run exited with $?: $(cat "$work/err")"
# (The sanitizer build may add its own report to standard error: only the game's lines count.)
! grep -q '^calvora:' "$work/err" || fail "the run printed: $(cat "$work/err")"
[ ! -e "$save/Error.log" ] || fail "Error.log after the run: $(cat "$save/Error.log")"

"$data" players "$save/Saves/Players.sav" > "$work/players" ||
  fail "calvora-data players exited with $?: $(cat "$work/players")"
# Scenario 1 completed within its star time, without its trophy; nothing else.
expect_line "$work/players" "profile 0 progress 110$(printf ' 000%.0s' $(seq 23))"
expect_line "$work/players" "profile 0 campaign none"
echo "ok"
