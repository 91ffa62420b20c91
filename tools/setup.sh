#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running and testing need.
# Does nothing when they are all there; uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  clang libclang-rt-14-dev  # the PNG codec's fuzz target (libFuzzer)
  qt6-base-dev qt6-svg-dev libcups2-dev qt6-translations-l10n zlib1g-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxdamage-dev  # make bench: the window's first paint, watched through the X server
  fonts-ipafont-mincho fonts-ipafont-gothic
  cups printer-driver-cups-pdf cups-ipp-utils poppler-utils
  xvfb xauth time openbox  # openbox: the window's small-screen tests under a window manager
  python3 gzip help2man dpkg-dev man-db desktop-file-utils appstream lintian
  python3-pil  # the PNG yardstick of make bench and the web edition's icons
  # The web edition: the C++ core to WebAssembly, its fonts, real browsers.
  emscripten node-acorn python3-fonttools python3-brotli chromium firefox-esr
)
# Node.js for the web edition's page: Debian's unless the machine has one.
command -v node >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

# The web edition's npm packages, pinned in web/package-lock.json.
npm_packages() {
  local web
  web="$(dirname "$0")/../web"
  if [[ ! -d $web/node_modules || $web/package-lock.json -nt $web/node_modules/.package-lock.json ]]; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [[ ${#missing[@]} -eq 0 ]]; then
  npm_packages
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Wait for another package manager run to finish instead of failing.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
"${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
npm_packages
