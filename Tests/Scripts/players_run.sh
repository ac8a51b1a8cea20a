#!/bin/bash
# The profiles in a real headless run: an empty saves folder gets Players.sav with one profile
# named after the user; a damaged Players.sav is kept as Players.sav.bad, logged, and replaced.
. "$(dirname "$0")/common.sh"
game=$1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
saves="$save/Saves"

# The first four bytes: the number of profiles; then the first name's length and the name.
profile_count() { od -An -t d4 -N 4 "$1" | tr -d ' '; }
first_name() {
  local length
  length=$(od -An -t d4 -j 4 -N 4 "$1" | tr -d ' ')
  dd if="$1" bs=1 skip=8 count="$length" status=none
}

"$game" --headless --frames 5 || fail "first run exited with $?"
[ -f "$saves/Players.sav" ] || fail "no Players.sav"
[ "$(profile_count "$saves/Players.sav")" = 1 ] || fail "not one profile"
[ "$(first_name "$saves/Players.sav")" = "$(id -un)" ] || fail "not named after the user"
[ ! -e "$save/Error.log" ] || fail "Error.log after a clean first run"

printf '\002\000\000\000\005\000\000\000broken' > "$saves/Players.sav"
"$game" --headless --frames 5 || fail "run with a damaged file exited with $?"
cmp -s "$saves/Players.sav.bad" <(printf '\002\000\000\000\005\000\000\000broken') ||
  fail "the damaged file was not kept as Players.sav.bad"
[ "$(profile_count "$saves/Players.sav")" = 1 ] || fail "no fallback profile"
grep -q "^Failed to load profiles (.*); kept as Players.sav.bad" "$save/Error.log" ||
  fail "no log line: $(cat "$save/Error.log" 2>/dev/null)"
[ ! -e "$saves/Players.sav.tmp" ] || fail "a temporary file was left"
echo "ok"
