#!/bin/bash
# window_input.sh GAME -- the menu driven in a real window under Xvfb with the quickest input there
# is: xdotool clicks and key taps, whose press and release often both arrive between two frames.
# Each must count, and count once: a click skips the splash picture (sooner than it would go by
# itself), a click opens the options, a click on the effects volume's left arrow lowers it by one
# step (Game.ini shows it at once), Escape closes the options, Escape on the menu asks whether to
# quit, and a click on "Yes" ends the game in order.
. "$(dirname "$0")/common.sh"
game=$1
# X11 only: in a Wayland session the game would open its window there instead.
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

# Every frame lasts this much game time, so frame counts measure the game's own time: the fades,
# and how long the splash picture stays.
step=0.016
# Frames that hold SECONDS of game time, rounded up.
frames_for() {
  awk -v s="$1" -v step=$step 'BEGIN { n = s / step; print (n == int(n)) ? n : int(n) + 1 }'
}

# The frame of the first line of trace FILE that shows the menu, if any.
menu_frame() { awk '$2 == "Menu" { print $1; exit }' "$1" 2>/dev/null; }

# How long the splash picture stays when nobody skips it: a headless run with the same step, in a
# home of its own, reaches the menu by itself at this frame (identical runs reach it at the same
# frame); then it is asked to end.
mkdir "$work/unattended"
HOME="$work/unattended" CALVORA_TRACE_SCREENS="$work/unattended.trace" SDL_VIDEODRIVER=offscreen \
  "$game" --headless --fixed-step $step > "$work/unattended.log" 2>&1 &
unattended_pid=$!
on_exit "kill -KILL $unattended_pid 2>/dev/null || true"
for _ in $(seq 1200); do
  [ -n "$(menu_frame "$work/unattended.trace")" ] && break
  kill -0 $unattended_pid 2>/dev/null || break
  sleep 0.1
done
unattended=$(menu_frame "$work/unattended.trace")
[ -n "$unattended" ] ||
  fail "the headless run did not reach the menu by itself: $(tail -n 20 "$work/unattended.log")"
kill -TERM $unattended_pid
wait $unattended_pid || fail "the headless run exited with $?: $(tail -n 20 "$work/unattended.log")"

# -noreset: by default the server resets when its last client leaves (see window_run.sh). The
# window is the usual 1468 x 918. The software renderer takes a while to draw a frame that size, so
# a click's press and release, 12 ms apart, mostly arrive between the same two frames.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
on_exit "kill $xvfb 2>/dev/null || true"
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

CALVORA_TRACE_SCREENS="$work/trace" "$game" --windowed --fixed-step $step > "$work/game.log" 2>&1 &
pid=$!
# A copy still running when the test ends is killed outright: it would otherwise shut down in order
# while the X server goes away under it, and a game that loses its display mid-frame may never end.
on_exit "kill -KILL $pid 2>/dev/null || true"

# The last trace line: the frames run so far, then the form and the dialog on screen.
frames_done() { tail -n 1 "$work/trace" 2>/dev/null | cut -d' ' -f1; }
has_line() { grep -qxF -- "$2" "$1" 2> /dev/null; }
showing() { [ "$(tail -n 1 "$work/trace" 2>/dev/null | cut -d' ' -f2,3)" = "$1 $2" ]; }
frames_past() { [ "$(frames_done)" -ge "$1" ] 2>/dev/null; }
# Polls COMMAND until it holds: 90 s at most (a sanitizer build on a busy machine is slow), and
# never past the game's end.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 900); do
    "$@" && return 0
    kill -0 $pid 2>/dev/null || fail "the game ended before $what: $(tail -n 20 "$work/game.log")"
    sleep 0.1
  done
  fail "no $what within 90 s; the trace ends: $(tail -n 3 "$work/trace" 2>/dev/null)"
}
# Waits until the game has run at least N more frames. The trace may lag 9 frames behind.
run_frames() {
  local from
  from=$(frames_done)
  wait_until "$1 more frames" frames_past $(( ${from:-0} + $1 + 9 ))
}
run_for() { run_frames "$(frames_for "$1")"; }

# The screen pixel of the layout point X Y, from the window's place and size on the screen. The
# 1280 x 800 layout is fitted into the window and centred in it: a wider window shows more at the
# sides, a taller one more above and below.
screen_point() {
  local geometry
  geometry=$(xwininfo -name Calvora) || fail "the game's window is gone"
  awk -v x="$1" -v y="$2" '/Absolute upper-left X:/ { l = $4 } /Absolute upper-left Y:/ { t = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { s = w / 1280; if (h / 800 < s) s = h / 800
          printf "%d %d\n", l + w / 2 + (x - 640) * s + 0.5, t + h / 2 + (y - 400) * s + 0.5 }' \
    <<< "$geometry"
}
# Puts the pointer on the layout point X Y and lets the game see it there for a few frames.
point_at() {
  # shellcheck disable=SC2046
  xdotool mousemove $(screen_point "$1" "$2")
  run_frames 2
}
# A click on the layout point X Y: pointed at first, as a player does, then one quick click.
click_at() {
  point_at "$1" "$2"
  xdotool click 1
}

wait_until "a trace" test -s "$work/trace"
has_window() { xwininfo -name Calvora > /dev/null 2>&1; }
wait_until "the game's window" has_window
# Keys go to the window under the pointer (no window manager here).
point_at 640 400

# The splash picture takes a click only once its fade has uncovered it: the pointer clicks every
# few frames until the menu comes, which must be sooner than without a click.
while ! showing Menu -; do
  xdotool click 1
  run_frames 5
done
skipped=$(menu_frame "$work/trace")
[ "$skipped" -lt "$unattended" ] || fail "the menu came at frame $skipped, not before frame" \
  "$unattended when the splash picture runs out by itself: the clicks were lost"
# The menu's buttons take clicks once its fade (0.75 s) has ended.
run_for 0.8

# "Options" opens the options dialog.
click_at 640 670
wait_until "options dialog after a click on Options" showing Menu Options
# A dialog takes clicks once its fade (0.3 s) has ended.
run_for 0.4

# The effects volume's left arrow: one step down, written to Game.ini at once.
! has_line "$save/Game.ini" "SfxVolume=9" || fail "the effects volume was 9 already"
click_at 360 495
wait_until "SfxVolume=9 in Game.ini after a click on the arrow" \
  has_line "$save/Game.ini" "SfxVolume=9"

# Escape closes the dialog; on the menu it asks whether to quit.
xdotool key Escape
wait_until "closed options dialog after Escape" showing Menu -
xdotool key Escape
wait_until "quit question after Escape on the menu" showing Menu Query
run_for 0.4

# "Yes": the game ends in order.
click_at 530 495
for _ in $(seq 900); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null &&
  fail "the game still runs 90 s after the click on Yes: $(tail -n 3 "$work/trace")"
wait $pid || fail "the game exited with $?: $(tail -n 20 "$work/game.log")"
tail -n 1 "$work/trace" | grep -q ' quit$' ||
  fail "the game did not quit in order: $(tail -n 3 "$work/trace")"
# One click, one step: the volume saved at quit is still 9.
expect_line "$save/Game.ini" "SfxVolume=9"
[ ! -e "$save/Error.log" ] || fail "Error.log after the run: $(cat "$save/Error.log")"
echo "ok"
