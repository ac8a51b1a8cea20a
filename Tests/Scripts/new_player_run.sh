#!/bin/bash
# A new player in a whole headless run from the game's first screen: a profile made and named on
# the profiles screen, the campaign opened and scenario 1 started, its tutorial played to the win,
# the end message and the star's congratulation confirmed on the campaign screen. The saved
# profiles then hold the new profile as the current one, named as typed without the blanks, with
# scenario 1 completed (so scenario 2 open) and no campaign mission left.
# Arguments: the game, calvora-data, the front end's play script, the tutorial's play script.
. "$(dirname "$0")/common.sh"
game=$1
data=$2
front=$3
tutorial=$4
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The front end's lines, then the tutorial's from its start message on (its own first lines open
# the mission screen with --play, which this run reaches through the menus).
cp "$front" "$work/run.txt"
sed -n '/^expect dialog Start/,$p' "$tutorial" >> "$work/run.txt"
grep -q '^expect dialog Start' "$work/run.txt" || fail "no start message in $tutorial"

"$game" --headless --fixed-step 0.1 --script "$work/run.txt" 2> "$work/err" ||
  fail "the run exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the run printed: $(cat "$work/err")"
[ ! -e "$save/Error.log" ] || fail "Error.log after the run: $(cat "$save/Error.log")"

"$data" players "$save/Saves/Players.sav" > "$work/players" ||
  fail "calvora-data players exited with $?: $(cat "$work/players")"
expect_line "$work/players" "players 2 current 1"
expect_line "$work/players" "profile 0 name \"$(id -un)\""
expect_line "$work/players" 'profile 1 name "Anna Maria"'
# Scenario 1 completed within its star time; the rest (scenario 2 opens after 1) not yet played.
expect_line "$work/players" "profile 1 progress 110$(printf ' 000%.0s' $(seq 23))"
expect_line "$work/players" "profile 1 campaign none"
expect_line "$work/players" "profile 0 progress 000$(printf ' 000%.0s' $(seq 23))"
echo "ok"
