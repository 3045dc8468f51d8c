# Sourced by the window test and the idle-cost benchmark: the program in its window under a
# private Xvfb, brought to the main screen with xdotool. Each function returns 1, after saying
# why on standard error, when its step cannot be done; the caller decides what that means.
# Needs $work (a scratch folder); sets xvfb_pid, DISPLAY, app_pid, events_pid and wid.

window_session_cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${events_pid:-}" ] && kill "$events_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

# start_xvfb FIRST LAST: an Xvfb on the first free display number from FIRST to LAST.
start_xvfb() {
  local display="" n
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number" >&2; return 1; }
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

# start_window PROGRAM: the program in its window, focused, recording what it prints. A file
# gets the record only at the end of the run; a FIFO gets each line as it happens. Sound goes
# to SDL's silent driver, or to $AUDIO_DRIVER ("none" names no driver: no sound device).
start_window() {
  mkfifo "$work/events.fifo" || return 1
  # The program refuses a FIFO that no program reads: this shell holds it open both ways until
  # the program has opened it, so that it has a reader at once and cat's open does not wait.
  # Only the program keeps it open for writing after that, so cat ends when the program does.
  exec 3<>"$work/events.fifo"
  cat "$work/events.fifo" >"$work/events.jsonl" 3>&- &
  events_pid=$!
  (cd "$work" && SDL_AUDIODRIVER=${AUDIO_DRIVER:-dummy} exec "$1" --events "$work/events.fifo" \
     >"$work/app.log" 2>&1 3>&-) &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^ORVELAN-3X Custom Protection Curve$' | head -n 1)
  exec 3>&-
  [ -n "$wid" ] || { echo "no window appeared" >&2; cat "$work/app.log" >&2; return 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
}

# wait_for_text TEXT: until the program has printed TEXT on its screen.
wait_for_text() {
  for _ in $(seq 1 100); do grep -q "$1" "$work/events.jsonl" 2>/dev/null && return 0; sleep 0.1; done
  echo "the program never printed '$1'" >&2
  cat "$work/app.log" >&2
  return 1
}

# to_main_screen: VGA from the start-up menu, then a key to leave the help page.
to_main_screen() {
  wait_for_text 'Select Video Mode' || return 1
  xdotool key 1
  wait_for_text 'Press any key to continue' || return 1
  sleep 0.5
  xdotool key space
}
