#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the window when there is a display to show it on. Without one, it
# does the program's main job headlessly: a sample problem sheet and its
# answer sheet, written to pikoran-sample.pdf in the current folder.
set -euo pipefail
bin="$(cd "$(dirname "$0")/.." && pwd)/build/bin"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin/pikoran"
fi

"$bin/pikoran-sheet" --answers -o pikoran-sample.pdf
echo "pikoran: no display, so no window; wrote a sample problem sheet and its answer sheet to $PWD/pikoran-sample.pdf"
