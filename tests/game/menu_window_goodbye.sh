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
  # Esc opens the exit dialog once the menu has thawed (it opens frozen); the dialog's exit button,
  # screen (150, 700), takes clicks once the dialog is in. Early clicks land where the menu has
  # nothing, so they change nothing.
  exitThroughDialog() {
    pressKey Escape
    retryUntil "screen SceneBye" "$log" 4 clickAt 112 51
  }
  startGame "$1" --data-dir "$2/data" --assets "$3"
  waitForLine "screen SceneBahasa" "$log" 150 || { kill $pid; exit 4; }
  # English, design (512, 190), clicked until the language panel (which opens frozen) takes it.
  retryUntil "screen SceneLoading" "$log" 40 clickAt 384 433 || { kill $pid; exit 4; }
  waitForLine "screen SceneMenu" "$log" 150 || { kill $pid; exit 4; }
  retryUntil "screen SceneBye" "$log" 8 exitThroughDialog || { echo "no goodbye"; kill $pid; exit 5; }
  waitForExit "still running after the goodbye" || exit 6
  wait $pid
}
runInXvfb goodbye "$program" "$work" "$assets"
status=$?
cat "$work/data/analytics.log" 2>/dev/null
[ $status -eq 0 ] || { echo "program/xvfb status $status"; exit 1; }
echo "window goodbye: ok"
