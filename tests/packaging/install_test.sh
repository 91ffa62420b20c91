#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it: unpacked into an empty root, it holds
# the files of an installed ピコラン and nothing else, names what it needs, and
# both programs run from the unpacked tree alone.
#
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
build=$1 source=$2 version=$3 id=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

debs=("$build"/pikoran_"$version"_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "not exactly one $build/pikoran_${version}_*.deb"
deb=${debs[0]}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

# The file list.
icons=usr/share/icons/hicolor
expected=$(printf '%s\n' usr/bin/pikoran usr/bin/pikoran-sheet \
  "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
  "$icons"/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/"$id.png" \
  "$icons/scalable/apps/$id.svg" \
  usr/share/man/man1/pikoran.1.gz usr/share/man/man1/pikoran-sheet.1.gz \
  usr/share/doc/pikoran/copyright usr/share/doc/pikoran/changelog.gz | sort)
found=$(cd "$root" && find . -type f -printf '%P\n' | sort)
diff <(echo "$expected") <(echo "$found") || fail "the files of the package differ (< expected, > found)"

# Each PNG icon has the size of its folder (width and height from the header).
for png in "$root/$icons"/*x*/apps/"$id.png"; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  read -r width height < <(od -An -j16 -N8 --endian=big -tu4 "$png")
  [[ "${width}x${height}" == "$folder" ]] || fail "$folder icon is ${width}x${height}"
done

# The control data and the release notes name this version; Depends has the
# libraries dpkg-shlibdeps found and what no library reveals.
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is not $version"
zcat "$root/usr/share/doc/pikoran/changelog.gz" | head -1 | grep -qF "pikoran ($version)" ||
  fail "the newest changelog entry is not $version"
grep -m1 '<release ' "$root/usr/share/metainfo/$id.metainfo.xml" | grep -qF "version=\"$version\"" ||
  fail "the newest AppStream release is not $version"
names() { dpkg-deb -f "$deb" "$1" | tr ',' '\n' | sed -E 's/^ +//; s/[ (].*//'; }
for need in libqt6widgets6 libqt6printsupport6 libqt6svg6 fonts-ipafont-mincho \
  fonts-ipafont-gothic qt6-translations-l10n libcups2; do
  names Depends | grep -qx "$need" || fail "Depends lacks $need"
done
names Recommends | grep -qx printer-driver-cups-pdf || fail "Recommends lacks printer-driver-cups-pdf"
# The PNG encoder has its own deflater: libdeflate is only measured against.
if names Depends | grep -q '^libdeflate'; then fail "Depends names libdeflate"; fi

# Nothing in it refers to the build or the source folder.
if grep -rlF -e "$build" -e "$source" "$root"; then fail "files above refer to $build or $source"; fi

# The exporter, from the unpacked tree alone.
cd "$work"
"$root/usr/bin/pikoran-sheet" --sheets 2 --answers -o x.pdf
pages=$(pdfinfo x.pdf | sed -n 's/^Pages: *//p')
[[ "$pages" == 4 ]] || fail "pikoran-sheet --sheets 2 --answers wrote $pages pages, not 4"

# The window. On the offscreen platform it stays up and says nothing; on the
# minimal platform, which saves every picture the window flushes to its
# screen of 240 x 320, it paints its whole window, which fits that small a
# screen by scrolling its 663 x 486 client area.
mkdir -m 700 runtime shots
export XDG_RUNTIME_DIR=$work/runtime
QT_QPA_PLATFORM=offscreen "$root/usr/bin/pikoran" 2>window.err &
pids+=($!)
sleep 3
kill -0 "${pids[-1]}" 2>/dev/null || fail "the window ended by itself: $(cat window.err)"
[[ ! -s window.err ]] || fail "the window said: $(cat window.err)"
kill "${pids[-1]}"

(cd shots && QT_QPA_PLATFORM=minimal:enable_fonts QT_DEBUG_BACKINGSTORE=1 \
  exec "$root/usr/bin/pikoran" >/dev/null 2>&1) &
pids+=($!)
for _ in $(seq 150); do
  [[ -s shots/output0000.png ]] && break
  sleep 0.2
done
[[ -s shots/output0000.png ]] || fail "the window painted nothing within 30 s"
sleep 0.5
read -r width height < <(od -An -j16 -N8 --endian=big -tu4 shots/output0000.png)
((width == 240 && height == 320)) ||
  fail "the window painted ${width}x${height}, not the 240 x 320 of the screen"
echo "the unpacked package holds $(echo "$found" | wc -l) files; both programs ran from it"
