#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a sanitized copy of the program and its tests.
#   tools/build-sanitized.sh address   AddressSanitizer and UndefinedBehaviorSanitizer,
#                                      compiled by clang (the sanitizers' home; it
#                                      compiles this build in a sixth less time than
#                                      GCC), into build-asan/
#   tools/build-sanitized.sh thread    ThreadSanitizer over what runs on several
#                                      threads (output/, exporter/, the window's
#                                      hand-over to the print server), into build-tsan/
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

case ${1:-} in
  address)
    dir=build-asan
    options=(-DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=ON) ;;
  thread)
    dir=build-tsan
    options=(-DPIKORAN_OUTPUT_ONLY=ON) ;;
  *)
    echo "usage: tools/build-sanitized.sh address|thread" >&2
    exit 2 ;;
esac
# A build-asan/ that GCC compiled (before clang did) is made afresh: CMake
# would drop the folder's settings with the compiler, the sanitizer among
# them, and build it unsanitized.
if [[ $1 == address && -f $dir/CMakeCache.txt ]] &&
  ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DPIKORAN_WERROR=ON -DPIKORAN_SANITIZE="$1" \
  -DPIKORAN_BENCH=OFF "${options[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
