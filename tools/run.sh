#!/usr/bin/env bash
# Starts the window when there is a display to show it on.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "pikoran: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the window cannot be shown." >&2
  exit 1
fi
exec build/bin/pikoran
