#!/bin/bash
# Writes the profiles save files (*.sav) of this folder, field by field, for the calvora-data
# players tests. Run it again only when the layout of the save file or of a mission record
# changes:
#
#   Tests/Fixtures/Players/make_fixtures.sh build/calvora-sim
#
# The two mission records come from calvora-sim (a mission set up and played a little, then
# saved). The expected listings (<name>.out) are written by hand and are not touched here.
#
# A save file: profile count (int32), the profiles, the current profile's index (int32). A
# profile: name length (int32) and its bytes, difficulty (int32; deadlines off adds 10), full
# screen (byte), sound and music volume (int32 each), 24 x completed/star/trophy (bytes), the
# campaign and the sandbox mission (a byte 0, or a byte 1 and the mission's record), then the
# two sandbox flags (bytes). Everything little-endian.
set -eu
sim=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/calvora-players-XXXXXX")
trap 'rm -rf "$work"' EXIT

# ---- Fields ----
i32() {
  local V=$(($1 & 0xFFFFFFFF))
  printf '%b' "$(printf '\\x%02x' $((V & 255)) $((V >> 8 & 255)) $((V >> 16 & 255)) $((V >> 24)))"
}
u8() { printf '%b' "$(printf '\\x%02x' $(($1 & 255)))"; }
# 24 groups of three digits; every digit is one byte.
progress() {
  local Group
  for Group in $1; do u8 "${Group:0:1}"; u8 "${Group:1:1}"; u8 "${Group:2:1}"; done
}
# A mission slot: "-" for an empty one, else the file holding the mission's record.
mission() {
  if [ "$1" = - ]; then u8 0; else u8 1; cat "$1"; fi
}
# The fields after the name: DIFFICULTY FULLSCREEN SFX MUSIC PROGRESS CAMPAIGN SANDBOX CONFIRMED
# HELP-SHOWN (DIFFICULTY as stored).
fields() {
  i32 "$1"; u8 "$2"; i32 "$3"; i32 "$4"; progress "$5"; mission "$6"; mission "$7"; u8 "$8"
  u8 "$9"
}
# A profile: NAME (its bytes, with printf's \xHH escapes) then the fields as for `fields`.
profile() {
  local Name=$1
  shift
  i32 "$(printf '%b' "$Name" | wc -c)"
  printf '%b' "$Name"
  fields "$@"
}

NONE=$(printf '000 %.0s' {1..24})
# Scenarios 1..11 completed, with some stars and trophies (scenario 5's trophy among them).
ELEVEN="111 110 100 111 101 100 110 100 100 111 100 $(printf '000 %.0s' {1..13})"

# ---- Mission records ----
# A campaign mission in the middle of a job, with wood ordered and a worker in training...
printf 'setup 12\nselect 2 1\naction 1\nwood\ntrain\nupdate 2.25\nsave %s\n' \
  "$work/campaign.rec" | "$sim" >/dev/null
# ...and a sandbox on map 30, a few seconds in, nothing selected.
printf 'setup 30\nupdate 3.5\nselect -1 -1\nsave %s\n' "$work/sandbox.rec" | "$sim" >/dev/null

cd "$here"

# Two profiles, one with a campaign mission, the other with a sandbox; the second is current.
{
  i32 2
  profile 'Ada' 1 1 7 3 "$ELEVEN" "$work/campaign.rec" - 0 0
  profile 'Bo' -1 0 10 0 "$NONE" - "$work/sandbox.rec" 1 1
  i32 1
} >missions.sav

# Difficulty stored as 9, 10, 11 (deadlines off) and -1, 0, 1 (deadlines on); volumes as stored,
# also outside 0..10.
{
  i32 6
  profile 'stored 9' 9 0 0 0 "$NONE" - - 0 0
  profile 'stored 10' 10 1 10 10 "$NONE" - - 0 0
  profile 'stored 11' 11 0 15 -2 "$NONE" - - 0 0
  profile 'stored -1' -1 1 5 6 "$NONE" - - 0 0
  profile 'stored 0' 0 0 1 2 "$NONE" - - 0 0
  profile 'stored 1' 1 1 9 8 "$NONE" - - 0 0
  i32 5
} >deadline_off.sav

# Names with bytes outside printable ASCII, a double quote and a backslash, the two ends of the
# printable range, and the name that opens the campaign of a new profile (its progress is still
# the file's).
{
  i32 7
  profile 'Zo\xeb' 0 0 10 8 "$NONE" - - 0 0
  profile 'Ren\xc3\xa9e' 0 0 10 8 "$NONE" - - 0 0
  profile 'say "hi"' 0 0 10 8 "$NONE" - - 0 0
  profile 'C:\x5csaves' 0 0 10 8 "$NONE" - - 0 0
  profile 'tab\there\x7f\x1f' 0 0 10 8 "$NONE" - - 0 0
  profile ' ~' 0 0 10 8 "$NONE" - - 0 0
  profile 'ZUX' 0 0 10 8 "$NONE" - - 0 0
  i32 0
} >names.sav

# Three profiles with a stored current index past the last one, and one below the first.
three() {
  i32 3
  profile 'A' 0 0 10 8 "$NONE" - - 0 0
  profile 'B' 0 0 10 8 "$NONE" - - 0 0
  profile 'C' 0 0 10 8 "$NONE" - - 0 0
  i32 "$1"
}
three 7 >current_high.sav
three -3 >current_negative.sav

# Empty names: length 0, and a negative length (no bytes follow it).
{
  i32 2
  i32 0
  fields 0 0 10 8 "$NONE" - - 0 0
  i32 -5
  fields 0 0 10 8 "$NONE" - - 0 0
  i32 1
} >empty_names.sav

# Flag and progress bytes other than 0 and 1: any non-zero byte is set.
{
  i32 1
  profile 'Flags' 0 2 10 8 "222 020 002 900 $(printf '000 %.0s' {1..20})" - - 255 7
  i32 0
} >loose_flags.sav

# ---- Files the game cannot read ----
# Where the fields of missions.sav start: the count, Ada's name length and name, her options and
# progress, then her campaign slot's byte.
campaign_record=$((4 + 4 + 3 + 4 + 1 + 4 + 4 + 72 + 1))
campaign_size=$(stat -c %s "$work/campaign.rec")
second_profile=$((campaign_record + campaign_size + 1 + 2))
# Cut inside the second profile's progress.
head -c $((second_profile + 4 + 2 + 4 + 1 + 4 + 4 + 30)) missions.sav >cut_second_profile.sav
# Cut inside the campaign mission's record.
head -c $((campaign_record + 1000)) missions.sav >cut_mission.sav
# The first pane's kind (after its int32 look) set to 255, beyond the kinds there are.
cp missions.sav bad_pane_kind.sav
printf '\xff' | dd of=bad_pane_kind.sav bs=1 seek=$((campaign_record + 4)) conv=notrunc status=none
# No profile at all.
{
  i32 0
  i32 0
} >no_profiles.sav
# A count of 0x7FFFFFFF profiles in a file of 10 bytes.
{
  i32 0x7FFFFFFF
  i32 0
  u8 0
  u8 0
} >huge_count.sav
# A name of 1000 bytes in a file that ends 100 bytes after its length.
{
  i32 1
  i32 1000
  head -c 100 /dev/zero | tr '\0' 'a'
} >name_past_end.sav
