#!/usr/bin/env bash
# Starts the real window program under Xvfb, clicks the demo button and presses Esc through the
# X server, and checks from the program's log that both arrived and the program ended cleanly.
set -u
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" --demo --data-dir "$1/data" --assets "$2" & pid=$!
  wid=$(timeout 20 xdotool search --sync --name "^Tarvo Klinik$" | head -1)
  [ -n "$wid" ] || { echo "no window"; kill $pid; exit 3; }
  sleep 1
  # The demo button sits at design (512, 300): window pixel (384, 351) at frame zoom 0.75.
  xdotool mousemove --window "$wid" 384 351 click 1
  sleep 1.5
  xdotool key --window "$wid" Escape
  sleep 1.5
  xdotool key --window "$wid" Escape
  for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; exit 4; fi
  wait $pid' "$program" "$work" "${3:-.}"
status=$?
log="$work/data/log.txt"
cat "$log" 2>/dev/null
[ $status -eq 0 ] || { echo "program/xvfb status $status"; exit 1; }
grep -q "demo: button tapped" "$log" || { echo "the click did not reach the button"; exit 1; }
[ "$(grep -c "demo: back key" "$log")" -eq 2 ] || { echo "the back key was not seen twice"; exit 1; }
echo "window click and back key: ok"
