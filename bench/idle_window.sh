#!/usr/bin/env bash
# The window's idle cost: the program in a window under Xvfb, brought to the main screen with
# xdotool (1 for VGA, then a key to leave the help page), then left alone. Prints the CPU time
# it used (utime + stime from /proc/PID/stat) over SECONDS idle seconds, in percent of one
# core, or "n/a" when Xvfb or xdotool is missing.
set -euo pipefail
program=$(realpath "${1:?usage: idle_window.sh PATH/TO/ovcurve [SECONDS]}")
seconds=${2:-10}
work=$(mktemp -d)
source "$(dirname "$0")/../tests/window/window_session.sh"
trap window_session_cleanup EXIT
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "n/a"; exit 0; }
done

start_xvfb 141 190 2>/dev/null || { echo "n/a"; exit 0; }
start_window "$program" 2>/dev/null || { echo "n/a"; exit 0; }
to_main_screen 2>/dev/null || { echo "n/a"; exit 0; }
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
