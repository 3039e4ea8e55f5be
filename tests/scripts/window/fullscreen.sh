#!/usr/bin/env bash
# --fullscreen on a 1920x1080 X screen, with no window manager and under openbox: the window is
# the display's size at 0,0, the game's screen is the display's (the wide layout), the menu fills
# it to both edges (no black bars), and the window's class is the menu entry's StartupWMClass.
#   fullscreen.sh PROGRAM WORK ASSETS X_SCREENSHOT nowm|openbox
set -u
source "$(dirname "$0")/../../support/xvfb_game.sh"
program=$1 work=$2 assets=$3 shooter=$4 wm=$5
freshFolder "$work"
if [ "$wm" = openbox ] && ! command -v openbox >/dev/null; then
  echo "openbox missing (bash tools/setup.sh)"
  exit 1
fi

fullscreenMenu() {
  local program=$1 work=$2 assets=$3 shooter=$4 wm=$5 log="$2/data/analytics.log"
  if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 & wmpid=$!
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.2; done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start"; exit 4; }
  fi
  startGame "$program" --fullscreen --lang en --seed 3 --data-dir "$work/data" --assets "$assets" 2>"$work/stderr.txt"
  waitForLine "screen SceneMenu" "$log" 150 || { echo "no main menu"; kill $pid; exit 5; }
  # The menu's opening: the wide layout's background reaches both edges once it is drawn (the
  # first look after the fade-in and the parents' button's grow, for the screenshot).
  local ok=0
  sleep 2
  for _ in $(seq 50); do
    sleep 0.2
    xwininfo -id "$wid" >"$work/xwininfo.txt"
    "$shooter" "$wid" "$work/fullscreen_$wm.png" 4 540 000000 && continue      # black: a bar, or not drawn yet
    "$shooter" "$wid" "$work/fullscreen_$wm.png" 1915 540 000000 && continue
    ok=1
    break
  done
  xprop -id "$wid" WM_CLASS >"$work/wm_class.txt"
  kill $pid; wait $pid
  [ -n "${wmpid:-}" ] && kill "$wmpid"
  [ $ok -eq 1 ] || { echo "black at the screen's left or right edge"; exit 6; }
  true
}

XVFB_SCREEN=1920x1080x24 runInXvfb fullscreenMenu "$program" "$work" "$assets" "$shooter" "$wm"
status=$?
cat "$work/xwininfo.txt" 2>/dev/null | grep -E "Absolute|Width|Height"
[ $status -eq 0 ] || { echo "xvfb status $status"; exit 1; }
fail() { echo "FAIL ($wm): $*"; exit 1; }
grep -q "Absolute upper-left X:  0$" "$work/xwininfo.txt" || fail "the window is not at x 0"
grep -q "Absolute upper-left Y:  0$" "$work/xwininfo.txt" || fail "the window is not at y 0"
grep -q "Width: 1920$" "$work/xwininfo.txt" || fail "the window is not 1920 wide"
grep -q "Height: 1080$" "$work/xwininfo.txt" || fail "the window is not 1080 high"
grep -q "fullscreen on the 1920x1080 display, the screen 1920x1080" "$work/stderr.txt" ||
  fail "the game's screen is not the display's: $(grep -h fullscreen "$work/stderr.txt")"
grep -q '"com.zuvoworks.tarvoklinik"' "$work/wm_class.txt" || fail "window class: $(cat "$work/wm_class.txt")"
echo "fullscreen ($wm): 1920x1080 at 0,0, no bars; $work/fullscreen_$wm.png"
