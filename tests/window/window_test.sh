#!/usr/bin/env bash
# The program in a real window under Xvfb, typed at with xdotool: start-up menu, VGA, leave the
# help page, toggle the frequency, full screen and back, a printout, then X. The program must end with
# status 0, and screenshots of the X screen must show the main screen filling the window.
set -euo pipefail
program=$(realpath "${1:?usage: window_test.sh PATH/TO/ovcurve}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/window_session.sh"
trap window_session_cleanup EXIT
fail() { echo "window test: $*"; exit 1; }

for tool in Xvfb xdotool xdpyinfo xwd python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (run scripts/setup.sh)"
done

start_xvfb 91 140 || fail "no X server"
AUDIO_DRIVER=none start_window "$program" || fail "no window"
sleep 1
to_main_screen || fail "the main screen was not reached"
sleep 1
xdotool key 6
sleep 1
xwd -root -silent -out "$work/screen.xwd"
# The window's place and size as X,Y,WIDTH,HEIGHT.
geometry() {
  (eval "$(xdotool getwindowgeometry --shell "$wid")" && echo "$X,$Y,$WIDTH,$HEIGHT")
}
windowed=$(geometry)

# Without a sound device a refused value shows the beep in the title: 1 is below the range
# of setting 1.
xdotool key 1
wait_for_text 'Enter New Value' || fail "setting 1 did not open"
(for _ in $(seq 1 200); do xdotool getwindowname "$wid"; sleep 0.01; done >"$work/titles.txt" 2>/dev/null) &
titles_pid=$!
xdotool key 1 Return
wait "$titles_pid"
grep -q '♪' "$work/titles.txt" || fail "no visible beep in the title: $(sort -u "$work/titles.txt" | tr '\n' '|')"
tail -n 1 "$work/titles.txt" | grep -qv '♪' || fail "the title kept the beep"
xdotool key Escape
sleep 0.5

# Full screen where no window manager gives it (this Xvfb has none): Alt+Enter makes the
# window cover the screen with the picture filling it, whole, and Alt+Enter again gives the
# window back as it was, the picture filling it as before.
# shows_main_screen GEOMETRY NAME: within 5 s, the window has GEOMETRY and the picture fills it.
shows_main_screen() {
  local _
  for _ in $(seq 1 10); do
    if [ "$(geometry)" = "$1" ]; then
      xwd -root -silent -out "$work/$2.xwd"
      python3 "$here/check_main_screen.py" "$work/$2.xwd" "$1" >"$work/$2.txt" 2>&1 && return 0
    fi
    sleep 0.5
  done
  fail "$2: the window is at $(geometry), expected $1; $(cat "$work/$2.txt" 2>/dev/null)"
}
screen=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print "0,0," d[1] "," d[2] }')
xdotool key alt+Return
shows_main_screen "$screen" full-screen
xdotool key alt+Return
shows_main_screen "$windowed" windowed-again

# A printout from the window says where its job file and pages went.
xdotool key p
wait_for_text 'Select Printer Type' || fail "P did not open the printer menu"
xdotool key 1 1 2 5 Return
for _ in $(seq 1 100); do grep -q 'printed to' "$work/app.log" && break; sleep 0.1; done
grep -q "printed to $work/PRINT001.PRN, its pages in PRINT001.PDF" "$work/app.log" ||
  fail "the printout did not say where it went: $(cat "$work/app.log")"
[ -s "$work/PRINT001.PDF" ] || fail "no PRINT001.PDF"
sleep 0.5
xdotool key x

# end_status WHAT: the program's exit status once it has ended (within 10 s), else a failure.
end_status() {
  local status=""
  for _ in $(seq 1 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      set +e; wait "$app_pid"; status=$?; set -e
      break
    fi
    sleep 0.1
  done
  app_pid=""
  [ -n "$status" ] || fail "the program did not end after $1"
  [ "$status" -eq 0 ] || { echo "window test: exit status $status after $1, expected 0"; cat "$work/app.log"; exit 1; }
}
end_status X

python3 "$here/check_main_screen.py" "$work/screen.xwd" "$windowed"

# Ended by the system instead (a session that ends sends SIGTERM, which SDL turns into the
# quit the window's close button gives): the window's code ends the program, which the
# program's own code catches, so the end crosses from the window module into the program.
rm -f "$work/events.fifo" "$work/events.jsonl"
AUDIO_DRIVER=none start_window "$program" || fail "no window the second time"
wait_for_text 'Select Video Mode' || fail "the start-up menu did not appear the second time"
kill -TERM "$app_pid"
end_status SIGTERM
# The record is whole once its reader has met the end of the FIFO the program closed.
wait "$events_pid" 2>/dev/null || true
events_pid=""
grep -q '"event":"end","status":0,"reason":"exit"' "$work/events.jsonl" ||
  fail "no end of the run recorded after SIGTERM: $(tail -n 2 "$work/events.jsonl")"
echo "window test: passed"
