#!/usr/bin/env bash
# Runs the same sessions with two builds of the program and compares everything they leave:
# screenshots, text grids, event records, print jobs and their pages, settings files, and the
# subcommands' outputs and exit statuses. For a change that must keep every pixel, key,
# message, printer byte and file byte.
#   scripts/compare_sessions.sh OLD/ovcurve NEW/ovcurve
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: scripts/compare_sessions.sh OLD_PROGRAM NEW_PROGRAM" >&2; exit 64; }
old=$(realpath "$1") new=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One session: a name and the keys it types; every mode, every setting, load and save, the
# three printers, help, a refused entry, a warning answered both ways.
sessions=(
  "vga-main|1{Esc}{shot s.png}{text s.txt}X"
  "ega-main|2{Esc}{shot s.png}{text s.txt}X"
  "cga-main|3{Esc}{shot s.png}{text s.txt}X"
  "help|1{Esc}?{shot h.png}{Esc}{shot s.png}X"
  "edit-all|1{Esc}10500{Enter}205{Enter}30700{Enter}4090{Enter}5020{Enter}67003000{Enter}8030{Enter}90060{Enter}A050{Enter}B080{Enter}C005{Enter}{shot s.png}{text s.txt}X"
  "edit-refused|1{Esc}19999{Enter}{Esc}30100{Enter}{Esc}{shot s.png}X"
  "warn-yes|1{Esc}31000{Enter}Y{shot s.png}X"
  "warn-no|1{Esc}31000{Enter}N{shot s.png}X"
  "save-load|1{Esc}SMOTOR1{Enter}30700{Enter}LMOTOR1{Enter}{shot s.png}{text s.txt}X"
  "load-missing|1{Esc}LNOSUCH{Enter}{shot s.png}X"
  "print-epson|1{Esc}P1150{Enter}{shot s.png}X"
  "print-laserjet|2{Esc}P2075{Enter}{shot s.png}X"
  "print-ke|3{Esc}P3013400{Enter}{shot s.png}X"
  "print-esc|1{Esc}P{Esc}P2{Esc}{shot s.png}X"
  "cga-print|3{Esc}P2175{Enter}SCGA{Enter}{shot s.png}X"
  "quit-menu|4"
  "keys-run-out|1{Esc}3"
)

run_sessions() {
  local program=$1 out=$2
  for entry in "${sessions[@]}"; do
    local name=${entry%%|*} keys=${entry#*|}
    mkdir -p "$out/$name"
    (cd "$out/$name" && set +e
     "$program" --headless --keys "$keys" --events events.jsonl --screenshot final.png \
       --screen-text final.txt >stdout 2>stderr
     echo $? >status)
  done
  # The subcommands, on a file the sessions saved.
  local settings=MOTOR1.OV1 sub=$out/subcommands
  mkdir -p "$sub"
  cp "$out/save-load/MOTOR1.OV1" "$sub/"
  # The review sheet shows the files' times.
  touch -d '2026-01-01 00:00:00 UTC' "$sub/MOTOR1.OV1"
  (cd "$sub" && set +e
   for printer in epson laserjet ke; do
     "$program" print "$settings" --printer $printer -o $printer.prn >/dev/null 2>&1; echo $? >>status
     "$program" print "$settings" --printer $printer -o $printer.pdf >/dev/null 2>&1; echo $? >>status
     "$program" render $printer.prn -o rendered-$printer.pdf >/dev/null 2>&1; echo $? >>status
   done
   "$program" print "$settings" --printer epson --scale 1.5 -o scaled.prn >/dev/null 2>&1; echo $? >>status
   "$program" print "$settings" --printer ke --fla 250.5 -o amps.prn >/dev/null 2>&1; echo $? >>status
   "$program" trip "$settings" >trip.txt 2>&1; echo $? >>status
   "$program" trip "$settings" --at 1.5,3,9 --format csv >trip.csv 2>&1; echo $? >>status
   "$program" trip "$settings" --format json >trip.json 2>&1; echo $? >>status
   "$program" points "$settings" >points.csv 2>&1; echo $? >>status
   "$program" points "$settings" --format json >points.json 2>&1; echo $? >>status
   "$program" points "$settings" --format svg >points.svg 2>&1; echo $? >>status
   "$program" compare "$settings" "$settings" -o review.pdf >/dev/null 2>&1; echo $? >>status
   "$program" print "$settings" --printer epson --scale 9 -o bad.prn >bad.txt 2>&1; echo $? >>status
   "$program" --help >help.txt 2>&1; echo $? >>status
   for c in render print trip points compare; do "$program" --help $c >help-$c.txt 2>&1; echo $? >>status; done
   "$program" --no-such-option >bad-option.txt 2>&1; echo $? >>status)
}

run_sessions "$old" "$work/old"
run_sessions "$new" "$work/new"
if diff -r "$work/old" "$work/new" >"$work/diff"; then
  echo "sessions: $(find "$work/old" -type f | wc -l) files, the same from both programs"
else
  diff -rq "$work/old" "$work/new" | sed "s|$work/||g"
  head -40 "$work/diff"
  echo "sessions differ" >&2
  exit 1
fi
