#!/usr/bin/env bash
# Builds ovcurve as a browser page, the folder build-web/page/ (to host on any static web
# server) and the one file build-web/ovcurve.html (to open from a disk), and serves the folder
# on 127.0.0.1 for a look (PORT, default 8000). With --build it only builds and prints the
# one file's path, then the page folder's path as its last line. JOBS sets how many compiler
# jobs run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
scripts/setup.sh --web
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "web: JOBS must be a number of jobs, not '$jobs'" >&2; exit 64; }
# The fonts' tables and the icon come from native tools of the native build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target ovcurve_glyphs make_icon >/dev/null
# pdf-lib goes into the page; puppeteer-core is for tests/web/. Both as package-lock.json pins.
if [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules ]; then
  (cd web && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
  touch web/node_modules
fi
# emcc finds its own JavaScript modules there when this Node.js is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build-web -DOVCURVE_WEB=ON -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DOVCURVE_FONT_CPP="$top/build/generated/font_glyphs.cpp" \
  -DOVCURVE_MAKE_ICON="$top/build/make_icon" >/dev/null
cmake --build build-web -j"$jobs" >/dev/null
page=$top/build-web/page
if [ "${1:-}" = "--build" ]; then
  echo "$top/build-web/ovcurve.html"
  echo "$page"
  exit 0
fi
port=${PORT:-8000}
echo "ovcurve: http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
