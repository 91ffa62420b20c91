#!/usr/bin/env bash
# Runs the sheet benchmarks of the plain build; extra arguments go to the
# benchmark program (e.g. --benchmark_filter=Sheet/).
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec build/bin/sheet_bench "$@"
