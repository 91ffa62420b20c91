#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs pikoran-sheet under address-space limits (ulimit -v) and tells, for
# each limit and format, how the run ended: ok, out-of-memory (the one
# line "out of memory"), refused (the one line of a limit below what a run
# needs), other-STATUS, or signal-N; and whether it left anything behind.
#
#   memory-sweep.sh SHEET FROM TO STEP [FORMATS] [-- EXTRA ARGS]
#
# FROM, TO, STEP in KiB; FORMATS defaults to "pdf png svg". One line a run:
#   LIMIT FORMAT STATUS LEFT LINE
# where LEFT is the number of entries left in the run's folder beyond the
# file asked for. A summary follows.
set -u
sheet=${1:?usage: memory-sweep.sh SHEET FROM TO STEP [FORMATS] [-- ARGS]}
from=${2:?} to=${3:?} step=${4:?}
shift 4
formats="pdf png svg"
if [[ $# -gt 0 && "$1" != "--" ]]; then formats=$1; shift; fi
[[ $# -gt 0 && "$1" == "--" ]] && shift
extra=("$@")

declare -A tally
for ((limit = from; limit <= to; limit += step)); do
  for format in $formats; do
    dir=$(mktemp -d)
    err=$(cd "$dir" && ulimit -c 0 && ulimit -v "$limit" &&
          exec "$sheet" --quiet "${extra[@]}" -o "sheet.$format" 2>&1 >/dev/null)
    status=$?
    entries=$(find "$dir" -mindepth 1 | wc -l)
    wanted=0
    [[ $status -eq 0 ]] && wanted=$(find "$dir" -mindepth 1 -name 'sheet*' | wc -l)
    left=$((entries - wanted))
    line=$(printf '%s' "$err" | head -c 200 | tr '\n' '|')
    if [[ $status -eq 0 ]]; then kind=ok
    elif [[ $status -eq 1 && $(printf '%s\n' "$err" | wc -l) -eq 1 &&
            "$err" == "pikoran-sheet: out of memory" ]]; then kind=out-of-memory
    elif [[ $status -eq 1 && $(printf '%s\n' "$err" | wc -l) -eq 1 &&
            "$err" == "pikoran-sheet: ulimit -v of "*" KiB a run needs" ]]; then kind=refused
    elif [[ $status -gt 128 ]]; then kind=signal-$((status - 128))
    else kind=other-$status
    fi
    [[ $left -gt 0 ]] && kind="$kind+left"
    tally[$kind]=$(( ${tally[$kind]:-0} + 1 ))
    echo "$limit $format $kind $left $line"
    rm -rf "$dir"
  done
done
echo "summary:"
for k in "${!tally[@]}"; do echo "  $k ${tally[$k]}"; done
