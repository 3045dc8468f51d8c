#!/usr/bin/env bash
# Installs what is missing, builds, and starts ovcurve in its window. Extra arguments are
# passed to the program (for example --headless --keys ...).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec build/ovcurve "$@"
