#!/usr/bin/env bash
# Starts the real window program under Xvfb, clicks the demo button and presses Esc (twice) through
# the X server, and checks from the program's log that both arrived and the program ended cleanly.
set -u
source "$(dirname "$0")/../../support/xvfb_game.sh"
program=$1
work=$2
assets=${3:-.}
freshFolder "$work"

clickAndBack() {
  local log="$2/data/log.txt"
  startGame "$1" --demo --data-dir "$2/data" --assets "$3"
  # Input is not delivered while a screen change runs: each is repeated until the log shows it.
  retryUntil "demo: button tapped" "$log" 20 clickAt 384 351 || { kill $pid; exit 4; }  # design (512, 300)
  retryUntil "demo: back key" "$log" 20 pressKey Escape || { kill $pid; exit 4; }
  retryUntil "demo: back key" "$log" 20 pressKey Escape || { kill $pid; exit 4; }
  waitForExit "still running" || exit 4
  wait $pid
}
runInXvfb clickAndBack "$program" "$work" "$assets"
status=$?
log="$work/data/log.txt"
cat "$log" 2>/dev/null
[ $status -eq 0 ] || { echo "program/xvfb status $status"; exit 1; }
grep -q "demo: button tapped" "$log" || { echo "the click did not reach the button"; exit 1; }
[ "$(grep -c "demo: back key" "$log")" -eq 2 ] || { echo "the back key was not seen twice"; exit 1; }
echo "window click and back key: ok"
