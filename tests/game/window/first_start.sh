#!/usr/bin/env bash
# The game in its real window under Xvfb: waits out the splash, clicks "English" on the language
# choice through the X server, and checks from the local analytics log that the screens followed
# in order up to the main menu's place.
set -u
program=$1
work=$2
assets=$3
rm -rf "$work" && mkdir -p "$work"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" --data-dir "$1/data" --assets "$2" & pid=$!
  wid=$(timeout 20 xdotool search --sync --name "^Tarvo Klinik$" | head -1)
  [ -n "$wid" ] || { echo "no window"; kill $pid; exit 3; }
  for i in $(seq 100); do grep -q "screen SceneBahasa" "$1/data/analytics.log" 2>/dev/null && break; sleep 0.2; done
  sleep 1.5
  # The English button sits at design (512, 190): window pixel (384, 433) at frame zoom 0.75.
  xdotool mousemove --window "$wid" 384 433 click 1
  for i in $(seq 100); do grep -q "screen SceneMenu" "$1/data/analytics.log" 2>/dev/null && break; sleep 0.2; done
  kill $pid; wait $pid; true' "$program" "$work" "$assets"
status=$?
[ $status -eq 0 ] || { echo "xvfb status $status"; exit 1; }
log="$work/data/analytics.log"
cat "$log" 2>/dev/null
expected=$'screen SceneSplash\nscreen SceneBahasa\nscreen SceneLoading\nscreen SceneMenu'
[ "$(cat "$log" 2>/dev/null)" = "$expected" ] || { echo "screens were not splash, language, opening, menu"; exit 1; }
echo "window first start: ok"
