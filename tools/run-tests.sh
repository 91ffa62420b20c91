#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test: the plain build's (build/, made first by make test), the
# AddressSanitizer build's, the ThreadSanitizer build's (what runs on
# several threads: output/, exporter/, the window's hand-over to the print
# server) and the web edition's (tools/test-web.sh).
#
# Four lanes run side by side: the plain build's tests; the web edition;
# each sanitized build, made (tools/build-sanitized.sh) and then tested.
# Compiling runs at a lower priority than the tests, so it takes the time
# the tests leave, above all the printing tests' waits on the print server.
# Each lane's report is printed whole when it ends; the run fails when any
# lane does.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS=${JOBS:-$(nproc)}

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# ThreadSanitizer sleeps a second before every process ends, for threads
# still running then to race with the exit. By then an exporter run's
# drawing threads are joined and its interrupt watcher waits in sigwait; a
# twentieth of that second is kept, instead of a second for each of the
# exporter runs in that build's tests.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:atexit_sleep_ms=50

tests_in() { ctest --test-dir "$1" --output-on-failure -j "$JOBS"; }
sanitized() {
  nice -n "$3" tools/build-sanitized.sh "$1"
  tests_in "$2"
}

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
declare -A lanes=()
lane() {
  local name=$1
  shift
  "$@" >"$logs/$name" 2>&1 &
  lanes[$!]=$name
}
lane "tests in build" tests_in build
lane "the web edition" tools/test-web.sh
# The AddressSanitizer build, the longer lane (most compiling, and then
# printing tests that mostly wait), starts before the ThreadSanitizer one.
lane "build-asan, built and tested" sanitized address build-asan 5
lane "build-tsan, built and tested" sanitized thread build-tsan 15

status=0
start=$SECONDS
while ((${#lanes[@]})); do
  lane_status=0
  wait -n -p ended "${!lanes[@]}" || lane_status=$?
  name=${lanes[$ended]}
  unset "lanes[$ended]"
  echo "== $name ($((SECONDS - start)) s$( ((lane_status)) && echo ", FAILED"))"
  cat "$logs/$name"
  ((lane_status == 0)) || status=1
done
exit $status
