#!/bin/bash
# The licences shop and the options in a whole headless run: the seventh scenario opened at once,
# the shop opened with the action bar's icon, a blueprint bought with a click, the shop closed;
# then the options opened from the action bar and every one of them changed. The saved campaign
# mission, read back with calvora-data and calvora-sim, owns the blueprint it did not own at the
# start, and the profile and Game.ini hold the new options.
. "$(dirname "$0")/common.sh"
game=$1
data=$(realpath "$2")
sim=$(realpath "$3")
english="$(dirname "$0")/../../Data/Languages/English/Language.txt"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The seventh scenario has no tutorial, so no stage steers the clicks, and sells the theatre's
# plans (licence 8) from the start.
scenario=7
licence=8

cat > "$work/shop.txt" <<'SCRIPT'
seed 11
wait 0.4
# The start message over a new campaign mission: confirm it with its OK link. Without it the click
# only picks a plot of the town.
click 880 499
wait 0.4
expect form Mission
expect dialog -
click 375 635    # the action bar's shop icon (slot 19)
wait 0.4
expect dialog Licenses
click 600 316    # licence 8, the fourth icon of the middle row
click 640 602    # Close
wait 0.4
expect dialog -
expect form Mission
click 245 570    # the action bar's options icon (slot 23)
wait 0.4
expect dialog Options
click 430 220    # Easy
click 850 220    # Hard
click 480 295    # No Deadlines
click 480 400    # Full Screen (already chosen)
click 800 400    # Window
click 360 495    # sound effects: 10 -> 9
click 360 495    # 9 -> 8
click 360 495    # 8 -> 7
click 920 580    # music: 8 -> 9
click 640 655    # Close
wait 0.4
expect dialog -
expect form Mission
SCRIPT
"$game" --headless --play "$scenario" --script "$work/shop.txt" 2> "$work/err" ||
  fail "the shop run exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the shop run printed: $(cat "$work/err")"
[ ! -e "$save/Error.log" ] || fail "Error.log after the shop run: $(cat "$save/Error.log")"

# The options as the profile holds them, and those the settings file keeps too.
"$data" players "$save/Saves/Players.sav" > "$work/players" || fail "calvora-data exited with $?"
expect_line "$work/players" "profile 0 options difficulty -1 deadline 0 fullscreen 0 sfx 7 music 9"
for setting in FullScreen=0 SfxVolume=7 MusicVolume=9; do
  expect_line "$save/Game.ini" "$setting"
done

# The campaign mission's state record, as the game saved it, back into a file of its own.
"$data" players "$save/Saves/Players.sav" > "$work/players" || fail "calvora-data exited with $?"
record=$(sed -n 's/^profile 0 campaign \([0-9a-f]*\)$/\1/p' "$work/players")
[ -n "$record" ] || fail "no campaign mission saved: $(cat "$work/players")"
printf '%b' "$(sed 's/../\\x&/g' <<< "$record")" > "$work/campaign.rec"
cp "$english" "$work/english.lang"

# The saved mission owns the licence and will not sell it again; a fresh one of the same scenario
# still sells it.
cat > "$work/check.sim" <<SIM
load campaign.rec
language english.lang
hoverlicense $licence
texts
buy $licence
setup $scenario
buy $licence
SIM
(cd "$work" && "$sim" check.sim) > "$work/check.out" || fail "calvora-sim exited with $?"
grep -qxF 'license Theatre Plans\x0dYou own this' "$work/check.out" ||
  fail "the saved mission does not own the licence: $(grep '^license' "$work/check.out")"
[ "$(grep -xE 'ok|refused' "$work/check.out" | tr '\n' ' ')" = "refused ok " ] ||
  fail "buying again: $(grep -xE 'ok|refused' "$work/check.out" | tr '\n' ' ')"
echo "ok"
