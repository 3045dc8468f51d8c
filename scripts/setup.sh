#!/usr/bin/env bash
# Installs the Debian packages ovcurve needs to build, run and test; with --bench also the
# benchmarks' extras, with --web what the browser page and its tests need. Safe to run
# again: it installs only what is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev          # window, keyboard, sound
  libpng-dev zlib1g-dev  # screenshots; the font converter reads the gzipped console fonts
  libhpdf-dev          # PDF pages of printouts (the standard fonts built in)
  libcairo2-dev        # PNG pages of printouts (the PNG module), the review sheet
  libcups2-dev         # printing on the office printer through CUPS
  libcli11-dev         # the command lines' option tables (header-only)
  libtomlplusplus-dev  # the study file's TOML parser (header-only)
  cups                 # the tests print through a CUPS server of their own
  console-setup-linux  # the VGA console fonts Uni2-VGA8/14/16
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils x11-apps  # the window test (xdpyinfo, xwd)
  poppler-utils        # looking at rendered PDF pages
  python3              # the window test reads its screen dump
  clang libclang-rt-dev  # fuzzing
  dpkg-dev             # dpkg-shlibdeps: the Debian package's dependencies
  lintian              # the package test has Debian's checks look at the package
  clang-format         # the test command checks the formatting
)
want_bench=false want_web=false
for arg in "$@"; do
  case $arg in
    --bench) want_bench=true ;;
    --web) want_web=true ;;
    *) echo "usage: scripts/setup.sh [--bench] [--web]" >&2; exit 64 ;;
  esac
done
if $want_bench; then
  packages+=(python3-matplotlib)  # the peer drawing of scripts/bench.sh
fi
if $want_web; then
  packages+=(
    emscripten          # the program as WebAssembly (scripts/web.sh)
    chromium            # the page's tests (tests/web/) in three engines: Blink,
    firefox-esr         # Gecko,
    webkit2gtk-driver   # and WebKitGTK (WebKitWebDriver, MiniBrowser), on xvfb's display
  )
  # npm installs pdf-lib and puppeteer-core; a Node.js of the machine's own is fine too.
  command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "ovcurve needs these Debian packages; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
