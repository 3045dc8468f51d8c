#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and runs the unpacked program
# there: a headless session that prints, `render` (PDF, and PNG through its module), `print`
# and `compare` (the review sheet's module), and every module found from the installed library
# folder; a program copied alone says which module is missing. Also checks what
# `cmake --install` lays out.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb --field "$deb" Depends | tee "$work/depends"
for lib in libpng libcairo2 libhpdf libcups2 libc6; do
  grep -q "$lib" "$work/depends" || { echo "the package does not depend on $lib" >&2; exit 1; }
done
grep -q libsdl2 "$work/depends" || { echo "the package does not depend on SDL2" >&2; exit 1; }
dpkg -x "$deb" "$work/root"
bin=$work/root/usr/bin/ovcurve
modules="libovcurve_window.so libovcurve_png.so libovcurve_review.so libovcurve_cups.so"
for f in $(printf 'usr/lib/ovcurve/%s ' $modules) usr/share/man/man1/ovcurve.1 \
         usr/share/applications/ovcurve.desktop usr/share/icons/hicolor/128x128/apps/ovcurve.png \
         usr/share/doc/ovcurve/README.md usr/share/doc/ovcurve/LICENSE; do
  [ -f "$work/root/$f" ] || { echo "missing from the package: $f" >&2; exit 1; }
done

cd "$work"
"$bin" --headless --keys '1 P1{Enter}X' --screenshot shot.png
[ -s PRINT001.PRN ] && [ -s PRINT001.PDF ] && [ -s shot.png ]
"$bin" render PRINT001.PRN -o rendered.pdf
[ "$(head -c 5 rendered.pdf)" = "%PDF-" ]
# PNG pages come from the PNG module, found in the installed library folder.
"$bin" render PRINT001.PRN -o rendered.png
[ "$(head -c 8 rendered-page-1.png | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ]
"$bin" --headless --keys '1 SMOTOR1{Enter}X'
"$bin" print MOTOR1.OV1 --printer laserjet -o motor1.prn
[ -s motor1.prn ]
# The review sheet comes from its module; the same settings on both sides: status 0.
"$bin" compare MOTOR1.OV1 MOTOR1.OV1 -o review.pdf
[ "$(head -c 5 review.pdf)" = "%PDF-" ]

# Without a display the installed program reaches its window module and stops at the display.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" 2>window.err || status=$?
[ "$status" = 2 ] || { echo "window start: status $status" >&2; exit 1; }
grep -q "cannot open a display" window.err || { cat window.err >&2; exit 1; }
# A program copied alone says that its module is missing, and where it looked.
mkdir alone && cp "$bin" alone/
status=0
env -u DISPLAY alone/ovcurve 2>alone.err || status=$?
[ "$status" = 2 ] && grep -q "its module is missing (looked for $work/alone/libovcurve_window.so" alone.err \
  || { cat alone.err >&2; exit 1; }
status=0
alone/ovcurve render PRINT001.PRN -o alone.png 2>alone-png.err || status=$?
[ "$status" != 0 ] && [ ! -e alone.png ] \
  && grep -q "the PNG writer's module is missing (looked for $work/alone/libovcurve_png.so" alone-png.err \
  || { cat alone-png.err >&2; exit 1; }
status=0
alone/ovcurve compare MOTOR1.OV1 MOTOR1.OV1 -o alone.pdf 2>alone-review.err || status=$?
[ "$status" = 2 ] && [ ! -e alone.pdf ] \
  && grep -q "cannot draw the review sheet: its module is missing (looked for $work/alone/libovcurve_review.so" alone-review.err \
  || { cat alone-review.err >&2; exit 1; }
# Without its module a CUPS queue is a printer that is not ready, and the job is not printed.
status=0
alone/ovcurve print MOTOR1.OV1 --printer laserjet --cups 2>alone-cups.err || status=$?
[ "$status" = 1 ] \
  && grep -q "the printer (the default CUPS queue) is not ready: the CUPS printer's module is missing (looked for $work/alone/libovcurve_cups.so" alone-cups.err \
  || { cat alone-cups.err >&2; exit 1; }

# cmake --install into a prefix gives the same layout.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/ovcurve" ]
for module in $modules; do
  [ -f "$work/prefix/lib/ovcurve/$module" ] || { echo "not installed: lib/ovcurve/$module" >&2; exit 1; }
done
echo "package: ok"
