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

# The fonts, made once. IPA Mincho draws the sheet and whatever a teacher
# types in 問題文: every character of JIS X 0208 (kana, both levels of kanji,
# the symbols), ASCII and the half-width kana, 2.5 MB instead of the whole
# font's 4.2 MB; the browser falls back to the system's serif face for the
# rare character beyond. IPA Gothic writes only the sheet's title.
fonts=$out/fonts
mkdir -p "$fonts"
if [[ ! -f $fonts/ipam.woff2 ]]; then
  /usr/bin/python3 - >"$out/jis.txt" <<'PY'
import sys
chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xFF61, 0xFFA0)}
for hi in [*range(0x81, 0xA0), *range(0xE0, 0xF0)]:
    for lo in [*range(0x40, 0x7F), *range(0x80, 0xFD)]:
        try:
            chars.add(bytes([hi, lo]).decode("shift_jis"))
        except UnicodeDecodeError:
            pass
sys.stdout.write("".join(sorted(chars)))
PY
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf \
    --text-file="$out/jis.txt" --flavor=woff2 --output-file="$fonts/ipam.woff2"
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
