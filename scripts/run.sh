#!/usr/bin/env bash
# Installs what is missing, builds the program and its modules (not the tests), and starts
# ovcurve in its window. It runs in a working folder outside the source tree, where its
# settings files and printouts go: OVCURVE_WORK_DIR, by default ~/ovcurve, made if missing.
# Extra arguments are passed to the program (for example --headless --keys ...); a relative
# path among them is taken from the working folder. JOBS sets how many compiler jobs run at
# once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "run: JOBS must be a number of jobs, not '$jobs'" >&2; exit 64; }
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program depends on its modules, so they are built with it.
cmake --build build -j"$jobs" --target ovcurve
work=${OVCURVE_WORK_DIR:-${HOME:?"run: HOME is not set; set OVCURVE_WORK_DIR to a folder"}/ovcurve}
mkdir -p "$work"
echo "ovcurve: working in $work (settings files and printouts go there;" \
  "OVCURVE_WORK_DIR chooses another folder)" >&2
cd "$work"
exec "$top/build/ovcurve" "$@"
