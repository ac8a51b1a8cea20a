#!/bin/bash
# display_servers.sh GAME DATA -- the game in a real window under X11 (Xvfb) and natively under a
# Wayland compositor (weston): each run goes through the splash to the menu, whose screenshot
# looks like the one of an offscreen run. With both a compositor and an X server about, the game
# opens its window on Wayland, and on X11 when the compositor cannot be reached.
# Exits with 77 (skipped) only when weston is installed but cannot start here.
. "$(dirname "$0")/common.sh"
game=$1
data=$2
unset SDL_VIDEODRIVER WAYLAND_DISPLAY DISPLAY
export SDL_AUDIODRIVER=dummy
skipped=77
command -v weston > /dev/null || fail "weston is not installed (scripts/deps.sh installs it)"

# The splash skipped with a click once it is uncovered, then the menu photographed into
# $work/NAME-menu.png (and the splash into $work/NAME-splash.png), then $linger seconds more on
# the menu.
linger=0
write_script() {
  cat > "$work/$1.txt" <<SCRIPT
seed 5
frames 3
expect form Splash
wait 1
screenshot $work/$1-splash.png
click 640 400
wait 3           # the menu uncovered in full
expect form Menu
expect dialog -
screenshot $work/$1-menu.png
wait $linger
SCRIPT
}

# Plays the script NAME in a fresh home with the rest of the arguments before the game's own
# (environment settings, then the game and its options); it must end cleanly.
play() {
  local name=$1
  shift
  write_script "$name"
  rm -rf "$HOME"
  mkdir -p "$HOME"
  env "$@" --script "$work/$name.txt" > "$work/$name.log" 2>&1 ||
    fail "the $name run exited with $?: $(tail -n 20 "$work/$name.log")"
  [ ! -e "$save/Error.log" ] || fail "Error.log after the $name run: $(cat "$save/Error.log")"
}

# NAME's menu looks like the offscreen one.
expect_like_reference() {
  "$data" compare "$work/$1-menu.png" "$work/offscreen-menu.png" > "$work/$1.compare" ||
    fail "the $1 menu differs from the offscreen one: $(cat "$work/$1.compare")"
}

# The reference: a headless run. Its desktop is SDL's offscreen one, 1024 x 768, and the game
# starts full screen, so its frames are that size; the displays below have the same size.
play offscreen SDL_VIDEODRIVER=offscreen "$game" --headless
# The comparisons tell pictures apart: the splash is not the menu, even within the looser bounds
# for the compositor's picture below.
loose=(--mean 4 --far 0.1)
! "$data" compare "$work/offscreen-splash.png" "$work/offscreen-menu.png" "${loose[@]}" \
  > /dev/null || fail "calvora-data compare finds the splash like the menu"

# X11: a virtual X server. -noreset keeps it up between the clients below.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
on_exit "kill $xvfb 2>/dev/null || true"
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
x_display=":$(cat "$work/display")"
play x11 SDL_VIDEODRIVER=x11 DISPLAY="$x_display" "$game"
expect_like_reference x11

# Wayland: weston in a window of that X server. Its headless backend would need no X server, but
# it offers no input seat, and SDL 2.26 crashes while opening a compositor without one.
socket=calvora-wayland
# --debug lets weston-screenshooter photograph the compositor's output.
DISPLAY="$x_display" weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
  --socket="$socket" --idle-time=0 --no-config --debug --log="$work/weston.log" > /dev/null 2>&1 &
weston=$!
on_exit "kill $weston 2>/dev/null || true"
for _ in $(seq 300); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 $weston 2> /dev/null || break
  sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
  echo "SKIP: weston could not start here: $(tail -n 20 "$work/weston.log" 2>/dev/null)"
  exit $skipped
fi
# While the game stays on its menu, the compositor shows it too: what the game presented reached
# the screen. The menu moves (the sea, the clouds) and the compositor's picture is a few frames
# later, with the pointer's arrow over it, so the bounds are looser there.
linger=5
( play wayland CALVORA_TRACE_SCREENS="$work/wayland.trace" SDL_VIDEODRIVER=wayland \
  WAYLAND_DISPLAY="$socket" "$game" ) &
wayland=$!
on_exit "kill $wayland 2>/dev/null || true"
for _ in $(seq 300); do
  [ -s "$work/wayland-menu.png" ] && break
  kill -0 $wayland 2> /dev/null || break
  sleep 0.1
done
[ -s "$work/wayland-menu.png" ] || { wait $wayland; fail "no menu under Wayland"; }
# A few frames more have reached the compositor (the trace may lag 9 frames behind); the game
# lingers on the menu for many more.
frames_done() { tail -n 1 "$work/wayland.trace" 2>/dev/null | cut -d' ' -f1; }
shown=$(frames_done)
for _ in $(seq 600); do
  [ "$(frames_done)" -ge $(( ${shown:-0} + 19 )) ] 2>/dev/null && break
  kill -0 $wayland 2> /dev/null || break
  sleep 0.1
done
[ "$(frames_done)" -ge $(( ${shown:-0} + 19 )) ] 2>/dev/null ||
  fail "the game under Wayland stopped running frames: $(tail -n 3 "$work/wayland.trace")"
mkdir "$work/compositor"
(cd "$work/compositor" && WAYLAND_DISPLAY="$socket" weston-screenshooter) ||
  fail "weston-screenshooter failed"
wait $wayland || fail "the wayland run failed"
linger=0
expect_like_reference wayland
"$data" compare "$work"/compositor/*.png "$work/offscreen-menu.png" "${loose[@]}" \
  > "$work/compositor.compare" ||
  fail "weston shows another picture than the menu: $(cat "$work/compositor.compare")"

# Both displays at hand and no choice made: the window is a Wayland client's (its title set
# through the Wayland shell, as the protocol trace shows).
play session WAYLAND_DEBUG=client WAYLAND_DISPLAY="$socket" DISPLAY="$x_display" "$game"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Calvora")' "$work/session.log" ||
  fail "the game did not open its window on Wayland: $(grep -m 5 -i 'wl_\|xdg' "$work/session.log")"
expect_like_reference session

# The compositor gone from the session: the window opens on the X server instead.
xwininfo -display "$x_display" -name Calvora > /dev/null 2>&1 && fail "a game window is left over"
( play fallback WAYLAND_DISPLAY=calvora-gone DISPLAY="$x_display" "$game" ) &
fallback=$!
on_exit "kill $fallback 2>/dev/null || true"
for _ in $(seq 300); do
  xwininfo -display "$x_display" -name Calvora > /dev/null 2>&1 && break
  kill -0 $fallback 2> /dev/null || break
  sleep 0.1
done
xwininfo -display "$x_display" -name Calvora > /dev/null 2>&1 ||
  fail "the game did not open its window on X11 without a compositor"
wait $fallback || fail "the fallback run failed"
expect_like_reference fallback
echo "ok"
