#!/bin/bash
# window_stress.sh BUILD_DIR [RUNS] -- the real-window tests, RUNS times (default 20) while two
# busy loops keep both cores of a small machine loaded, as on a loaded CI runner: any race between
# a test and the game shows up as a failure. Runs CTest in BUILD_DIR with the sanitizer options of
# `make test` (harmless in a build without sanitizers), prints "N runs, F failures" and exits with
# status 1 when any run failed. Not part of CTest.
set -u
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [RUNS]" >&2
  exit 2
fi
build=$1
runs=${2:-20}
case $runs in '' | *[!0-9]*) echo "$0: RUNS must be a whole number, not '$runs'" >&2; exit 2 ;; esac
[ -f "$build/CTestTestfile.cmake" ] || { echo "$0: no CTest tree in $build" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$source_dir/Tests/lsan.supp

# The load: one busy loop per core, ended with this script however it ends.
loads=()
stop_load() {
  for load in "${loads[@]}"; do kill "$load" 2> /dev/null; done
  for load in "${loads[@]}"; do wait "$load" 2> /dev/null; done
  loads=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM
for _ in 1 2; do
  sh -c 'while :; do :; done' &
  loads+=($!)
done

tests='GameProgram\.(Window|WindowResize|WindowInput|DisplayServers)$'
found=$(cd "$build" && ctest -N -R "$tests" | grep -c 'Test *#')
if [ "$found" -ne 4 ]; then
  echo "$0: $found of the 4 window tests are registered in $build (configure it again)" >&2
  exit 2
fi
# The output of each failed run is kept here.
logs=$build/window-stress
rm -rf "$logs"
mkdir -p "$logs"
failures=0
for run in $(seq "$runs"); do
  if (cd "$build" && ctest --output-on-failure -R "$tests") > "$logs/run.log" 2>&1; then
    echo "run $run: ok"
  else
    failures=$((failures + 1))
    mv "$logs/run.log" "$logs/failure-$run.log"
    echo "run $run: FAILED (see $logs/failure-$run.log)"
    grep -E '\*\*\*|FAIL:' "$logs/failure-$run.log" | sed 's/^/  /'
  fi
done
rm -f "$logs/run.log"
echo "$runs runs, $failures failures"
[ "$failures" -eq 0 ]
