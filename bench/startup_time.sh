#!/bin/bash
# Start-up times of the real game, headless on SDL's offscreen driver with the real clock: the
# median of RUNS runs (default 10) of the time from the start of the process to the first drawn
# frame that shows the splash picture, and to the first drawn frame that shows the menu when the
# splash is skipped as soon as it may be. Each run is a process of its own, started in a scratch
# home that already holds the profile and settings of an earlier run (a returning player).
#
#   bench/startup_time.sh [BUILD_DIR] [RUNS]      (default: build 10)
#
# Also printed: the time to main() itself, the time to the first frame (the start-up done), and how
# long the frame took in which the sounds and start-up textures loaded (behind the first splash
# picture, so part of the way to the menu).
set -eu
build=${1:-build}
runs=${2:-10}
tool="$build/bench/calvora-startup-time"
[ -x "$tool" ] || { echo "no $tool: build the target calvora-startup-time first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/calvora-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A first run, not counted: the profile and settings exist from then on, and the data is cached.
"$tool" splash "$EPOCHREALTIME" > /dev/null
for goal in splash menu; do
  for _ in $(seq "$runs"); do
    "$tool" "$goal" "$EPOCHREALTIME"
  done > "$work/$goal"
done

# The median of one named figure of a file of result lines.
median() {
  awk -v key="$2" '{ for (i = 1; i < NF; i++) if ($i == key) print $(i + 1) }' "$1" | sort -n |
    awk '{ v[NR] = $1 } END { printf "%.0f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "medians of $runs runs, in ms from the start of the process:"
echo "  first drawn splash frame:                 $(median "$work/splash" splash)"
echo "  first drawn menu frame, splash skipped:   $(median "$work/menu" menu)"
echo "  (main() reached: $(median "$work/splash" main); first frame begun: $(median "$work/splash" started);"
echo "   the frame that loaded the sounds and textures lasted: $(median "$work/menu" load))"
