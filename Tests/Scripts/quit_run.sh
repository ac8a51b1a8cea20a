#!/bin/bash
# Quitting from the menu in a whole headless run from the game's first screen: "Quit", its
# question answered "Yes" with a click; the game ends in order before the script's last lines,
# exits with status 0 and writes the profiles and the settings.
. "$(dirname "$0")/common.sh"
game=$1
data=$2
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cat > "$work/quit.txt" <<'SCRIPT'
seed 4
frames 3
expect form Splash
wait 1
click 640 400      # the splash picture skipped
wait 2
expect form Menu
click 640 745      # Quit
wait 0.5
expect form Menu
expect dialog Query
click 530 495      # Yes
wait 1
expect form -      # never reached: the game has quit
SCRIPT
status=0
"$game" --headless --fixed-step 0.1 --script "$work/quit.txt" 2> "$work/err" || status=$?
[ "$status" = 0 ] || fail "the run exited with $status: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the run printed: $(cat "$work/err")"
[ ! -e "$save/Error.log" ] || fail "Error.log after the run: $(cat "$save/Error.log")"
[ -f "$save/Game.ini" ] || fail "no Game.ini after quitting from the menu"
"$data" players "$save/Saves/Players.sav" > "$work/players" ||
  fail "calvora-data players exited with $?: $(cat "$work/players")"
expect_line "$work/players" "players 1 current 0"
echo "ok"
