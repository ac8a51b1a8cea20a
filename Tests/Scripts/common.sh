# common.sh -- shared by the whole-program tests: a scratch home and small checks.
set -eu

work=$(mktemp -d "${TMPDIR:-/tmp}/calvora-run-XXXXXX")
cleanup_actions=""
cleanup() {
  eval "$cleanup_actions"
  rm -rf "$work"
}
trap cleanup EXIT
on_exit() { cleanup_actions="$1; $cleanup_actions"; }

# A home with nothing in it, and a session folder of its own for the single-instance lock.
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XDG_DATA_HOME XDG_CONFIG_HOME
save="$HOME/.local/share/Hollow Fern/Calvora"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_line() { grep -qxF -- "$2" "$1" || { echo "--- $1:" >&2; cat "$1" >&2; fail "'$2' missing from $1"; }; }
# wait_for_line FILE LINE WHEN: waits until FILE holds the line LINE (the game replaces its files
# whole, never in place), failing with WHEN after 60 s.
wait_for_line() {
  for _ in $(seq 600); do grep -qxF -- "$2" "$1" 2> /dev/null && return; sleep 0.1; done
  fail "no line '$2' in $1 $3: $(cat "$1" 2>&1)"
}

# Pieces of play script that several whole-game runs share (points in the 1280 x 800 layout).
# script_opening SEED: the seed, then past the splash picture to the menu.
script_opening() {
  printf '%s\n' "seed $1" 'frames 3' 'expect form Splash' 'wait 1' \
    'click 640 400      # the splash picture skipped' 'wait 2' 'expect form Menu'
}
# From the menu into the first scenario: its start message confirmed, its tutorial skipped.
script_first_scenario() {
  printf '%s\n' 'click 640 520      # Campaign' 'wait 1' 'expect form Campaign' \
    'click 530 745      # Start: the first scenario' 'wait 2' 'expect form Mission' \
    'expect dialog Start' 'click 880 499      # OK' 'wait 1' \
    "click 500 500      # the tutorial's skip link" 'wait 1' 'expect dialog -'
}
# The action bar's exit icon and "Yes": back to the menu, the mission kept.
script_leave_mission() {
  printf '%s\n' "click 310 600      # the action bar's exit icon" 'wait 0.5' 'expect dialog Query' \
    'click 530 495      # Yes: back to the menu, the mission kept' 'wait 2' 'expect form Menu'
}
# "Quit" and "Yes" from the menu; the game ends before the last line is checked.
script_quit() {
  printf '%s\n' 'click 640 745      # Quit' 'wait 0.5' 'expect dialog Query' \
    'click 530 495      # Yes' 'wait 1' 'expect form -      # never reached: the game has quit'
}
