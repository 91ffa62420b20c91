#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmarks of the plain build: the sheet on each surface and the
# PNG encoding of a page (Google Benchmark; extra arguments go to it, e.g.
# --benchmark_filter=Preview), then whole pikoran-sheet runs, side by side
# with pikoran-sheet as it was before PNG pages were written in parallel
# (commit BENCH_BEFORE, default 63353aa), built once into a folder outside
# the tree (BENCH_BEFORE_DIR, default /tmp/pikoran-before-REV).
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
build/bin/sheet_bench "$@"
build/bin/window_bench "$@"

after=$PWD/build/bin/pikoran-sheet
rev=${BENCH_BEFORE:-63353aa}
before_dir=${BENCH_BEFORE_DIR:-${TMPDIR:-/tmp}/pikoran-before-$rev}
before=$before_dir/build/bin/pikoran-sheet
if [[ ! -x $before ]]; then
  echo
  echo "Building pikoran-sheet as of $rev into $before_dir (once) ..."
  rm -rf "$before_dir"
  mkdir -p "$before_dir/src"
  if git archive "$rev" | tar -x -C "$before_dir/src" &&
    cmake -S "$before_dir/src" -B "$before_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPIKORAN_BENCH=OFF >/dev/null &&
    cmake --build "$before_dir/build" --target pikoran-sheet -j "$(nproc)" >/dev/null; then
    :
  else
    echo "(could not build $rev: the runs below are of this build only)"
  fi
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One run of a program in its own empty folder: "seconds KiB" (the wall
# time to the millisecond, the peak resident memory from /usr/bin/time).
run() {  # program, folder, then the arguments
  local program=$1 folder=$2 start end
  shift 2
  rm -rf "$folder"
  mkdir -p "$folder"
  start=$(date +%s%N)
  (cd "$folder" && /usr/bin/time -f "%M" -o "$tmp/peak" "$program" --seed=1 "$@" \
    >/dev/null 2>"$tmp/err") || { cat "$tmp/err" >&2; return 1; }
  end=$(date +%s%N)
  echo "$(awk "BEGIN { print ($end - $start) / 1e9 }") $(cat "$tmp/peak")"
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# A row: the label, how many times to run, then the arguments. Before and
# after take turns; the medians of wall time and of peak memory are shown.
compare() {
  local label=$1 times=$2
  shift 2
  local b_s="" b_k="" a_s="" a_k="" i s k
  for ((i = 0; i < times; i++)); do
    if [[ -x $before ]]; then
      read -r s k < <(run "$before" "$tmp/before" "$@")
      b_s+="$s"$'\n' b_k+="$k"$'\n'
    fi
    read -r s k < <(run "$after" "$tmp/after" "$@")
    a_s+="$s"$'\n' a_k+="$k"$'\n'
  done
  local as ak
  as=$(median <<<"${a_s%$'\n'}")
  ak=$(median <<<"${a_k%$'\n'}")
  if [[ -x $before ]]; then
    local bs bk
    bs=$(median <<<"${b_s%$'\n'}")
    bk=$(median <<<"${b_k%$'\n'}")
    printf '%-52s %8.3f s %7.1f MiB   %8.3f s %7.1f MiB   %5.2fx\n' "$label" "$bs" \
      "$(awk "BEGIN { print $bk / 1024 }")" "$as" "$(awk "BEGIN { print $ak / 1024 }")" \
      "$(awk "BEGIN { print ($as > 0 ? $bs / $as : 0) }")"
  else
    printf '%-52s %8s   %7s       %8.3f s %7.1f MiB\n' "$label" "-" "-" "$as" \
      "$(awk "BEGIN { print $ak / 1024 }")"
  fi
}

# How the PNG files of the last comparison differ in size, page by page.
sizes() {
  [[ -x $before ]] || return 0
  local bigger=0 pages=0 b_total=0 a_total=0 f b a
  for f in "$tmp/after"/*.png; do
    b=$(stat -c %s "$tmp/before/${f##*/}")
    a=$(stat -c %s "$f")
    pages=$((pages + 1)) b_total=$((b_total + b)) a_total=$((a_total + a))
    ((a <= b)) || bigger=$((bigger + 1))
  done
  printf '  PNG files: %d pages, %.1f MB before, %.1f MB after; %d larger than before\n' \
    "$pages" "$(awk "BEGIN { print $b_total / 1e6 }")" "$(awk "BEGIN { print $a_total / 1e6 }")" \
    "$bigger"
}

echo
echo "pikoran-sheet, whole runs: wall time and peak resident memory (medians),"
echo "before ($rev) and after, on $(nproc) processors:"
printf '%-52s %21s   %21s   %6s\n' "" "before" "after" "faster"
a4=--size=4961x7016
compare "--version (the process alone)" 9 --version
compare "--json, 1 sheet (Qt and fonts started, no page)" 9 --json
compare "1 sheet, default size (320 x 441), PNG" 9 -o p.png
compare "1 sheet with answers, A4 PDF" 9 --answers -o p.pdf
compare "100 sheets with answers (200 pages), A4 PDF" 3 --sheets=100 --answers -o p.pdf
compare "10 sheets with answers as PNG, A4 600 dpi" 1 --sheets=10 --answers "$a4" -o p.png
sizes
compare "100 sheets with answers as PNG, A4 600 dpi" 1 --sheets=100 --answers "$a4" -o p.png
sizes
