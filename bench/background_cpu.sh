#!/bin/bash
# CPU use of the real game in a window it does not hold the focus of, and in front for
# comparison: the game starts in a window on a private Xvfb display, stands at the menu, then a
# second window takes the focus; the figures are the game's own CPU time (all its threads) over
# SECONDS of each, as a share of one core.
#
#   bench/background_cpu.sh [BUILD_DIR] [SECONDS]      (default: build 10)
set -eu
build=${1:-build}
seconds=${2:-10}
game="$build/calvora"
[ -x "$game" ] || { echo "no $game: build the game first" >&2; exit 2; }
for tool in Xvfb xdotool xmessage; do
  command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/calvora-background-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1920x1080x24 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

"$game" --windowed > "$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
for _ in $(seq 600); do xdotool search --name '^Calvora$' > /dev/null 2>&1 && break; sleep 0.1; done

# The game's user and system CPU ticks so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
# The share of one core the game used over the next SECONDS.
measure() {
  local before after
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "%.1f %% of a core", 100 * t / hz / s }'
}

sleep 3  # past the splash, at the menu
echo "in front:      $(measure)"
xmessage -geometry +0+0 "another window" 2> /dev/null &
pids+=($!)
for _ in $(seq 300); do xdotool search --name '^xmessage$' > /dev/null 2>&1 && break; sleep 0.1; done
xdotool windowfocus --sync "$(xdotool search --name '^xmessage$' | head -1)"
sleep 1
echo "in background: $(measure)"
