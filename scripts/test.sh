#!/usr/bin/env bash
# Checks the formatting, builds ovcurve and runs every test: the normal build (unit, end-to-end and window tests),
# the unit and end-to-end tests again with AddressSanitizer and UndefinedBehaviorSanitizer,
# the browser page against the native program in Chromium, and each libFuzzer target for
# about half a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
scripts/check_format.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOVCURVE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp
(cd build-sanitize && ctest --output-on-failure -j"$jobs")

# The browser page against the native program.
tests/web/run.sh build/ovcurve

# Every fuzzer for a bounded time (about half a minute each).
scripts/fuzz.sh
