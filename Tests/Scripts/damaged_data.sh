#!/bin/bash
# Damaged data in a whole headless run: a copy of the game beside a copy of the generated data set
# in which pictures (DDS, PNG, JPEG), segment files, sounds (WAV, Ogg) and particle paths are
# missing, cut short or garbage, among them files the first screens and a mission need. The game
# still goes from the splash through the menu and the campaign into the first scenario, leaves it,
# continues it and quits, exiting 0; Error.log holds exactly one line per damaged file, worded as
# the loaders word them. Then damaged profiles and settings: the profiles kept as
# Players.sav.bad, the settings' garbage kept and their bad values read as defaults. Then the
# language file: garbage texts still play (every text empty, the separator and currency
# repaired), and a missing one ends the start-up in order with "No language found".
# Arguments: the game, the folder holding the generated data set.
. "$(dirname "$0")/common.sh"
game=$1
data=$(realpath "$2")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# In the sanitizer build a clean exit prints nothing either, not even the list of leak
# suppressions used: anything printed is a fault.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

# The program folder is the folder of the running program: a copy of the game with the data
# folders beside it, each file a link to the generated one until it is damaged.
program="$work/program"
mkdir -p "$program"
cp "$game" "$program/calvora"
for folder in Branding Languages Textures Paths Samples; do
  (cd "$data" && find "$folder" -type d) | while read -r dir; do mkdir -p "$program/$dir"; done
  (cd "$data" && find "$folder" -type f) | while read -r file; do
    ln -s "$data/$file" "$program/$file"
  done
done

# The same bytes on every run: SEED picks them, none of them zero.
garbage() {
  rm -f "$program/$1"
  LC_ALL=C awk -v n="$2" -v s="$3" \
    'BEGIN { for (i = 0; i < n; i++) { s = (s * 75 + 74) % 65537; printf "%c", 1 + s % 255 } }' \
    > "$program/$1"
}
# The first BYTES bytes of the generated file.
cut_short() {
  rm -f "$program/$1"
  head -c "$2" "$data/$1" > "$program/$1"
}
missing() { rm -f "$program/$1"; }
# A text file with every digit turned into a letter.
garble_numbers() {
  rm -f "$program/$1"
  sed 's/[0-9]/x/g' "$data/$1" > "$program/$1"
}
# A segment file cut off in the middle of its first segment's rectangle.
cut_segments() {
  rm -f "$program/$1"
  sed -n '/^SEGMENT[^S]/{s/,[^,]*,[^,]*$//p;q};p' "$data/$1" > "$program/$1"
}

garbage Textures/FormMenu.dds 5000 1          # the menu's background
cut_short Textures/Buttons.dds 4000           # every button's picture
missing Textures/FormMission.dds              # the mission screen's frame
cut_short Textures/Pane1BuildingPlot.dds 100  # a pane of the first scenario, header cut
cut_short Textures/Map1.dds 0                 # the first scenario's map: an empty file
cut_segments Textures/ActionIcons.tsg         # the mission's action icons
garble_numbers Textures/Progress.tsg         # the progress rings: letters for numbers
cut_short Branding/Splash1.jpg 30000          # the splash picture
cut_short Branding/GameLogo.png 60000        # the menu's logo
cut_short Samples/Click.wav 1000              # every button's sound
garbage Samples/Select.wav 1000 4
missing Samples/Message.wav
garbage Samples/ThemeMenu.ogg 20000 5         # the menu's music
cut_short Samples/Theme1.ogg 200000           # music cut short: plays what there is
cut_short Paths/Logo.pth 1000
garbage Paths/Final.pth 500 6

{
  script_opening 5
  echo 'expect dialog -'
  script_first_scenario
  echo 'wait 3'
  script_leave_mission
  cat <<'SCRIPT'
click 640 520      # Campaign: the stored mission's preview
wait 2
expect form Preview
click 320 750      # Continue
wait 2
expect form Mission
wait 2
click 310 600      # exit again
wait 0.5
expect dialog Query
click 530 495      # Yes
wait 2
expect form Menu
SCRIPT
  script_quit
} > "$work/run.txt"

# Plays the script from a new player's start (KEEP: on the save folder as it stands).
run() {
  [ "${1:-}" = KEEP ] || rm -rf "$save"
  status=0
  timeout 300 "$program/calvora" --headless --fixed-step 0.1 --script "$work/run.txt" \
    2> "$work/err" || status=$?
}

