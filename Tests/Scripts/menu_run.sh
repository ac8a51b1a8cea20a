#!/bin/bash
# The first screens of whole headless runs, as a player meets them: the splash picture skipped
# with a click once it is uncovered, the menu; the sandbox question answered "Yes" once and never
# asked again, also in the next run; and the game quit from the menu through its question, in
# order, with the profiles and the settings written.
. "$(dirname "$0")/common.sh"
game=$1
data=$2
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Layout points (top-left origin) of the menu's buttons: their boxes' centres.
cat > "$work/skip.txt" <<'SCRIPT'
seed 5
frames 3
expect form Splash
click 640 400    # ignored: the picture is still being uncovered
expect form Splash
wait 1           # uncovered, and the sounds and textures loaded
click 640 400    # skips the picture
wait 0.8
expect form Menu
wait 0.8
SCRIPT

cp "$work/skip.txt" "$work/sandbox.txt"
cat >> "$work/sandbox.txt" <<'SCRIPT'
click 640 595    # Sandbox
wait 0.4
expect dialog Query
key Enter        # Yes
quit
SCRIPT
"$game" --headless --script "$work/sandbox.txt" 2> "$work/err" ||
  fail "the sandbox run exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the sandbox run printed: $(cat "$work/err")"
"$data" players "$save/Saves/Players.sav" > "$work/players" ||
  fail "calvora-data players exited with $?: $(cat "$work/players")"
expect_line "$work/players" "profile 0 flags sandbox-confirmed 1 sandbox-help-shown 0"

# The next run: the sandbox opens without the question.
cp "$work/skip.txt" "$work/again.txt"
cat >> "$work/again.txt" <<'SCRIPT'
click 640 595    # Sandbox
frames 2
expect dialog -
quit
SCRIPT
"$game" --headless --script "$work/again.txt" 2> "$work/err" ||
  fail "the second sandbox run exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the second sandbox run printed: $(cat "$work/err")"

# Quitting: Escape asks, "Yes" ends the run before the script's last lines (which would fail it).
rm -rf "$save"
cp "$work/skip.txt" "$work/quit.txt"
cat >> "$work/quit.txt" <<'SCRIPT'
key Escape
wait 0.4
expect dialog Query
key Enter        # Yes
wait 1
expect form -    # never reached: the game has quit
SCRIPT
"$game" --headless --script "$work/quit.txt" --screenshot "$work/last.png" 2> "$work/err" ||
  fail "the quitting run exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the quitting run printed: $(cat "$work/err")"
[ -f "$save/Saves/Players.sav" ] || fail "no Players.sav after quitting from the menu"
[ -f "$save/Game.ini" ] || fail "no Game.ini after quitting from the menu"
[ -f "$work/last.png" ] || fail "no --screenshot after quitting from the menu"
[ ! -e "$save/Error.log" ] || fail "Error.log after quitting from the menu: $(cat "$save/Error.log")"
echo "ok"
