#!/usr/bin/env bash
# Prints through a CUPS server of the test's own: cupsd on a private loopback port with its
# own folders, a queue whose device is a file and which passes each PDF through unchanged. Checks that the file the queue wrote is the
# PDF the program made (page count and size), that a stopped or missing queue gives the
# program's printing error box, and that batch printing reaches the queue too. The machine's
# own CUPS is never touched.
# Usage: cups_test.sh OVCURVE
set -euo pipefail
bin=$(readlink -f "$1")
command -v cupsd >/dev/null || PATH=$PATH:/usr/sbin
root=$(mktemp -d)
cupsd_pid=
mute_pid=
cleanup() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null || true
  [ -n "$mute_pid" ] && kill "$mute_pid" 2>/dev/null && wait "$mute_pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$root"/{spool,cache,state,log,tmp,ppd,out,work}
chmod 1777 "$root/out" "$root/tmp"
chmod 755 "$root"
cat >"$root/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
DefaultAuthType None
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$root/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $root
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
Sandboxing Relaxed
Printcap $root/printcap
CONF
cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=127.0.0.1:$port
for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
lpstat -r >/dev/null

here=$(cd "$(dirname "$0")" && pwd)
lpadmin -p office -E -v "file://$root/out/office.out" -P "$here/pass_through.ppd" 2>"$root/lpadmin.err" || { cat "$root/lpadmin.err" "$root/log/error_log" >&2; exit 1; }
lpadmin -d office

# Waits until the queue has no job left and its output file holds a whole PDF.
wait_for_pdf() {
  for _ in $(seq 200); do
    if [ -z "$(lpstat -o office 2>/dev/null)" ] && [ -s "$root/out/office.out" ] &&
       tail -c 1024 "$root/out/office.out" | grep -q '%%EOF'; then return 0; fi
    sleep 0.1
  done
  echo "the queue wrote no PDF" >&2; cat err.txt >&2; lpstat -o >&2; ls -la "$root/out" >&2
  cat "$root/log/error_log" >&2 || true
  return 1
}
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
size() { pdfinfo "$1" | awk '/^Page size:/ {print $3 "x" $5; exit}'; }

cd "$root/work"
# The P command on a LaserJet to the named queue: the queue gets the program's PDF.
"$bin" --headless --keys '1 P2{Enter}X' --printer cups:office --events ev.jsonl 2>err.txt
wait_for_pdf
[ "$(pages "$root/out/office.out")" = 2 ] || { echo "pages: $(pages "$root/out/office.out")" >&2; exit 1; }
[ "$(size "$root/out/office.out")" = 612x792 ] || { echo "size: $(size "$root/out/office.out")" >&2; exit 1; }
if grep -q 'Printing Error' ev.jsonl; then echo "error box for a ready queue" >&2; exit 1; fi
# The default queue, and a K&E job on its wide sheet.
rm -f "$root/out/office.out"
"$bin" --headless --keys '1 P3{Enter}X' --printer cups 2>err.txt
wait_for_pdf
[ "$(size "$root/out/office.out")" = 1224x792 ] || { echo "K&E size: $(size "$root/out/office.out")" >&2; exit 1; }

# Batch printing to the queue, keeping the PDF as well: the file the queue wrote is that PDF,
# byte for byte but for its creation date.
"$bin" --headless --keys '1 SMOTOR1{Enter}X'
rm -f "$root/out/office.out"
"$bin" print MOTOR1.OV1 --printer epson --cups office -o kept.pdf
wait_for_pdf
undated() { sed -E 's|/CreationDate \([^)]*\)||; s|/ModDate \([^)]*\)||' "$1"; }
cmp <(undated "$root/out/office.out") <(undated kept.pdf) ||
  { echo "the queue's file is not the program's PDF" >&2; exit 1; }
[ "$(pages kept.pdf)" = 2 ]

# A stopped queue, a missing one, one that takes no jobs, one whose server refuses them and
# a server out of reach are printers that are not ready, each saying which it is.
cupsdisable office
for queue in refuser rejecting; do
  lpadmin -p $queue -E -v "file://$root/out/$queue.out" -P "$here/pass_through.ppd" 2>/dev/null
done
lpadmin -p refuser -u allow:nobody-here
cupsreject rejecting
closed=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
not_ready() {  # DEST REASON [CUPS_SERVER]
  local status=0
  CUPS_SERVER=${3:-$CUPS_SERVER} timeout 60 "$bin" --headless --keys '1 P2{Enter}X' \
    --printer "$1" --printer-timeout 1 --events ev.jsonl 2>err.txt || status=$?
  [ "$status" = 0 ] || { echo "$1: status $status" >&2; exit 1; }
  grep -q "Printing Error" ev.jsonl || { echo "$1: no printing error box" >&2; cat err.txt >&2; exit 1; }
  grep -q "not ready: $2" err.txt || { echo "$1: not '$2'" >&2; cat err.txt >&2; exit 1; }
}
not_ready cups:office 'the queue is stopped (paused)'
not_ready cups:nosuch 'no such queue'
not_ready cups:rejecting 'the queue does not accept jobs'
not_ready cups:refuser 'the job was refused'
not_ready cups:office "cannot reach the CUPS server 127.0.0.1:$closed (no connection could be made)" \
  "127.0.0.1:$closed"
# A stopped cupsd takes connections and answers none: given up after the timeout.
kill -STOP "$cupsd_pid"
started=$SECONDS
not_ready cups:office "cannot reach the CUPS server $CUPS_SERVER (it did not answer for 1 s)"
kill -CONT "$cupsd_pid"
[ $((SECONDS - started)) -lt 30 ] || { echo "a stopped server kept the job waiting" >&2; exit 1; }
# A server that says the queue is ready and then never answers the job itself.
python3 "$here/mute_at_job.py" >"$root/mute.port" &
mute_pid=$!
for _ in $(seq 50); do [ -s "$root/mute.port" ] && break; sleep 0.1; done
mute=127.0.0.1:$(cat "$root/mute.port")
started=$SECONDS
not_ready cups:office "cannot reach the CUPS server $mute (it did not answer for 1 s)" "$mute"
[ $((SECONDS - started)) -lt 30 ] || { echo "a server mute at the job kept it waiting" >&2; exit 1; }
status=0
"$bin" print MOTOR1.OV1 --printer epson --cups refuser 2>err.txt || status=$?
[ "$status" = 1 ] && grep -q 'the job was refused' err.txt ||
  { echo "print --cups to a refusing queue: status $status" >&2; cat err.txt >&2; exit 1; }
echo "cups: ok"
