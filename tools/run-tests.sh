#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test in the plain build and in the AddressSanitizer one, and
# the tests of what runs on several threads (output/, exporter/, the
# window's hand-over to the print server) in the ThreadSanitizer one, and
# the web edition's (tools/test-web.sh) meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."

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

# The web edition's tests run beside the others: its build and its
# browsers fill the time the printing tests spend waiting on the print
# server. Its report follows theirs.
web_log=$(mktemp)
trap 'rm -f "$web_log"' EXIT
tools/test-web.sh >"$web_log" 2>&1 &
web=$!

status=0
for dir in build build-asan build-tsan; do
  echo "== tests in $dir"
  ctest --test-dir "$dir" --output-on-failure -j 2 || status=1
done
web_status=0
wait $web || web_status=$?
echo "== the web edition"
cat "$web_log"
[[ $web_status -eq 0 ]] || status=1
exit $status
