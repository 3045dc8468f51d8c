#!/usr/bin/env bash
# The browser page's tests: builds the page, then drives Debian's chromium through it and
# compares every session with the native program BINARY (default build/ovcurve).
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=$(realpath "${1:-build/ovcurve}")
page=$(scripts/web.sh --build | tail -n 1)
OVCURVE_BINARY=$binary OVCURVE_PAGE=$page node --test --test-concurrency=1 tests/web/