# The run must end by itself and in order: no crash, no sanitizer report, nothing printed.
check_run() {
  [ "$status" = 0 ] || fail "$1 exited with $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$1 printed: $(cat "$work/err")"
}
# Error.log must hold exactly these lines, in this order, each ended by CR LF.
check_log() {
  sed 's/$/\r/' > "$work/expected"
  diff "$work/expected" "$save/Error.log" > "$work/diff" ||
    fail "$1: Error.log differs from the expected lines:
$(cat "$work/diff")"
}

damaged_lines='Failed to create path "Final" (Negative number of points)
Failed to create path "Logo" (Unexpected end of file)
Failed to create texture "Splash1" (Premature end of JPEG file)
Failed to load audio sample "ThemeMenu" (Failed to open ogg file)
Failed to load audio sample "Click" (Unexpected end of file)
Failed to load audio sample "Select" (Invalid file type)
Failed to load audio sample "Message" (Missing file)
Failed to load texture segments "ActionIcons.tsg"
Failed to create texture "FormMenu" (Invalid file format)
Failed to create texture "FormMission" (Missing file)
Failed to create texture "Buttons" (Unexpected end of dds file)
Failed to load texture segments "Progress.tsg"
Failed to create texture "GameLogo" (read beyond end of data)
Failed to create texture "Map1" (Invalid file format)
Failed to create texture "Pane1BuildingPlot" (Invalid file format)'

run
check_run "the damaged run"
check_log "the damaged run" <<< "$damaged_lines"

# The save folder's files damaged too: the profiles cut short in the middle of the stored mission
# are kept as Players.sav.bad and a new player starts; a settings file with garbage before its
# keys keeps the garbage, and its volumes, not numbers, read and are written as the defaults.
head -c 1500 "$save/Saves/Players.sav" > "$work/players.cut"
cp "$work/players.cut" "$save/Saves/Players.sav"
LC_ALL=C awk 'BEGIN { for (i = 1; i < 256; i++) if (i != 10 && i != 13) printf "%c", i }' \
  > "$work/garbage.ini"
cp "$work/garbage.ini" "$save/Game.ini"
printf '\n[AUDIO]\nSfxVolume=3x\nMusicVolume=99999999999999999999\n' >> "$save/Game.ini"
run KEEP
check_run "the run with damaged profiles and settings"
# The profiles are read after the particle paths and before the first screen loads anything.
sed '2a Failed to load profiles (Unexpected end of record); kept as Players.sav.bad' \
  <<< "$damaged_lines" | check_log "the run with damaged profiles and settings"
cmp -s "$work/players.cut" "$save/Saves/Players.sav.bad" ||
  fail "the damaged profiles were not kept as Players.sav.bad"
head -c "$(stat -c %s "$work/garbage.ini")" "$save/Game.ini" | cmp -s - "$work/garbage.ini" ||
  fail "the garbage before the keys of Game.ini was not kept"
expect_line "$save/Game.ini" "SfxVolume=10"
expect_line "$save/Game.ini" "MusicVolume=8"

# A language file of garbage, and one cut short: its texts are empty or partly missing, which is
# no failure; the game plays the same way and logs nothing more.
garbage Languages/English/Language.txt 40000 7
run
check_run "the run with a garbage language file"
check_log "the run with a garbage language file" <<< "$damaged_lines"
cut_short Languages/English/Language.txt 5000
run
check_run "the run with a language file cut short"
check_log "the run with a language file cut short" <<< "$damaged_lines"

# Without a language file no text can be shown: the start-up ends in order, says why and still
# writes the settings; the profiles were never read, so the saved ones stay as they were.
cp "$save/Saves/Players.sav" "$work/players.before"
missing Languages/English/Language.txt
# The window is open when the start-up stops; the EGL driver SDL loaded for it keeps a small
# allocation to the end and is unloaded before the leak check, which then cannot tell whose it is.
# Slow unwinding names SDL in its stack, which the sanitizer build's leak suppressions cover.
asan_options=${ASAN_OPTIONS-}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
run KEEP
export ASAN_OPTIONS="$asan_options"
[ "$status" = 1 ] || fail "the run without a language file exited with $status"
[ "$(cat "$work/err")" = "calvora: No language found" ] ||
  fail "the run without a language file printed: $(cat "$work/err")"
check_log "the run without a language file" <<< "No language found"
[ -f "$save/Game.ini" ] || fail "no Game.ini after the run without a language file"
cmp -s "$work/players.before" "$save/Saves/Players.sav" ||
  fail "the profiles changed in the run without a language file"
echo "ok"
