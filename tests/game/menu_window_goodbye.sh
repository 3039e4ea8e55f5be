#!/usr/bin/env bash
# The goodbye in the real window under Xvfb: a first start clicked through to the main menu, the
# back key (Esc) for the exit dialog, a click on its exit button, and then the program must end
# by itself with status 0 after the goodbye.
set -u
source "$(dirname "$0")/../support/xvfb_game.sh"
program=$1
work=$2
assets=$3
freshFolder "$work"

goodbye() {
  local log="$2/data/analytics.log"
  startGame "$1" --data-dir "$2/data" --assets "$3"
  waitForLine "screen SceneBahasa" "$log" 150 || { kill $pid; exit 4; }
  sleep 1.5  # the language panel opens frozen
  clickAt 384 433  # English, design (512, 190)
  waitForLine "screen SceneMenu" "$log" 150 || { kill $pid; exit 4; }
  sleep 2    # the menu opens frozen for 1.5 s
  pressKey Escape
  sleep 1    # the exit dialog is ready after 0.5 s
  clickAt 112 51  # exit button, screen (150, 700)
  waitForLine "screen SceneBye" "$log" 150 || { echo "no goodbye"; kill $pid; exit 5; }
  waitForExit "still running after the goodbye" || exit 6
  wait $pid
}
runInXvfb goodbye "$program" "$work" "$assets"
status=$?
cat "$work/data/analytics.log" 2>/dev/null
[ $status -eq 0 ] || { echo "program/xvfb status $status"; exit 1; }
echo "window goodbye: ok"
