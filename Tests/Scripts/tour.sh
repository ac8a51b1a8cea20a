#!/bin/bash
# The tour: plays Tests/Fixtures/Scripts/Tour.txt headless with the generated data set and a
# scratch home (no player's own profiles are touched), and leaves one screenshot of every form and
# every dialog in OUTDIR, named after it. Fails unless all of them are there as PNG pictures.
# Arguments: the game, OUTDIR.
. "$(dirname "$0")/common.sh"
game=$(realpath "$1")
out=$2
tour=$(realpath "$(dirname "$0")/../Fixtures/Scripts/Tour.txt")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

screens="Splash Menu Profiles Campaign Preview Sandbox Mission
  Query Message Input Goal Options About Licenses Help Start End Congratulations"

mkdir -p "$out"
for name in $screens; do rm -f "$out/$name.png"; done
(cd "$out" && "$game" --headless --fixed-step 0.05 --script "$tour") 2> "$work/err" ||
  fail "the tour exited with $?: $(cat "$work/err")"
! grep -q '^calvora:' "$work/err" || fail "the tour printed: $(cat "$work/err")"
[ ! -e "$save/Error.log" ] || fail "Error.log after the tour: $(cat "$save/Error.log")"

png=$(printf '\211PNG\r\n\032\n')
for name in $screens; do
  [ -s "$out/$name.png" ] || fail "no picture of $name"
  [ "$(head -c 8 "$out/$name.png")" = "$png" ] || fail "$name.png is not a PNG picture"
done
echo "ok"
