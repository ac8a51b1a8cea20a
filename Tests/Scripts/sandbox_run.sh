#!/bin/bash
# A sandbox mission in a whole headless run from the game's first screen: the menu's sandbox
# question answered once, the set-up's help closed, two goals added through the goal dialog (one
# with a typed target), a deadline typed as h:mm, the mission started, left to the menu through
# the action bar's exit question, and continued from the preview. The saved profile then holds
# the sandbox mission with both goals and the deadline, and both once-per-profile flags.
# Arguments: the game, calvora-data, calvora-sim.
. "$(dirname "$0")/common.sh"
game=$1
data=$(realpath "$2")
sim=$(realpath "$3")
english="$(dirname "$0")/../../Data/Languages/English/Language.txt"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Points are the centres of the controls in the 1280 x 800 layout; goal links are 25 high from
# 160 in two columns (kinds 1..18 from x 170, the rest from x 660).
cat > "$work/sandbox.txt" <<'SCRIPT'
seed 3
frames 3
expect form Splash
wait 1
click 640 400      # the splash picture skipped
wait 2
expect form Menu
click 640 595      # Sandbox
wait 0.5
expect dialog Query
click 530 495      # Yes: asked once per profile
wait 2
expect form Sandbox
expect dialog Help # shown once per profile
click 640 655      # Close
wait 0.5
expect dialog -
click 930 140      # AddGoal
wait 0.5
expect dialog Goal
click 395 197      # kind 2, wood in store: asks for its target
wait 0.5
expect dialog Input
type "500"
click 640 495      # OK
wait 0.5
expect dialog -
click 930 140      # AddGoal
wait 0.5
expect dialog Goal
click 885 297      # kind 24, the first service building: no target to ask
wait 0.5
expect dialog -
click 130 140      # SetDeadline
wait 0.5
expect dialog Input
type "1:30"
click 640 495      # OK
wait 0.5
expect dialog -
click 420 750      # Start
wait 2
expect form Mission
expect dialog -
click 310 600      # the action bar's exit icon (slot 26)
wait 0.5
expect dialog Query
click 530 495      # Yes: back to the menu, the mission kept
wait 2
expect form Menu
expect dialog -
click 640 595      # Sandbox: no question now, the stored mission's preview
wait 2
expect form Preview
expect dialog -
click 320 750      # Continue
wait 2
expect form Mission
expect dialog -
SCRIPT
"$game" --headless --fixed-step 0.1 --script "$work/sandbox.txt" 2> "$work/err" ||
  fail "the run exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the run printed: $(cat "$work/err")"
[ ! -e "$save/Error.log" ] || fail "Error.log after the run: $(cat "$save/Error.log")"

"$data" players "$save/Saves/Players.sav" > "$work/players" ||
  fail "calvora-data players exited with $?: $(cat "$work/players")"
expect_line "$work/players" "profile 0 flags sandbox-confirmed 1 sandbox-help-shown 1"
expect_line "$work/players" "profile 0 campaign none"
record=$(sed -n 's/^profile 0 sandbox \([0-9a-f]*\)$/\1/p' "$work/players")
[ -n "$record" ] || fail "no sandbox mission saved: $(cat "$work/players")"

# The saved mission's goal and time lines, as the mission screen shows them.
printf '%b' "$(sed 's/../\\x&/g' <<< "$record")" > "$work/sandbox.rec"
cp "$english" "$work/english.lang"
printf 'load sandbox.rec\nlanguage english.lang\ntexts\n' > "$work/texts.sim"
(cd "$work" && "$sim" texts.sim) > "$work/texts" || fail "calvora-sim exited with $?"
grep -q '^goals .* 500 wood in store.* Shrine$' "$work/texts" ||
  fail "not the two goals: $(cat "$work/texts")"
grep -q '^time .*Deadline: 1:30:00$' "$work/texts" || fail "not the deadline: $(cat "$work/texts")"
echo "ok"
