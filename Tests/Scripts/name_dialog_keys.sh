#!/bin/bash
# The name dialog answered from the keyboard in whole headless runs: Enter makes the profile as
# "OK" does (Space in between types a space, it does not answer), and Escape leaves the dialog with
# no new profile. The saved profiles are read back with calvora-data.
. "$(dirname "$0")/common.sh"
game=$1
data=$2
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# From the menu to the profiles screen and its name dialog.
to_name_dialog() {
  printf '%s\n' 'click 640 75       # the profiles screen' 'wait 1' 'expect form Profiles' \
    'click 420 745      # New' 'wait 0.5' 'expect dialog Input'
}
# The profiles screen's OK, back to the menu.
back_to_menu() { printf '%s\n' 'click 860 745      # OK' 'wait 1' 'expect form Menu'; }
# Runs the game on the script and reads the saved profiles back.
run() {
  "$game" --headless --script "$work/$1.txt" 2> "$work/$1.err" ||
    fail "the $1 run exited with $?: $(cat "$work/$1.err")"
  ! grep -q '^calvora:' "$work/$1.err" || fail "the $1 run printed: $(cat "$work/$1.err")"
  [ ! -e "$save/Error.log" ] || fail "Error.log after the $1 run: $(cat "$save/Error.log")"
  "$data" players "$save/Saves/Players.sav" > "$work/$1.players" ||
    fail "calvora-data players exited with $?: $(cat "$work/$1.players")"
}

# Escape: the dialog closes, the profiles screen stays, and no profile is made.
{
  script_opening 3
  to_name_dialog
  printf '%s\n' 'type "Zed"' 'key Escape' 'wait 0.5' 'expect dialog -' 'expect form Profiles'
  back_to_menu
  script_quit
} > "$work/escape.txt"
run escape
expect_line "$work/escape.players" "players 1 current 0"
expect_line "$work/escape.players" "profile 0 name \"$(id -un)\""
! grep -q Zed "$work/escape.players" || fail "Escape made a profile: $(cat "$work/escape.players")"

# Enter: the typed name becomes a new profile, the current one. Space is typed, not an answer.
{
  script_opening 4
  to_name_dialog
  printf '%s\n' 'type "Bo"' 'key Space' 'wait 0.5' 'expect dialog Input' 'type " Ek"' \
    'key Enter' 'wait 0.5' 'expect dialog -' 'expect form Profiles'
  back_to_menu
  script_quit
} > "$work/enter.txt"
run enter
expect_line "$work/enter.players" "players 2 current 1"
expect_line "$work/enter.players" 'profile 1 name "Bo Ek"'
echo "ok"
