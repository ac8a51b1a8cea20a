#!/bin/bash
# The game in a real window under Xvfb that the player sizes: the frame follows the window's size
# (screenshots of a square and a wide window), the normal window is remembered in Game.ini and
# opens there at the next start, full screen and back returns to the sized window, Game.ini is
# written as soon as the display mode changes, and a remembered window that no longer fits the
# screen is dropped for the default one.
. "$(dirname "$0")/common.sh"
game=$1
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# A screen wide enough for a 2560 x 1080 window; its default window is 2176 x 1360 at (412, 120).
Xvfb -displayfd 3 -screen 0 3000x1600x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
on_exit "kill $xvfb 2>/dev/null || true"
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

# The frames a running copy has done, from its screen trace (a line at least every 10 frames).
frames_done() { tail -n 1 "$work/trace" 2>/dev/null | cut -d' ' -f1; }
# Waits until the copy has run 30 more frames, so that it has drawn what was asked of it. A
# sanitizer build on a busy machine may take long: 60 s at most.
run_on() {
  local from
  from=$(frames_done)
  for _ in $(seq 600); do
    [ "$(frames_done)" -ge $(( ${from:-0} + 30 )) ] 2>/dev/null && return
    sleep 0.1
  done
  fail "the game stopped drawing frames: $(cat "$work/game.log")"
}
# Starts a windowed copy that writes FILE when it ends, and waits for its window.
start() {
  rm -f "$work/trace"
  window=""
  CALVORA_TRACE_SCREENS="$work/trace" "$game" --windowed --screenshot "$1" > "$work/game.log" 2>&1 &
  pid=$!
  # Killed outright if still running when the test ends: shutting down in order while the X server
  # goes away under it, a game that loses its display mid-frame may never end.
  on_exit "kill -KILL $pid 2>/dev/null || true"
  for _ in $(seq 300); do window=$(xdotool search --name '^Calvora$' 2>/dev/null | head -n 1) &&
    [ -n "$window" ] && break; sleep 0.1; done
  [ -n "$window" ] || fail "no game window: $(cat "$work/game.log")"
  run_on
}
stop() {
  kill -TERM $pid
  wait $pid || fail "the game exited with $?: $(cat "$work/game.log")"
}
geometry() { xwininfo -id "$window" | sed 's/^ *//' > "$work/geometry"; }
# The window is at X Y with the size W x H, once the X server has placed it: 60 s at most.
expect_geometry() {
  for _ in $(seq 600); do
    geometry
    grep -qx "Absolute upper-left X:  $1" "$work/geometry" &&
      grep -qx "Absolute upper-left Y:  $2" "$work/geometry" &&
      grep -qx "Width: $3" "$work/geometry" && grep -qx "Height: $4" "$work/geometry" && break
    sleep 0.1
  done
  expect_line "$work/geometry" "Absolute upper-left X:  $1"
  expect_line "$work/geometry" "Absolute upper-left Y:  $2"
  expect_line "$work/geometry" "Width: $3"
  expect_line "$work/geometry" "Height: $4"
}
# Width and height of a PNG file, from its header.
png_size() { od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' ' | sed 's/^ //'; }
# Taps F11 and waits until the game has switched the display mode: Game.ini, written at once on a
# switch, then shows FullScreen=$1.
press_f11() {
  rm -f "$save/Game.ini"
  xdotool key F11
  wait_for_line "$save/Game.ini" "FullScreen=$1" "after F11"
}

# A square window: the frame is drawn at its size, and the window is remembered at quit.
start "$work/square.png"
expect_geometry 412 120 2176 1360
xdotool windowsize "$window" 1000 1000
expect_geometry 412 120 1000 1000
run_on
stop
[ "$(png_size "$work/square.png")" = "1000 1000" ] ||
  fail "the frame of the square window is $(png_size "$work/square.png")"
for line in "[WINDOW]" "Width=1000" "Height=1000" "X=412" "Y=120" "FullScreen=1"; do
  expect_line "$save/Game.ini" "$line"
done

# The next start opens it there again; sized wide, then full screen and back, it stays wide.
start "$work/wide.png"
expect_geometry 412 120 1000 1000
xdotool windowsize "$window" 2560 1080
expect_geometry 412 120 2560 1080
xdotool mousemove 1000 500
run_on
press_f11 1
press_f11 0
# Two switches: the player chose the window, and Game.ini says so before the run ends.
expect_geometry 412 120 2560 1080
stop
[ "$(png_size "$work/wide.png")" = "2560 1080" ] ||
  fail "the frame of the wide window is $(png_size "$work/wide.png")"
expect_line "$save/Game.ini" "Width=2560"
expect_line "$save/Game.ini" "Height=1080"

# A remembered window off the screen is dropped: the default one opens, and Game.ini forgets it.
printf '[RENDERER]\nFullScreen=0\n\n[WINDOW]\nWidth=1000\nHeight=800\nX=2500\nY=100\n' > "$save/Game.ini"
start "$work/default.png"
expect_geometry 412 120 2176 1360
stop
! grep -q "WINDOW" "$save/Game.ini" || fail "the window off the screen is still in Game.ini"
expect_line "$save/Game.ini" "FullScreen=0"
[ ! -e "$save/Error.log" ] || fail "Error.log after the runs: $(cat "$save/Error.log")"
echo "ok"
