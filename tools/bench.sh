#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmarks of the plain build: the sheet on each surface and the
# PNG encoding of a page (Google Benchmark; extra arguments go to it, e.g.
# --benchmark_filter=Preview), then whole pikoran-sheet runs, side by side
# with pikoran-sheet as it was before a run stopped making a throwaway PDF
# and each PNG strip was drawn once (commit BENCH_BEFORE, default adee84d;
# af66ec7 for the figures from before the files were written at the speed
# of the machine), built once into a folder outside the tree
# (BENCH_BEFORE_DIR, default /tmp/pikoran-before-REV), and the PNG
# yardstick: PIL (Debian's python3-pil) writing the same page.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# When and on what: the figures of a loaded machine are not those of a
# quiet one.
machine() {
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) processors, load average" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
}

echo "Benchmarks: $(machine)"
if [[ $# -eq 0 ]]; then
  set -- --benchmark_report_aggregates_only=true  # the medians, not every repetition
fi
build/bin/sheet_bench "$@"
build/bin/window_bench "$@"

# The window's first paint, cold: from exec to the first drawing in its
# window, watched through the X server (bench/first_paint.cpp) under Xvfb
# with no window manager, taking turns with the yardstick, a minimal Qt
# widget program; medians of 10. BENCH_WINDOW_BEFORE names another pikoran
# binary to take turns with as well (say, one built from an earlier commit).
echo
echo "The window's first paint, from exec, under Xvfb; medians of 10 cold starts taking turns,"
echo "and each one's ratio to the minimal Qt widget program's. Start: $(machine)"
echo "  libraries loaded at start: pikoran $(ldd build/bin/pikoran | wc -l)," \
  "minimal-window $(ldd build/bin/minimal-window | wc -l)"
window_programs=(build/bin/minimal-window build/bin/pikoran)
if [[ -n ${BENCH_WINDOW_BEFORE:-} ]]; then window_programs+=("$BENCH_WINDOW_BEFORE"); fi
xdg=$(mktemp -d)
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$xdg" xvfb-run -a -s "-screen 0 1366x768x24" \
  build/bin/window-first-paint --runs 10 "${window_programs[@]}"
rm -rf "$xdg"

after=$PWD/build/bin/pikoran-sheet
rev=${BENCH_BEFORE:-adee84d}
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

# One run of a program in its own empty folder: "wall cpu KiB bytes" (the
# wall time to the millisecond; user + system seconds and the peak resident
# memory from /usr/bin/time; the bytes of the files it wrote).
run() {  # program, folder, then the arguments
  local program=$1 folder=$2 start end
  shift 2
  rm -rf "$folder"
  mkdir -p "$folder"
  start=$(date +%s%N)
  (cd "$folder" && /usr/bin/time -f "%U %S %M" -o "$tmp/usage" "$program" --seed=1 "$@" \
    >/dev/null 2>"$tmp/err") || { cat "$tmp/err" >&2; return 1; }
  end=$(date +%s%N)
  local user sys peak
  read -r user sys peak <"$tmp/usage"
  echo "$(awk "BEGIN { print ($end - $start) / 1e9, $user + $sys }") $peak" \
    "$(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')"
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Figures of the last compare, for the yardstick below.
last_before_cpu="" last_after_cpu=""

# A row: the label, how many times to run, then the arguments. Before and
# after take turns; the medians of wall time, processor time and peak
# memory are shown, and the size of what was written.
compare() {
  local label=$1 times=$2
  shift 2
  local i w c k b
  local -a bw=() bc=() bk=() aw=() ac=() ak=()
  local bb=0 ab=0
  for ((i = 0; i < times; i++)); do
    if [[ -x $before ]]; then
      read -r w c k b < <(run "$before" "$tmp/before" "$@")
      bw+=("$w") bc+=("$c") bk+=("$k") bb=$b
    fi
    read -r w c k b < <(run "$after" "$tmp/after" "$@")
    aw+=("$w") ac+=("$c") ak+=("$k") ab=$b
  done
  local m_aw m_ac m_ak
  m_aw=$(printf '%s\n' "${aw[@]}" | median)
  m_ac=$(printf '%s\n' "${ac[@]}" | median)
  m_ak=$(printf '%s\n' "${ak[@]}" | median)
  last_after_cpu=$m_ac
  echo "$label ($times runs each)"
  if [[ -x $before ]]; then
    local m_bw m_bc m_bk
    m_bw=$(printf '%s\n' "${bw[@]}" | median)
    m_bc=$(printf '%s\n' "${bc[@]}" | median)
    m_bk=$(printf '%s\n' "${bk[@]}" | median)
    last_before_cpu=$m_bc
    awk -v bw="$m_bw" -v bc="$m_bc" -v bk="$m_bk" -v bb="$bb" \
      -v aw="$m_aw" -v ac="$m_ac" -v ak="$m_ak" -v ab="$ab" 'BEGIN {
      printf "  before %8.3f s wall %8.3f s cpu %7.1f MiB %10.1f kB\n", bw, bc, bk / 1024, bb / 1e3
      printf "  after  %8.3f s wall %8.3f s cpu %7.1f MiB %10.1f kB\n", aw, ac, ak / 1024, ab / 1e3
      printf "  after/before %5.2f wall %5.2f cpu\n", (bw > 0 ? aw / bw : 0), (bc > 0 ? ac / bc : 0)
    }'
  else
    awk -v aw="$m_aw" -v ac="$m_ac" -v ak="$m_ak" -v ab="$ab" 'BEGIN {
      printf "  after  %8.3f s wall %8.3f s cpu %7.1f MiB %10.1f kB\n", aw, ac, ak / 1024, ab / 1e3
    }'
  fi
}

echo
echo "pikoran-sheet, whole runs, before ($rev) and after, taking turns; medians."
echo "Start: $(machine)"
a4=--size=4961x7016
compare "--version (the process alone)" 9 --version
compare "--json, 1 sheet (Qt and fonts started, no page)" 9 --json
compare "1 sheet, default size (320 x 441), PNG" 9 -o p.png
compare "1 sheet, A4 PDF" 9 -o p.pdf
compare "1 sheet, PNG, A4 600 dpi, default options (a red hand: RGB)" 5 "$a4" -o p.png
compare "1 sheet, PNG, A4 600 dpi, both hands black (greys: a palette)" 5 "$a4" \
  --long-hand-color '#000000' -o p.png
compare "100 sheets with answers (200 pages), A4 PDF" 5 --sheets=100 --answers -o p.pdf
compare "100 sheets with answers, 200 PNG pages of 320 x 441" 5 --sheets=100 --answers -o p.png
compare "10 sheets with answers as PNG, A4 600 dpi (20 pages)" 3 --sheets=10 --answers "$a4" \
  -o p.png

# The yardstick: PIL writing the first page of that run (RGB, as the
# default options make it) at zlib level 6, in processor seconds; a page of
# the exporter is the processor time of the run over its 20 pages.
if /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  yardstick=$(/usr/bin/python3 tools/png_yardstick.py "$tmp/after/p-1.png" 5)
  echo "A 600-dpi PNG page in yardsticks (PIL writes it at level 6 in $yardstick s):"
  if [[ -n $last_before_cpu ]]; then
    awk -v c="$last_before_cpu" -v y="$yardstick" \
      'BEGIN { printf "  before %.3f s a page, %.2f yardsticks\n", c / 20, c / 20 / y }'
  fi
  awk -v c="$last_after_cpu" -v y="$yardstick" \
    'BEGIN { printf "  after  %.3f s a page, %.2f yardsticks\n", c / 20, c / 20 / y }'
else
  echo "(no PIL for the yardstick: apt-get install python3-pil)"
fi

compare "100 sheets with answers as PNG, A4 600 dpi (200 pages)" 3 --sheets=100 --answers "$a4" \
  -o p.png
echo "End: $(machine)"
