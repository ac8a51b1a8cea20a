#!/bin/bash
# Play scripts in whole runs of the game: a script drives a headless run to its end and the game
# quits in order; a recorded run replays to the same last frame, profiles and settings; a failed
# check quits in order with status 1; every malformed script is refused with status 2 and its line
# before anything starts or is written.
. "$(dirname "$0")/common.sh"
game=$1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# A script that switches to a window with F11: the switch is what Game.ini remembers.
cat > "$work/switch.txt" <<'SCRIPT'
seed 7
move 640 400     # the layout's centre
frames 3
key F11
click 100 700    # ignored: the first splash picture is still being uncovered
type "Ann\x08a"
expect form Splash
expect dialog -
wait 0.25
screenshot "$SHOT"
SCRIPT
sed -i "s|\$SHOT|$work/middle.png|" "$work/switch.txt"
CALVORA_TRACE_SCREENS="$work/trace" "$game" --headless --script "$work/switch.txt" \
  --screenshot "$work/last.png" 2> "$work/err" || fail "the script run exited with $?: $(cat "$work/err")"
# (The sanitizer build may add its own report to standard error: only the game's lines count.)
! grep -q '^calvora:' "$work/err" || fail "the script run printed: $(cat "$work/err")"
expect_line "$save/Game.ini" "FullScreen=0"
[ -f "$save/Saves/Players.sav" ] || fail "no Players.sav after the script run"
[ ! -e "$save/Error.log" ] || fail "Error.log after a clean script run"
# The trace of the run: its first frame (before the splash form opens), every change, a line
# every 10th frame, and the 24 frames at quit.
[ "$(cat "$work/trace")" = "$(printf '1 - -\n3 Splash -\n10 Splash -\n20 Splash -\n24 Splash - quit')" ] ||
  fail "the trace: $(cat "$work/trace")"
for picture in middle last; do
  [ "$(head -c 4 "$work/$picture.png" | od -An -c | tr -d ' ')" = "211PNG" ] ||
    fail "$picture.png is no PNG picture"
done

# A scripted run recorded, and the recording replayed in another fresh home: the same last frame,
# the same Players.sav and Game.ini, byte for byte.
saved_in() { echo "$work/$1/.local/share/Hollow Fern/Calvora"; }
mkdir -p "$work/first" "$work/second"
HOME="$work/first" "$game" --headless --script "$work/switch.txt" --record "$work/recorded.txt" \
  --screenshot "$work/recorded.png" || fail "the recorded run exited with $?"
[ "$(head -n 1 "$work/recorded.txt")" = "seed 7" ] || fail "the recording does not start with its seed"
grep -qx "hold F11" "$work/recorded.txt" || fail "F11 is not in the recording: $(cat "$work/recorded.txt")"
HOME="$work/second" "$game" --headless --script "$work/recorded.txt" --screenshot "$work/replayed.png" ||
  fail "the replay exited with $?"
cmp "$work/recorded.png" "$work/replayed.png" || fail "the replay's last frame differs"
for file in Saves/Players.sav Game.ini; do
  cmp "$(saved_in first)/$file" "$(saved_in second)/$file" || fail "the replay's $file differs"
done

# A recording names the seed in use, also when none was asked for, and replays the same way.
rm -rf "$work/first" "$work/second" && mkdir -p "$work/first" "$work/second"
HOME="$work/first" "$game" --headless --frames 20 --record "$work/plain.txt" \
  --screenshot "$work/plain.png" || fail "a plain recorded run exited with $?"
grep -qE '^seed [0-9]+$' <(head -n 1 "$work/plain.txt") || fail "no seed line: $(cat "$work/plain.txt")"
HOME="$work/second" "$game" --headless --script "$work/plain.txt" --screenshot "$work/plain2.png" ||
  fail "the plain replay exited with $?"
cmp "$work/plain.png" "$work/plain2.png" || fail "the plain replay's last frame differs"
"$game" --headless --frames 2 --seed 4000000000 --record "$work/seeded.txt" ||
  fail "a seeded recorded run exited with $?"
[ "$(head -n 1 "$work/seeded.txt")" = "seed 4000000000" ] || fail "--seed is not the recorded seed"

# A recording that cannot be written is an error of the run.
set +e
"$game" --headless --frames 2 --record "$work/no folder/recorded.txt" 2> "$work/err"
status=$?
set -e
[ $status -eq 1 ] || fail "an unwritable recording exited with $status, not 1"
grep -q '^calvora: Failed to save the play script ' "$work/err" || fail "printed: $(cat "$work/err")"

# A failed check: the message, an orderly end, status 1.
rm -rf "$save"
printf 'frames 2\nexpect form Menu\nframes 100\n' > "$work/menu.txt"
set +e
"$game" --headless --script "$work/menu.txt" --screenshot "$work/failed.png" 2> "$work/err"
status=$?
set -e
[ $status -eq 1 ] || fail "a failed expect exited with $status, not 1"
[ "$(grep '^calvora:' "$work/err")" = "calvora: script line 2: expected form Menu, found -" ] ||
  fail "a failed expect printed: $(cat "$work/err")"
[ -f "$save/Game.ini" ] || fail "no Game.ini after a failed expect"
[ -f "$save/Saves/Players.sav" ] || fail "no Players.sav after a failed expect"
[ -f "$work/failed.png" ] || fail "no --screenshot after a failed expect"

# Every malformed script: status 2 and its line, and nothing written.
rm -rf "$save"
check_refused() {  # LINE SCRIPT-TEXT
  printf '%b' "$2" > "$work/bad.txt"
  set +e
  "$game" --headless --script "$work/bad.txt" --screenshot "$work/bad.png" > "$work/out" 2> "$work/err"
  local status=$?
  set -e
  [ $status -eq 2 ] || fail "'$2' exited with $status, not 2"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "'$2' did not print one line: $(cat "$work/err")"
  grep -q "^calvora: script line $1: " "$work/err" || fail "'$2' printed: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "'$2' printed on standard output"
  [ ! -e "$save" ] || fail "'$2' touched the save folder"
  [ ! -e "$work/bad.png" ] || fail "'$2' wrote a screenshot"
}
check_refused 1 'jump 3'
check_refused 3 'frames 1\n\nmove 10'
check_refused 2 '# comment\nframes -1'
check_refused 1 'frames 2147483648'
check_refused 1 'seed 4294967296'
check_refused 1 'wait x'
check_refused 1 'click 100001 0'
check_refused 2 'frames 1\nseed 5'
check_refused 1 'hold Tab'
check_refused 1 'type "\\q"'
check_refused 1 'type "\\x4"'
check_refused 1 'type "open'
check_refused 1 'type bare'
check_refused 1 'expect window Menu'
check_refused 4 'frames 1\nquit\n\nbogus'

set +e
"$game" --headless --script "$work/no such file.txt" 2> "$work/err"
status=$?
set -e
[ $status -eq 2 ] || fail "a missing script exited with $status, not 2"
[ ! -e "$save" ] || fail "a missing script touched the save folder"
echo "ok"
