#!/usr/bin/env bash
# Peak memory (largest resident set) and wall time of the program on the hostile inputs of
# the second hostile pass: large printer streams to PDF and PNG, a 16 MiB key script, a
# CUPS server that never answers, outputs on FIFOs without a reader, and a run killed while
# writing. Prints one Markdown table row per case and program. A run that may block (the
# CUPS server, the FIFOs) is given up after CAP seconds (default 30), any other after
# LONG_CAP (default 600), and shown as such. Measurements, not tests.
#
#   bench/hostile_outputs.sh PROGRAM [PROGRAM...]
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: bench/hostile_outputs.sh PROGRAM [PROGRAM...]" >&2; exit 64; }
cap=${CAP:-30}
long_cap=${LONG_CAP:-600}
work=$(mktemp -d "${TMPDIR:-/tmp}/ovcurve-hostile-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
python3 - <<'EOF'
import random
# A thousand sheets of 32 000 characters printed over one another.
open('text.prn', 'wb').write(b'\x1b@' + (b'A\r' * 32000 + b'\x0c') * 1000)
# 62 letter sheets of 600-dpi random PCL raster: 252 MiB, inside the input bound.
rnd = random.Random(1)
row = 638
with open('raster.prn', 'wb') as f:
    f.write(b'\x1bE')
    for _ in range(62):
        f.write(b'\x1b*t600R\x1b*r1A')
        data = rnd.randbytes(row * 6600)
        head = b'\x1b*b%dW' % row
        f.write(b''.join(head + data[i * row:(i + 1) * row] for i in range(6600)))
        f.write(b'\x1b*rB\x0c')
# A 16 MiB key script of digits.
open('keys.txt', 'w').write('1' * (16 << 20))
# The start-up settings, for the printouts.
fields = [' 8', ' 1', ' 6', ' 1', ' 15', ' 12', ' 60', ' 240', ' 0', ' 100', ' 10']
open('START.OV1', 'w').write(''.join(f + ' ' * (20 - len(f)) for f in fields) + '60')
EOF
# A CUPS server that takes connections and never answers.
python3 -c '
import socket, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0)); s.listen(16); open("port", "w").write(str(s.getsockname()[1]))
held = []
while True: held.append(s.accept()[0])
' &
mute=$!
trap 'kill $mute 2>/dev/null; rm -rf "$work"' EXIT
sleep 0.5
port=$(cat port)

measure() {  # NAME PROGRAM ARGS...: a table row, the run given up after $limit seconds
  local name=$1 program=$2
  shift 2
  local limit=${limit:-$long_cap}
  local started ended status
  started=$(date +%s.%N)
  /usr/bin/time -f "%M" -o rss timeout "$limit" "$program" "$@" >/dev/null 2>err
  status=$?
  ended=$(date +%s.%N)
  local seconds
  seconds=$(echo "$ended - $started" | bc)
  local rss
  rss=$(tail -1 rss)
  if [ "$status" = 124 ]; then
    printf '| %s | %s | not done after %s s: given up |\n' "$name" "$program" "$limit"
  else
    printf '| %s | %s | %.1f MB, %.1f s (status %s) |\n' "$name" "$program" \
      "$(echo "$rss / 1024" | bc -l)" "$seconds" "$status"
  fi
}

echo "| case | program | peak, time |"
echo "|---|---|---|"
for program in "$@"; do
  program=$(realpath "$program")
  measure "1. 1000 sheets of overprinted text to PDF" "$program" render text.prn -o text.pdf
  measure "1. the same, -o -" "$program" render text.prn -o -
  measure "2. 62 sheets of 600-dpi random raster to PDF" "$program" render raster.prn -o raster.pdf
  measure "2. the same to PNG" "$program" render raster.prn -o raster.png
  measure "3. a 16 MiB key script" "$program" --headless --keys-file keys.txt
  CUPS_SERVER=127.0.0.1:$port limit=$cap measure "4. a job to a CUPS server that never answers" \
    "$program" --headless --keys '1{Enter}P1{Enter}X' --printer cups --printer-timeout 2
  rm -f fifo.pdf && mkfifo fifo.pdf
  limit=$cap measure "5. a pages printer on a FIFO without a reader" "$program" --headless \
    --keys '1{Enter}P1{Enter}X' --printer fifo.pdf --printer-timeout 2
  limit=$cap measure "6. render -o onto a FIFO without a reader" "$program" render text.prn -o fifo.pdf
  rm -f fifo.pdf
  # 7: a render killed while writing, then a second run for the same name.
  rm -f .killed.pdf.*.tmp
  "$program" render text.prn -o killed.pdf >/dev/null 2>&1 &
  sleep 2
  kill -KILL $! 2>/dev/null
  wait $! 2>/dev/null  # gone, not a zombie the next run would take for a live writer
  left=$(find . -maxdepth 1 -name '.killed.pdf.*.tmp' | wc -l)
  measure "7. a second run after a killed one" "$program" render raster.prn -o killed.pdf
  after=$(find . -maxdepth 1 -name '.killed.pdf.*.tmp' | wc -l)
  printf '| 7. temporaries of the killed run: left, after the second run | %s | %s, %s |\n' \
    "$program" "$left" "$after"
  rm -f ./*.pdf ./*.png
done
