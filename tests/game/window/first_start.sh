#!/usr/bin/env bash
# The game in its real window under Xvfb: waits out the splash, clicks "English" on the language
# choice through the X server until it takes, and checks from the local analytics log that the screens followed
# in order up to the main menu's place.
set -u
source "$(dirname "$0")/../../support/xvfb_game.sh"
program=$1
work=$2
assets=$3
freshFolder "$work"

firstStart() {
  local log="$2/data/analytics.log"
  startGame "$1" --data-dir "$2/data" --assets "$3"
  waitForLine "screen SceneBahasa" "$log" 100
  # English, design (512, 190), clicked until the language panel (which opens frozen) takes it.
  retryUntil "screen SceneLoading" "$log" 40 clickAt 384 433
  waitForLine "screen SceneMenu" "$log" 100
  kill $pid; wait $pid; true
}
runInXvfb firstStart "$program" "$work" "$assets"
status=$?
[ $status -eq 0 ] || { echo "xvfb status $status"; exit 1; }
log="$work/data/analytics.log"
cat "$log" 2>/dev/null
expected=$'screen SceneSplash\nscreen SceneBahasa\nscreen SceneLoading\nscreen SceneMenu'
[ "$(cat "$log" 2>/dev/null)" = "$expected" ] || { echo "screens were not splash, language, opening, menu"; exit 1; }
echo "window first start: ok"
