#!/bin/bash
# The game in a real window under Xvfb (titled by its language): the client size follows the desktop (85 % in the
# limiting direction, 16 : 10), centred; it quits in order after its frames or when asked to end;
# a second copy exits at once, touching nothing, and raises the first above other windows; the
# display-mode keys reach the game.
. "$(dirname "$0")/common.sh"
game=$1
# X11 only: in a Wayland session the game would open its window there instead.
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

# The waits below allow 30 s or more, as a sanitizer build on a busy machine may take that long.
# -noreset: by default the server resets when its last client leaves, and a copy of the game that
# connects during that reset is turned away; SDL then quietly falls back to its offscreen driver
# and the copy runs without a window. The copies below start right after one another.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
on_exit "kill $xvfb 2>/dev/null || true"
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

# Runs its frames and quits in order.
"$game" --windowed --frames 120 || fail "windowed run exited with $?"
expect_line "$save/Game.ini" "FullScreen=1"
[ ! -e "$save/Error.log" ] || fail "Error.log after a clean windowed run"

# A copy that keeps running: its window's place and size.
"$game" --windowed > "$work/first.log" 2>&1 &
first=$!
# A copy still running when the test ends is killed outright: it would otherwise shut down in order
# while the X server goes away under it, and a game that loses its display mid-frame may never end.
on_exit "kill -KILL $first 2>/dev/null || true"
for _ in $(seq 300); do xwininfo -name Calvora > "$work/geometry" 2>/dev/null && break; sleep 0.1; done
expect_line <(sed 's/^ *//' "$work/geometry") "Absolute upper-left X:  226"
expect_line <(sed 's/^ *//' "$work/geometry") "Absolute upper-left Y:  81"
expect_line <(sed 's/^ *//' "$work/geometry") "Width: 1468"
expect_line <(sed 's/^ *//' "$work/geometry") "Height: 918"

# Another program's window covers the game...
xmessage -geometry 1920x1080+0+0 "cover" 2> /dev/null &
cover=$!
on_exit "kill $cover 2>/dev/null || true"
top_window() { xwininfo -root -children | grep -E '^ +0x' | head -n 1; }
for _ in $(seq 300); do top_window | grep -q xmessage && break; sleep 0.1; done
top_window | grep -q xmessage || fail "the covering window did not appear"

# ...and a second copy brings the game back to the top, then exits without touching any file.
before=$(cat "$save/Game.ini")
start=$(date +%s%N)
"$game" --windowed --frames 1 || fail "second copy exited with $?"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$elapsed_ms" -lt 10000 ] || fail "second copy took ${elapsed_ms} ms to exit"
for _ in $(seq 300); do top_window | grep -q '"Calvora"' && break; sleep 0.1; done
top_window | grep -q '"Calvora"' || fail "the first copy was not raised: $(top_window)"
[ "$(cat "$save/Game.ini")" = "$before" ] || fail "the second copy changed Game.ini"
[ ! -e "$save/Error.log" ] || fail "the second copy wrote Error.log"
kill -0 $first || fail "the first copy ended"

# F11 and then Alt+Enter, each a quick tap: two switches, so the run ends in a window, and since
# the player switched, that choice is what gets saved. Game.ini is written at once on each switch.
xdotool mousemove 600 500
rm "$save/Game.ini"
xdotool key F11
wait_for_line "$save/Game.ini" "FullScreen=1" "after F11"
xdotool key alt+Return
wait_for_line "$save/Game.ini" "FullScreen=0" "after Alt+Enter"

# Asked to end (as the session does at logout), the first copy shuts down in order.
rm "$save/Game.ini"
kill -TERM $first
for _ in $(seq 300); do kill -0 $first 2>/dev/null || break; sleep 0.1; done
wait $first || fail "the first copy exited with $? after SIGTERM"
[ -f "$save/Game.ini" ] || fail "Game.ini not written at the end of the run"
expect_line "$save/Game.ini" "FullScreen=0"

# What a player does in the window is recorded from the real keyboard and mouse as a play
# script, Shift and the digit keys among the keys. Keys go to the window under the pointer.
kill $cover 2>/dev/null || true
CALVORA_TRACE_SCREENS="$work/recorder.trace" "$game" --windowed --record "$work/played.txt" \
  > "$work/recorder.log" 2>&1 &
recorder=$!
on_exit "kill -KILL $recorder 2>/dev/null || true"
# The first trace line comes after the first frame: the window is up and the game reads input.
for _ in $(seq 600); do [ -s "$work/recorder.trace" ] && break; sleep 0.1; done
[ -s "$work/recorder.trace" ] || fail "the recording copy ran no frame: $(cat "$work/recorder.log")"
xdotool mousemove 960 540
xdotool key shift+5
xdotool click 1
# The game reads the events at its next frames; a sanitizer build loading its sounds and pictures
# behind the splash may take a while, so the copy is asked to end only after it has run 30 more
# frames (its trace may lag 9 frames behind).
recorder_frames() { tail -n 1 "$work/recorder.trace" | cut -d' ' -f1; }
recorded=$(recorder_frames)
for _ in $(seq 600); do
  [ "$(recorder_frames)" -ge $((recorded + 39)) ] 2>/dev/null && break
  sleep 0.1
done
[ "$(recorder_frames)" -ge $((recorded + 39)) ] 2>/dev/null ||
  fail "the recording copy stopped running frames: $(tail -n 3 "$work/recorder.trace")"
kill -TERM $recorder
wait $recorder || fail "the recording copy exited with $?: $(cat "$work/recorder.log")"
for line in "hold Shift" "hold 5" "let 5" "let Shift" "press" "release"; do
  expect_line "$work/played.txt" "$line"
done
# The desktop's centre is the centre of the layout in a centred window.
grep -qx "move 640 400" "$work/played.txt" || fail "the pointer is not recorded: $(cat "$work/played.txt")"

# The display goes away under a running game (its X server ends): the game ends by itself rather
# than hanging in its clean-up.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3> "$work/display2" 2>> "$work/xvfb.log" &
doomed_server=$!
on_exit "kill $doomed_server 2>/dev/null || true"
for _ in $(seq 300); do [ -s "$work/display2" ] && break; sleep 0.1; done
[ -s "$work/display2" ] || fail "the second Xvfb did not start"
DISPLAY=":$(cat "$work/display2")" CALVORA_TRACE_SCREENS="$work/doomed.trace" "$game" --windowed \
  > "$work/doomed.log" 2>&1 &
doomed=$!
on_exit "kill -KILL $doomed 2>/dev/null || true"
for _ in $(seq 600); do [ -s "$work/doomed.trace" ] && break; sleep 0.1; done
[ -s "$work/doomed.trace" ] || fail "the game on the second display ran no frame: $(cat "$work/doomed.log")"
kill $doomed_server
for _ in $(seq 600); do kill -0 $doomed 2>/dev/null || break; sleep 0.1; done
! kill -0 $doomed 2>/dev/null || fail "the game still runs 60 s after its display went away"
echo "ok"
