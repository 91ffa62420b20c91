#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test in the plain build and in the AddressSanitizer one, and
# the tests of what runs on several threads (output/, exporter/, the
# window's hand-over to the print server) in the ThreadSanitizer one.
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

status=0
for dir in build build-asan build-tsan; do
  echo "== tests in $dir"
  ctest --test-dir "$dir" --output-on-failure -j 2 || status=1
done
exit $status
