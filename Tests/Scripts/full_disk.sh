#!/bin/bash
# Saving on a full disk and into folders that cannot be written, in whole headless runs: a new
# profile made, an option changed, the first scenario started and left, the game quit. The disk is
# full through a file-size limit (no room, 2 KiB) or, where a file system can be mounted, really
# full; the saves folder or both folders cannot be written; a file stands in the save folder's
# place. Every save that fails is reported (in Error.log when that can be written, else on
# standard error), the files from before stay whole and byte for byte the same, and the game plays
# on to the end of its script. Once there is room again the next run writes the new profiles and
# settings.
# Arguments: the game, calvora-data.
. "$(dirname "$0")/common.sh"
game=$1
data=$2
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# In the sanitizer build a clean exit prints nothing either, not even the list of leak
# suppressions used: anything printed is a fault.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
saves="$save/Saves"

{
  script_opening 2
  cat <<'SCRIPT'
click 640 75       # ToProfiles
wait 1
expect form Profiles
click 420 745      # New
wait 0.5
expect dialog Input
type "Bea"
click 640 495      # OK: a new profile, selected
wait 0.5
expect dialog -
click 860 745      # OK: back to the menu
wait 1
expect form Menu
click 640 670      # Options
wait 0.5
expect dialog Options
click 360 495      # the effects volume one step lower
wait 0.3
click 360 495      # and another
wait 0.3
click 640 655      # Close
wait 0.5
expect dialog -
SCRIPT
  script_first_scenario
  script_leave_mission
  script_quit
} > "$work/play.txt"

# The files as an earlier run left them: one profile, the default settings and an old log.
"$game" --headless --frames 5 || fail "the first run exited with $?"
printf 'an old line\r\n' > "$save/Error.log"
mkdir "$work/before"
cp -p "$save/Game.ini" "$save/Error.log" "$saves/Players.sav" "$work/before/"
restore() {
  cp -p "$work/before/Game.ini" "$work/before/Error.log" "$save/"
  cp -p "$work/before/Players.sav" "$saves/"
}

# Standard error holds nothing but the game's own reports: no crash, no sanitizer report.
only_reports() {
  ! grep -v '^calvora: ' "$work/err" > /dev/null ||
    fail "$label: the run printed: $(cat "$work/err")"
}
# Plays the script with what the caller set up (a file-size limit, a wrapper command).
play() {
  # Standard error goes through a pipe: a file would be held to the run's size limit too.
  "$@" "$game" --headless --fixed-step 0.1 --script "$work/play.txt" 2>&1 > /dev/null |
    cat > "$work/err"
  status=${PIPESTATUS[0]}
  [ "$status" = 0 ] || fail "$label: the run exited with $status: $(cat "$work/err")"
  only_reports
  for temporary in "$saves/Players.sav.tmp" "$save/Game.ini.tmp" "$save/Error.log.tmp"; do
    [ ! -e "$temporary" ] || [ -d "$temporary" ] || fail "$label: $temporary was left behind"
  done
}
unchanged() {
  cmp -s "$work/before/$(basename "$1")" "$1" || fail "$label: $1 changed"
}
printed() {
  grep -qF -- "$1" "$work/err" || fail "$label: '$1' not on standard error: $(cat "$work/err")"
}
logged() {
  tr -d '\r' < "$save/Error.log" | grep -qF -- "$1" ||
    fail "$label: '$1' not in Error.log: $(cat "$save/Error.log")"
}
# The profiles calvora-data reads from the saved file.
profiles() {
  "$data" players "$saves/Players.sav" > "$work/players" ||
    fail "$label: calvora-data players exited with $?: $(cat "$work/players")"
}

# A full disk: no file can grow at all. Nothing is written, not even the log, so every failure
# goes to standard error; the old files stay as they were.
label="no room at all"
play bash -c 'ulimit -f 0 && exec "$@"' limit
full="File too large"
printed "calvora: Failed to save profiles (cannot write $saves/Players.sav.tmp: $full)"
printed "calvora: Failed to save settings (cannot write $save/Game.ini.tmp: $full)"
printed "calvora: $save/Error.log was not saved (cannot write $save/Error.log.tmp: $full)"
unchanged "$saves/Players.sav"
unchanged "$save/Game.ini"
unchanged "$save/Error.log"

