#!/usr/bin/env bash
# The window's idle cost: the program in a window under Xvfb, brought to the main screen with
# xdotool (1 for VGA, then a key to leave the help page), then left alone. Prints the CPU time
# it used (utime + stime from /proc/PID/stat) over SECONDS idle seconds, in percent of one
# core, or "n/a" when Xvfb or xdotool is missing.
set -euo pipefail
program=$(realpath "${1:?usage: idle_window.sh PATH/TO/ovcurve [SECONDS]}")
seconds=${2:-10}
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "n/a"; exit 0; }
done

display=""
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "n/a"; exit 0; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cd "$work"
SDL_AUDIODRIVER=dummy "$program" --events "$work/events.jsonl" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --name '^ORVELAN-3X Custom Protection Curve$' | head -n 1)
[ -n "$wid" ] || { echo "n/a"; exit 0; }
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
wait_for_text() {
  for _ in $(seq 1 100); do grep -q "$1" "$work/events.jsonl" 2>/dev/null && return 0; sleep 0.1; done
  echo "n/a"; exit 0
}
wait_for_text 'Select Video Mode'
xdotool key 1
wait_for_text 'Press any key to continue'
sleep 0.5
xdotool key space
sleep 2  # the main screen drawn and presented

ticks() {  # utime + stime of the program, in clock ticks
  awk '{print $14 + $15}' "/proc/$app_pid/stat"
}
hz=$(getconf CLK_TCK)
start_ticks=$(ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(ticks)
end_time=$(date +%s.%N)
awk -v t0="$start_ticks" -v t1="$end_ticks" -v s0="$start_time" -v s1="$end_time" -v hz="$hz" \
  'BEGIN { printf "%.2f\n", 100 * (t1 - t0) / hz / (s1 - s0) }'
xdotool key x
