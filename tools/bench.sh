#!/usr/bin/env bash
# Runs the benchmarks of the plain build: the sheet on each surface
# (Google Benchmark; extra arguments go to it, e.g. --benchmark_filter=Preview),
# then the exporter's wall time and peak memory for whole runs.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
build/bin/sheet_bench "$@"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
measure() {  # label, then the pikoran-sheet arguments
  local label=$1
  shift
  /usr/bin/time -f "%e %M" -o "$out/time" build/bin/pikoran-sheet --seed=1 "$@" >/dev/null
  read -r seconds kib <"$out/time"
  printf '%-46s %6.2f s  %7.1f MiB peak\n' "$label" "$seconds" "$(awk "BEGIN { print $kib / 1024 }")"
}
echo
echo "pikoran-sheet, whole runs (wall time, peak resident memory):"
measure "1 sheet with answers, A4 PDF" --answers -o "$out/one.pdf"
measure "10 sheets with answers, A4 PDF" --sheets=10 --answers -o "$out/ten.pdf"
measure "100 sheets with answers (200 pages), A4 PDF" --sheets=100 --answers -o "$out/all.pdf"
measure "10 PNGs at 600 dpi A4 (4961x7016)" --sheets=10 --size=4961x7016 -o "$out/ten.png"
measure "100 PNGs at 600 dpi A4 (4961x7016)" --sheets=100 --size=4961x7016 -o "$out/all.png"