# A disk that is really full, where the system lets the test mount a small file system of its own
# (root in a private mount namespace): the save folder on it, the rest of it filled. Writes fail
# with "No space left on device" instead of the size limit's error.
restore
label="a full file system"
disk="$work/disk"
mkdir -p "$disk"
if unshare -m sh -c "mount -t tmpfs -o size=1m tmpfs '$disk'" 2> /dev/null; then
  # Inside the namespace: the save folder copied onto the new file system, the file system filled,
  # the game played, and what the run left copied back out before the file system goes.
  unshare -m bash -c '
    disk=$1 save=$2 after=$3
    shift 3
    mount -t tmpfs -o size=1m tmpfs "$disk" || exit 9
    mkdir -p "$disk/data/Hollow Fern"
    cp -a "$save" "$disk/data/Hollow Fern/Calvora"
    head -c 2000000 /dev/zero > "$disk/filler" 2> /dev/null
    XDG_DATA_HOME="$disk/data" "$@" 2>&1 > /dev/null | cat > "$after.err"
    echo "${PIPESTATUS[0]}" > "$after.status"
    cp -a "$disk/data/Hollow Fern/Calvora" "$after"
  ' full "$disk" "$save" "$work/after" \
    "$game" --headless --fixed-step 0.1 --script "$work/play.txt"
  [ "$(cat "$work/after.status")" = 0 ] ||
    fail "$label: the run exited with $(cat "$work/after.status"): $(cat "$work/after.err")"
  mv "$work/after.err" "$work/err"
  only_reports
  on_disk="$disk/data/Hollow Fern/Calvora"
  nospace="No space left on device"
  printed "calvora: Failed to save profiles (cannot write $on_disk/Saves/Players.sav.tmp: $nospace)"
  printed "calvora: Failed to save settings (cannot write $on_disk/Game.ini.tmp: $nospace)"
  printed "calvora: $on_disk/Error.log was not saved (cannot write $on_disk/Error.log.tmp: \
$nospace)"
  unchanged "$work/after/Saves/Players.sav"
  unchanged "$work/after/Game.ini"
  unchanged "$work/after/Error.log"
  [ "$(ls -A "$work/after/Saves")" = Players.sav ] ||
    fail "$label: Saves holds $(ls -A "$work/after/Saves")"
  [ "$(ls -A "$work/after" | tr '\n' ' ')" = "Error.log Game.ini Saves " ] ||
    fail "$label: the save folder holds $(ls -A "$work/after")"
else
  echo "a full file system: skipped, no file system of its own can be mounted here"
fi

# A nearly full disk: files of up to 2 KiB fit. The saves before the mission fit; the profiles
# with the mission in them do not, and the file keeps the last save that fitted, whole.
restore
label="2 KiB of room"
play bash -c 'ulimit -f 2 && exec "$@"' limit
logged "Failed to save profiles (cannot write $saves/Players.sav.tmp: $full)"
profiles
expect_line "$work/players" "players 2 current 1"
expect_line "$work/players" 'profile 1 name "Bea"'
expect_line "$work/players" "profile 1 campaign none"
expect_line "$save/Game.ini" "SfxVolume=8"

# Folders that cannot be written. Permissions do not stop root, so root runs the game without
# the capability that overrides them; where that cannot be dropped, folders stand where the
# temporary files would go, which stops root as well.
blocked_by=permissions
run_as_user=()
if [ "$(id -u)" = 0 ]; then
  if setpriv --bounding-set=-dac_override true 2> /dev/null; then
    run_as_user=(setpriv --bounding-set=-dac_override)
  else
    blocked_by=folders
  fi
fi
lock() {
  if [ "$blocked_by" = permissions ]; then
    chmod a-w "$1"
    on_exit "chmod u+w '$1'"
  else
    mkdir "$1/$2.tmp"
  fi
}
unlock() {
  if [ "$blocked_by" = permissions ]; then chmod u+w "$1"; else rmdir "$1/$2.tmp"; fi
}
echo "unwritable folders: blocked by $blocked_by"

# The saves folder alone: the profiles are not saved, the log and the settings are.
restore
label="a saves folder that cannot be written"
lock "$saves" Players.sav
play "${run_as_user[@]}"
unlock "$saves" Players.sav
unchanged "$saves/Players.sav"
logged "Failed to save profiles (cannot create $saves/Players.sav.tmp: "
expect_line "$save/Game.ini" "SfxVolume=8"

# The save folder as well: nothing is written, every failure is on standard error.
restore
label="no folder can be written"
lock "$save" Game.ini
[ "$blocked_by" = permissions ] || mkdir "$save/Error.log.tmp"
lock "$saves" Players.sav
play "${run_as_user[@]}"
unlock "$saves" Players.sav
unlock "$save" Game.ini
[ "$blocked_by" = permissions ] || rmdir "$save/Error.log.tmp"
printed "calvora: Failed to save profiles (cannot create $saves/Players.sav.tmp: "
printed "calvora: Failed to save settings (cannot create $save/Game.ini.tmp: "
printed "calvora: $save/Error.log was not saved (cannot create $save/Error.log.tmp: "
unchanged "$saves/Players.sav"
unchanged "$save/Game.ini"
unchanged "$save/Error.log"

# A file where the save folder should be: nothing can be saved, the file stays as it was.
restore
label="a file in the save folder's place"
mv "$save" "$work/save.aside"
printf 'not a folder\n' > "$save"
play
printed "calvora: Failed to save profiles (cannot create $saves/Players.sav.tmp: Not a directory)"
printed "calvora: Failed to save settings (cannot create $save/Game.ini.tmp: Not a directory)"
[ "$(cat "$save")" = "not a folder" ] || fail "$label: the file changed"
rm "$save"
mv "$work/save.aside" "$save"

# Room again: the same run saves the new profile with its mission and the new settings, and a run
# without errors removes the old log.
label="room again"
play
profiles
expect_line "$work/players" "players 2 current 1"
expect_line "$work/players" 'profile 1 name "Bea"'
! grep -qx "profile 1 campaign none" "$work/players" || fail "$label: the mission was not saved"
expect_line "$save/Game.ini" "SfxVolume=8"
[ ! -e "$save/Error.log" ] || fail "$label: Error.log left: $(cat "$save/Error.log")"
echo "ok"
