#!/usr/bin/env bash
# The store page in the real window with WebKitGTK, against a loopback site: the first page loads
# and shows inside the window, a click follows the inside link, the back key goes back, and the
# outside link is refused and reaches the grown-up check (which hides the page while it asks).
# Exits 77 (skipped) when this build or machine has no WebKitGTK that can start.
#   window_store.sh PROGRAM WORK ASSETS SITE_SERVER X_SCREENSHOT
set -u
source "$(dirname "$0")/../../support/xvfb_game.sh"
source "$(dirname "$0")/../../support/site_server.sh"
program=$1
work=$2
assets=$3
server=$4
shooter=$5
freshFolder "$work"

startSite "$server" "$work" || { echo "the site server did not start"; exit 1; }

storeWindow() {
  local program=$1 work=$2 assets=$3 port=$4 shooter=$5
  local log="$work/data/log.txt" screens="$work/data/analytics.log" store="http://127.0.0.1:$4"
  startGame "$program" --data-dir "$work/data" --assets "$assets" --seed 5 --store-url "$store"
  waitForLine "screen SceneBahasa" "$screens" 100 || { kill $pid; exit 4; }
  retryUntil "screen SceneLoading" "$screens" 40 clickAt 384 433   # English, design (512, 190)
  waitForLine "screen SceneMenu" "$screens" 100 || { kill $pid; exit 4; }
  retryUntil "screen SceneTokoZuvo" "$screens" 40 clickAt 241 412  # the store button, design (321, 218)
  # The web plug-in loads with the first page.
  waitForLine "web: loaded $store/com.zuvoworks.tarvoklinik/android" "$log" 150 || {
    grep -q "web pages show as offline" "$log" && { kill $pid; exit 77; }
    kill $pid; exit 5
  }
  # The page shows inside the window: the inside link's blue where the web view lies.
  shot() { "$shooter" "$wid" "$work/$1" "$2" "$3" "$4" 2>>"$work/shots.log"; }
  for _ in $(seq 50); do shot store_page_window.png 300 290 9fd8ff && break; sleep 0.2; done
  shot store_page_window.png 300 290 9fd8ff || { kill $pid; exit 6; }
  retryUntil "web: loaded $store/store/two" "$log" 20 clickAt 300 290
  retryUntil "web: loaded $store/com.zuvoworks.tarvoklinik/android" "$log" 20 pressKey Escape
  retryUntil "grown-up check asked before opening http://localhost:$port/outside" "$log" 20 clickAt 300 470
  # The check is drawn by the game: the page steps aside while it asks.
  for _ in $(seq 50); do shot grown_up_check_window.png 130 200 fff6de && break; sleep 0.2; done
  shot grown_up_check_window.png 130 200 fff6de || { kill $pid; exit 7; }
  retryUntil "grown-up check: cancelled" "$log" 20 clickAt 384 474
  kill $pid; wait $pid; true
}
runInXvfb storeWindow "$program" "$work" "$assets" "$port" "$shooter"
status=$?
log="$work/data/log.txt"
grep -E "^(web|host):" "$log" 2>/dev/null
cat "$work/server.log" "$work/shots.log" 2>/dev/null
case $status in
  0) ;;
  77) echo "SKIPPED: WebKitGTK cannot start here ($(grep -m1 'offline' "$log"))"; exit 77 ;;
  *) echo "program/xvfb status $status"; exit 1 ;;
esac
fail() { echo "$1"; exit 1; }
grep -q "GET /store/two 200" "$work/server.log" || fail "the inside link was not followed"
[ "$(grep -c "web: loaded http://127.0.0.1:$port/com.zuvoworks.tarvoklinik/android" "$log")" -ge 2 ] ||
  fail "the back key did not go back to the first page"
grep -q "navigation to http://localhost:$port/outside refused" "$log" || fail "the outside link was not refused"
grep -q "GET /outside" "$work/server.log" && fail "the outside page was loaded in the game"
grep -q "host: open http://localhost" "$log" && fail "the outside address was opened without a grown-up"
echo "window store page: ok"
