#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web edition's tests: the WebAssembly core against the native build
# (the listings of a few thousand sheets, Scaled of millions of pairs), the
# page's lint and types, and the page in Debian's chromium and Firefox ESR.
# Needs the plain build (build/) for the native halves and pikoran-sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

tools/build-web.sh --tests
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

echo "== WebAssembly core against the native build"
build/bin/web_scaled_pairs dump "$scratch/scaled.bin"
timeout 300 node build-web/wasm/wasm_scaled_pairs.js check "$scratch/scaled.bin" || status=1
build/bin/web_sheet_listings >"$scratch/native.txt"
timeout 600 node build-web/wasm/wasm_sheet_listings.js >"$scratch/wasm.txt" || status=1
if cmp -s "$scratch/native.txt" "$scratch/wasm.txt"; then
  echo "$(wc -l <"$scratch/native.txt") sheet listings equal"
else
  echo "FAIL: the sheet listings differ (first differences below; sheet_listings N lists sheet N)"
  diff "$scratch/native.txt" "$scratch/wasm.txt" | head -10
  status=1
fi

echo "== the page: lint, format, types"
(cd web && npx eslint . && npx prettier --check src test build.mjs serve.mjs && npx tsc -p .) || status=1

echo "== the page in chromium and Firefox ESR"
timeout 1200 node web/test/run.mjs build-web/site --exporter build/bin/pikoran-sheet || status=1
exit $status
