#!/bin/bash
# A campaign scenario played with the mouse from its first second to its win: `--play 1` opens
# the mission screen under its start message; the script confirms it, skips the tutorial, orders
# wood and stone and builds the three huts the goal asks for, one after the other, by clicking
# panes and the build icon. The end message then opens, and the profile written at quit (before
# that message is confirmed) holds the campaign mission in its won state.
. "$(dirname "$0")/common.sh"
game=$1 data=$2 sim=$3
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Layout points (top-left origin): a pane's diamond centre is (640, 400) + its grid centre; an
# action icon's centre is its slot's corner + (30, 30).
cat > "$work/win.txt" <<'SCRIPT'
seed 1
frames 2
expect form Mission
expect dialog Start
wait 0.5       # the message fades in
click 880 499   # the start message's OK
wait 1
expect dialog -
click 500 500   # the tutorial's "skip" link below its first bubble
wait 1
click 380 750   # order wood
click 680 750   # order stone
click 640 526   # pane (1, 3): a building plot
click 970 600   # slot 1: build a hut
wait 20         # the hut's workers come back
click 766 463   # pane (2, 3)
click 970 600
wait 20
click 514 463   # pane (1, 2)
click 970 600
wait 20
expect form Mission
expect dialog End
SCRIPT
"$game" --headless --play 1 --fixed-step 0.1 --script "$work/win.txt" 2> "$work/err" ||
  fail "the run exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the run printed: $(cat "$work/err")"

# The saved campaign mission, read back by the simulation: every goal reached.
"$data" players "$save/Saves/Players.sav" > "$work/players" || fail "calvora-data players failed"
expect_line "$work/players" "profile 0 progress $(printf '000 %.0s' {1..23})000"
record=$(sed -n 's/^profile 0 campaign //p' "$work/players")
[ -n "$record" ] && [ "$record" != none ] || fail "no campaign mission saved: $(cat "$work/players")"
printf '%b' "$(sed 's/../\\x&/g' <<< "$record")" > "$work/mission.bin"
printf 'load %s\nstatus\n' "$work/mission.bin" > "$work/status.txt"
[ "$("$sim" "$work/status.txt")" = won ] || fail "the saved mission is not won"
