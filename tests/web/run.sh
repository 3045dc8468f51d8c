#!/usr/bin/env bash
# The browser page's tests: builds the page, then drives each of the three engines through it
# (tests/web/engines.mjs: Debian's chromium and firefox-esr headless, WebKitGTK on a virtual
# display of xvfb-run), served and as the one file from a file:// address, and compares every
# session, and every answer of the workbench's panels, with the native program BINARY
# (default build/ovcurve).
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=$(realpath "${1:-build/ovcurve}")
built=$(scripts/web.sh --build)
page=$(tail -n 1 <<<"$built")
one_file=$(tail -n 2 <<<"$built" | head -n 1)
OVCURVE_BINARY=$binary OVCURVE_PAGE=$page OVCURVE_ONE_FILE=$one_file \
  xvfb-run -a node --test --test-concurrency=1 tests/web/
