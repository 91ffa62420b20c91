#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web edition into build-web/site/: the C++ core with emscripten
# (its own CMake build in build-web/wasm, apart from the desktop build), the
# fonts as WOFF2, the icons, and the page bundled by esbuild.
#   tools/build-web.sh [--tests]   (--tests: also the WebAssembly test programs)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
jobs=${JOBS:-2}

# Debian's emscripten needs node-acorn from Debian's Node.js module folder,
# also when the node on PATH is another one.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

if [[ ! -f $out/wasm/CMakeCache.txt ]]; then
  emcmake cmake -S web -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
targets=(pikoran_core)
[[ ${1:-} == --tests ]] && targets+=(wasm_sheet_listings wasm_scaled_pairs)
cmake --build "$out/wasm" -j "$jobs" --target "${targets[@]}"

# The fonts: IPA Mincho whole (whatever a teacher types in 問題文), IPA
# Gothic only for the sheet's title; made once.
fonts=$out/fonts
mkdir -p "$fonts"
if [[ ! -f $fonts/ipam.woff2 ]]; then
  cp /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf "$out/ipam.ttf"
  woff2_compress "$out/ipam.ttf" >/dev/null
  mv "$out/ipam.woff2" "$fonts/ipam.woff2"
  rm -f "$out/ipam.ttf"
fi
if [[ ! -f $fonts/ipag.woff2 ]]; then
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf \
    --unicodes="U+0020-007E,U+3000-30FF,U+FF01-FF5E" --text="ピコラン問題" \
    --flavor=woff2 --output-file="$fonts/ipag.woff2"
fi
cp /usr/share/doc/fonts-ipafont-mincho/copyright "$fonts/IPA_Font_License.txt"

[[ -f $out/icons/icon-512.png ]] || /usr/bin/python3 web/make_icons.py "$out/icons"

if [[ ! -d web/node_modules || web/package-lock.json -nt web/node_modules/.package-lock.json ]]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
node web/build.mjs --wasm "$out/wasm" --fonts "$fonts" --icons "$out/icons" --out "$out/site"
