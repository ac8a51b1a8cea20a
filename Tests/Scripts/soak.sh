#!/bin/bash
# The soak: random input from calvora-soak played against the real game headless, segment after
# segment (one game process each, all sharing one scratch home, so profiles, progress and stored
# missions carry over and are saved and loaded again), until SECONDS of wall time have passed.
# A segment fails the soak when the game exits with a status other than 0, prints a sanitizer
# report or an error line, stops drawing frames for 10 s, or leaves a line in Error.log. The
# failing segment's play script, seed, output and the save folder it started from are left in
# FINDINGS/seed<SEED>-segment<K>/ with a repro.sh that replays it. At the end: the seed, the forms
# and dialogs reached, the frames and the segments run.
# Arguments: the game, calvora-soak, SECONDS, SEED (empty: from the clock), FINDINGS, and the
# frames of a segment (2000).
. "$(dirname "$0")/common.sh"
game=$(realpath "$1")
soak=$(realpath "$2")
seconds=$3
seed=${4:-$(date +%s)}
findings=$5
segment_frames=${6:-2000}
root=$(realpath "$(dirname "$0")/../..")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The sanitizer build reports as in `make test`; the caller's own settings win.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/Tests/lsan.supp}

# Error.log lines a healthy game with a healthy data set may write, as extended regular
# expressions (none so far: every line is a finding).
allowed_log_lines=()

# Seconds without a new frame before a running game counts as hung; start-up and the orderly
# quit (profiles saved, the leak check) get longer.
hang_after=10
start_within=60
quit_within=60

screens=$("$soak" --screens)
trace_all="$work/trace-all"
: > "$trace_all"
seen_list() {
  { awk '{ print $2; print $3 }' "$trace_all" | grep -vx -- - || true; } | sort -u | paste -sd, -
}

