#!/bin/sh
# Runs the fuzz harnesses of a fuzz build: each over its committed corpus (the seeds and every
# input that once failed) and then on new inputs for SECONDS, under memory limits: no input may
# make a reader allocate more than 128 MB at once or use more than 512 MB in all.
#
#   Tests/Fuzz/run.sh BUILD SECONDS [HARNESS...]
#
# New inputs that reach new code are kept in BUILD/fuzz-corpus/HARNESS (not committed). A crash,
# a sanitizer report, a leak, a timeout or an allocation over the limits stops that harness: the
# input is left in BUILD/fuzz-findings/ and the run fails after the other harnesses have run.
# Each harness's executed inputs are added up in BUILD/fuzz-stats.txt ("HARNESS RUNS" lines).
# JOBS (default 2) harnesses run side by side.
set -u

[ $# -ge 2 ] || { echo "usage: $0 BUILD SECONDS [HARNESS...]" >&2; exit 2; }
build=$(cd "$1" && pwd) || exit 2
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-2}

if [ $# -eq 0 ]; then
  set -- $(cd "$here/Corpus" && ls)
fi

mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"
# The harnesses write each input to a scratch file: in memory when the machine has /dev/shm.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Runs one harness; prints one result line.
run_one() {
  name=$1
  program="$build/fuzz/$name"
  log="$build/fuzz-logs/$name.log"
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  if [ ! -x "$program" ]; then
    echo "FAIL $name: $program is not built"
    return 1
  fi
  # The committed corpus first, as its own run, so that every regression input is tried even
  # when the timed run ends early; then the timed run over both corpora.
  status=0
  "$program" -rss_limit_mb=512 -malloc_limit_mb=128 -timeout=10 \
    -artifact_prefix="$build/fuzz-findings/$name-" -runs=0 "$here/Corpus/$name" \
    >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ] && [ "$seconds" -gt 0 ]; then
    "$program" -rss_limit_mb=512 -malloc_limit_mb=128 -timeout=10 -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$name-" \
      "$work" "$here/Corpus/$name" >>"$log" 2>&1 || status=$?
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  runs=${runs:-0}
  echo "$name $runs" >>"$build/fuzz-stats.txt"
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name (status $status): see $log and $build/fuzz-findings/"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | head -n 5 | sed 's/^/  /'
    return 1
  fi
  echo "ok   $name: $runs new inputs in ${seconds} s"
}

failed=0
pids=""
results="$build/fuzz-logs/results"
rm -f "$results".*
index=0
for name in "$@"; do
  index=$((index + 1))
  (run_one "$name" >"$results.$index") &
  pids="$pids $!"
  # At most $jobs at a time: wait for the oldest before starting more.
  set -- $pids
  if [ $# -ge "$jobs" ]; then
    wait "$1" || failed=1
    shift
    pids="$*"
  fi
done
for pid in $pids; do wait "$pid" || failed=1; done
cat "$results".*
grep -q '^FAIL' "$results".* && failed=1
if [ "$failed" -ne 0 ]; then
  echo "Fuzzing found faults: inputs in $build/fuzz-findings/" >&2
  exit 1
fi
echo "Every harness ran clean."
