#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The small-screen layout test in a real X server with a window manager
# (Xvfb and openbox), whose title bar and frame the window must fit too:
#   small_screen_x11.sh WINDOW_TESTS WIDTH HEIGHT SCALE
set -euo pipefail
tests=$1 width=$2 height=$3 scale=$4
ready=$(mktemp -u)
trap 'rm -f "$ready"' EXIT
export PIKORAN_TESTS=$tests PIKORAN_SCALE=$scale PIKORAN_READY=$ready
exec xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash -c '
  openbox --startup "touch $PIKORAN_READY" >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do [[ -e $PIKORAN_READY ]] && break; sleep 0.1; done
  [[ -e $PIKORAN_READY ]] || { echo "openbox did not start" >&2; exit 1; }
  status=0
  PIKORAN_SMALL_SCREEN=1 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$PIKORAN_SCALE \
    "$PIKORAN_TESTS" --gtest_filter=Layout.SmallScreen* || status=$?
  kill "$wm" 2>/dev/null || true
  exit "$status"'