finding=""
# Keeps what replays the failing segment and ends the soak. Arguments: the segment, the reason.
keep_finding() {
  local dir="$findings/seed$seed-segment$1"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$work/segment.txt" "$dir/script.txt"
  cp "$work/err" "$dir/stderr.txt"
  cp "$work/trace" "$dir/trace.txt"
  [ ! -e "$save/Error.log" ] || cp "$save/Error.log" "$dir/Error.log"
  [ ! -d "$work/before" ] || cp -a "$work/before" "$dir/save-before"
  [ ! -s "$work/backtrace" ] || cp "$work/backtrace" "$dir/backtrace.txt"
  printf 'seed %s\nsegment %s\nstep %s\nreason %s\n' "$seed" "$1" "$step" "$2" > "$dir/finding.txt"
  cat > "$dir/repro.sh" <<REPRO
#!/bin/bash
# Replays segment $1 of the soak with seed $seed: $2
# The save folder the segment started from is copied into a scratch home first.
# Argument: the game (the sanitizer build's calvora).
set -eu
here=\$(dirname "\$(realpath "\$0")")
export HOME=\$(mktemp -d) XDG_RUNTIME_DIR=\$(mktemp -d)
unset XDG_DATA_HOME XDG_CONFIG_HOME
save="\$HOME/.local/share/Hollow Fern/Calvora"
mkdir -p "\$(dirname "\$save")"
[ ! -d "\$here/save-before" ] || cp -a "\$here/save-before" "\$save"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=\${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=\${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=\${LSAN_OPTIONS:-suppressions=$root/Tests/lsan.supp}
status=0
"\${1:-$game}" --headless --fixed-step $step --script "\$here/script.txt" || status=\$?
echo "exit status \$status; save folder: \$save"
[ ! -e "\$save/Error.log" ] || cat "\$save/Error.log"
REPRO
  chmod +x "$dir/repro.sh"
  finding="$dir"
  echo "FAIL: segment $1 of the soak with seed $seed: $2" >&2
  echo "FAIL: the play script, the save folder it started from and repro.sh are in $dir" >&2
}

# Runs one segment; returns 1 after keeping a finding. Arguments: the segment.
run_segment() {
  local segment=$1
  rm -rf "$work/before" "$work/backtrace"
  [ ! -d "$save" ] || cp -a "$save" "$work/before"
  "$soak" --seed "$seed" --segment "$segment" --frames "$segment_frames" --step "$step" \
    --seen "$(seen_list)" > "$work/segment.txt"
  : > "$work/trace"
  CALVORA_TRACE_SCREENS="$work/trace" "$game" --headless --fixed-step "$step" \
    --script "$work/segment.txt" > "$work/out" 2> "$work/err" &
  local pid=$! size=-1 changed=$SECONDS hung=""
  while kill -0 "$pid" 2> /dev/null; do
    sleep 0.5
    local now_size limit=$hang_after
    now_size=$(stat -c %s "$work/trace")
    if [ "$now_size" != "$size" ]; then size=$now_size; changed=$SECONDS; fi
    [ "$size" -gt 0 ] || limit=$start_within
    ! grep -q ' quit$' "$work/trace" || limit=$quit_within
    if [ $((SECONDS - changed)) -ge "$limit" ] && kill -0 "$pid" 2> /dev/null; then
      hung="no frame for $limit s (last: $(tail -n 1 "$work/trace"))"
      if command -v gdb > /dev/null; then
        timeout 60 gdb -batch -p "$pid" -ex "thread apply all bt" > "$work/backtrace" 2>&1 || true
      fi
      kill -KILL "$pid" 2> /dev/null || true
      break
    fi
  done
  local status=0
  wait "$pid" || status=$?
  cat "$work/trace" >> "$trace_all"
  frames=$((frames + $(tail -n 1 "$work/trace" | awk '{ print $1 + 0 }')))

  if [ -n "$hung" ]; then keep_finding "$segment" "hung: $hung"; return 1; fi
  if grep -qE 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' \
    "$work/err"; then
    keep_finding "$segment" "a sanitizer report (exit status $status)"
    return 1
  fi
  if [ $status -ne 0 ]; then keep_finding "$segment" "exit status $status"; return 1; fi
  if grep -q '^calvora:' "$work/err"; then
    keep_finding "$segment" "the game printed: $(grep -m 1 '^calvora:' "$work/err")"
    return 1
  fi
  if [ -e "$save/Error.log" ]; then
    local unexpected
    unexpected=$(tr -d '\r' < "$save/Error.log" | {
      if [ ${#allowed_log_lines[@]} -gt 0 ]; then
        grep -vxE "$(IFS='|'; echo "${allowed_log_lines[*]}")" || true
      else cat; fi
    })
    if [ -n "$unexpected" ]; then
      keep_finding "$segment" "Error.log: $(echo "$unexpected" | head -n 1)"
      return 1
    fi
  fi
  return 0
}

# The frame step changes from segment to segment, so that both short and long steps are played.
steps=(0.05 0.1 0.075)
started=$SECONDS
segment=0
frames=0
last=0
echo "soak: seed $seed for $seconds s, findings go to $findings"
while [ $segment -eq 0 ] || [ $((SECONDS - started + last)) -le "$seconds" ]; do
  step=${steps[$((segment % ${#steps[@]}))]}
  begun=$SECONDS
  run_segment $segment || break
  last=$((SECONDS - begun))
  echo "soak: segment $segment: $(tail -n 1 "$work/trace" | awk '{ print $1 }') frames of $step s in $last s, ended on $(tail -n 1 "$work/trace" | awk '{ print $2, $3 }')"
  segment=$((segment + 1))
done

reached() {  # COLUMN: the forms (2) or dialogs (3) reached, in the order calvora-soak lists them
  local list=""
  for name in $screens; do
    ! awk -v c="$1" -v n="$name" '$c == n { found = 1 } END { exit !found }' "$trace_all" ||
      list="$list $name"
  done
  echo "$list"
}
forms=$(reached 2)
dialogs=$(reached 3)
missing=""
for name in $screens; do
  case " $forms $dialogs " in *" $name "*) ;; *) missing="$missing $name" ;; esac
done
runs=$segment
[ -z "$finding" ] || runs=$((segment + 1))
echo "soak: seed $seed, $runs segments, $frames frames in $((SECONDS - started)) s"
echo "soak: forms reached:$forms"
echo "soak: dialogs reached:$dialogs"
[ -z "$missing" ] || echo "soak: not reached:$missing"
# The frames spent on each form, a segment's frame count starting again from 1.
echo "soak: frames per form: $(awk '$1 < last { last = 0 } { frames[form] += $1 - last; last = $1; form = $2 }
  END { for (f in frames) if (f != "") printf "%s %d, ", f, frames[f] }' "$trace_all" | sed 's/, $//')"
if [ -n "$finding" ]; then
  echo "soak: FAILED, see $finding"
  exit 1
fi
echo "ok"
