#!/usr/bin/env bash
# The program in a real window under Xvfb, typed at with xdotool: start-up menu, VGA, leave the
# help page, toggle the frequency, then X. The program must end with status 0, and a
# screenshot of the X screen must show the main screen.
set -euo pipefail
program=$(realpath "${1:?usage: window_test.sh PATH/TO/ovcurve}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is missing (run scripts/setup.sh)"; exit 1; }
done

# A display number nobody uses.
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window test: no free X display number"; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "window test: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

cd "$work"
SDL_AUDIODRIVER=dummy "$program" --events "$work/events.jsonl" >"$work/app.log" 2>&1 &
app_pid=$!

wid=$(timeout 20 xdotool search --sync --name '^ORVELAN-3X Custom Protection Curve$' | head -n 1)
[ -n "$wid" ] || { echo "window test: no window appeared"; cat "$work/app.log"; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 1

wait_for_text() {  # waits until the program has printed the given text
  for _ in $(seq 1 100); do grep -q "$1" "$work/events.jsonl" 2>/dev/null && return 0; sleep 0.1; done
  echo "window test: the program never printed '$1'"; cat "$work/app.log"; exit 1
}

wait_for_text 'Select Video Mode'
xdotool key 1
wait_for_text 'Press any key to continue'
sleep 0.5
xdotool key space
sleep 1
xdotool key 6
sleep 1
xwd -root -silent -out "$work/screen.xwd"
xdotool key x

status=""
for _ in $(seq 1 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    set +e; wait "$app_pid"; status=$?; set -e
    break
  fi
  sleep 0.1
done
app_pid=""
[ -n "$status" ] || { echo "window test: the program did not end after X"; exit 1; }
[ "$status" -eq 0 ] || { echo "window test: exit status $status, expected 0"; cat "$work/app.log"; exit 1; }

python3 "$here/check_main_screen.py" "$work/screen.xwd"
echo "window test: passed"
