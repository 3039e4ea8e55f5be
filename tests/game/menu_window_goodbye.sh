#!/usr/bin/env bash
# The goodbye in the real window under Xvfb: a first start clicked through to the main menu, the
# back key (Esc) for the exit dialog, a click on its exit button, and then the program must end
# by itself with status 0 after the goodbye.
set -u
program=$1
work=$2
assets=$3
rm -rf "$work" && mkdir -p "$work"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  log="$1/data/analytics.log"
  waitFor() { for i in $(seq 150); do grep -q "$1" "$log" 2>/dev/null && return 0; sleep 0.2; done; return 1; }
  "$0" --data-dir "$1/data" --assets "$2" & pid=$!
  wid=$(timeout 20 xdotool search --sync --name "^Tarvo Klinik$" | head -1)
  [ -n "$wid" ] || { echo "no window"; kill $pid; exit 3; }
  waitFor "screen SceneBahasa" || { kill $pid; exit 4; }
  sleep 1.5  # the language panel opens frozen
  # Window pixels are design points at frame zoom 0.75, y from the top.
  xdotool mousemove --window "$wid" 384 433 click 1    # English, design (512, 190)
  waitFor "screen SceneMenu" || { kill $pid; exit 4; }
  sleep 2    # the menu opens frozen for 1.5 s
  xdotool key --window "$wid" Escape
  sleep 1    # the exit dialog is ready after 0.5 s
  xdotool mousemove --window "$wid" 112 51 click 1     # exit button, screen (150, 700)
  waitFor "screen SceneBye" || { echo "no goodbye"; kill $pid; exit 5; }
  for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "still running after the goodbye"; kill $pid; exit 6; fi
  wait $pid' "$program" "$work" "$assets"
status=$?
cat "$work/data/analytics.log" 2>/dev/null
[ $status -eq 0 ] || { echo "program/xvfb status $status"; exit 1; }
echo "window goodbye: ok"
