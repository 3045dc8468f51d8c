#!/usr/bin/env bash
# Builds the Debian package, has lintian check it (no error and no warning), unpacks it into a
# temporary root and runs the unpacked program there: a headless session that prints, `render`
# (PDF, and PNG through its module), `print` and `compare` (the review sheet's module), and
# every module found from the installed library folder; a program copied alone says which
# module is missing. Also checks what `cmake --install` lays out, and that the manual page and
# --help of each install name the settings guide where that install put it.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is missing (run scripts/setup.sh)"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb --field "$deb" Depends | tee "$work/depends"
for lib in libpng libcairo2 libhpdf libcups2 libc6; do
  grep -q "$lib" "$work/depends" || { echo "the package does not depend on $lib" >&2; exit 1; }
done
grep -q libsdl2 "$work/depends" || { echo "the package does not depend on SDL2" >&2; exit 1; }
# Debian's own checks of the package; a warning accepted on purpose belongs in an overrides
# file with its reason.
status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || status=$?
grep -v 'running with root privileges' "$work/lintian.txt" >&2 || true
[ "$status" = 0 ] || fail "lintian found errors or warnings (above)"
# The modules are no shared libraries for anything to link: nothing runs ldconfig for them,
# and the package has no maintainer scripts at all.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control files beyond control and md5sums: $control"
dpkg -x "$deb" "$work/root"
bin=$work/root/usr/bin/ovcurve
modules="libovcurve_window.so libovcurve_png.so libovcurve_sheet.so libovcurve_cups.so"
for f in $(printf 'usr/lib/ovcurve/%s ' $modules) usr/share/man/man1/ovcurve.1.gz \
         usr/share/applications/ovcurve.desktop usr/share/icons/hicolor/128x128/apps/ovcurve.png \
         usr/share/doc/ovcurve/README.md usr/share/doc/ovcurve/LICENSE \
         usr/share/doc/ovcurve/copyright usr/share/doc/ovcurve/changelog.gz; do
  [ -f "$work/root/$f" ] || { echo "missing from the package: $f" >&2; exit 1; }
done
# The changelog's latest entry is the package's version.
version=$(dpkg-deb --field "$deb" Version)
zcat "$work/root/usr/share/doc/ovcurve/changelog.gz" | head -n 1 | grep -q "^ovcurve ($version) " ||
  fail "the changelog's latest entry is not version $version"
# The manual page names the package's settings guide, and the package has it there.
zcat "$work/root/usr/share/man/man1/ovcurve.1.gz" >"$work/package.1"
grep -q '/usr/share/doc/ovcurve/docs/settings\.md' "$work/package.1" ||
  fail "the manual page does not name /usr/share/doc/ovcurve/docs/settings.md"
! grep -q '@[A-Z_]*@' "$work/package.1" || fail "a placeholder is left in the manual page: $(grep '@[A-Z_]*@' "$work/package.1")"
[ -f "$work/root/usr/share/doc/ovcurve/docs/settings.md" ]
"$bin" --help | grep -qx "  $work/root/usr/share/doc/ovcurve/docs/settings.md" ||
  fail "--help of the unpacked program does not name its settings guide: $("$bin" --help | tail -n 4)"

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
alone/ovcurve compare MOTOR1.OV1 MOTOR1.OV1 -o alone.png 2>alone-review.err || status=$?
[ "$status" = 2 ] && [ ! -e alone.png ] \
  && grep -q "cannot draw the review sheet: its module is missing (looked for $work/alone/libovcurve_sheet.so" alone-review.err \
  || { cat alone-review.err >&2; exit 1; }
# Without its module a CUPS queue is a printer that is not ready, and the job is not printed.
status=0
alone/ovcurve print MOTOR1.OV1 --printer laserjet --cups 2>alone-cups.err || status=$?
[ "$status" = 1 ] \
  && grep -q "the printer (the default CUPS queue) is not ready: the CUPS printer's module is missing (looked for $work/alone/libovcurve_cups.so" alone-cups.err \
  || { cat alone-cups.err >&2; exit 1; }

# cmake --install into a prefix gives the same layout, and its manual page and --help name
# the settings guide under that prefix, not the package's.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/ovcurve" ]
for module in $modules; do
  [ -f "$work/prefix/lib/ovcurve/$module" ] || { echo "not installed: lib/ovcurve/$module" >&2; exit 1; }
done
guide=$work/prefix/share/doc/ovcurve/docs/settings.md
[ -f "$guide" ] || fail "not installed: share/doc/ovcurve/docs/settings.md"
zcat "$work/prefix/share/man/man1/ovcurve.1.gz" >"$work/prefix.1"
grep -q "$guide" "$work/prefix.1" && ! grep -q '/usr/share/doc/ovcurve' "$work/prefix.1" ||
  fail "the manual page under $work/prefix does not name $guide alone"
"$work/prefix/bin/ovcurve" --help | grep -qx "  $guide" ||
  fail "--help under $work/prefix does not name $guide: $("$work/prefix/bin/ovcurve" --help | tail -n 4)"
echo "package: ok"
