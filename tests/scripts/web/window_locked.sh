#!/usr/bin/env bash
# The locked web view in the real window (WebKitGTK under Xvfb), against the loopback site:
# 1. the installed program (a DESTDIR install, which finds its plug-in there), with HOME and the
#    XDG folders at empty folders: a store page that asks for a pop-up, a location, notifications
#    and a download as it loads gets none; a right-click on its download link shows no menu and a
#    click on it downloads nothing; nothing is written under HOME but the game's own data folder,
#    and no WebKit data is in that, before or after --reset-progress --yes;
# 2. a page on a port WebKit blocks shows the loader and the failure box;
# 3. reload and close take the first click that comes straight from the page.
# Exits 77 (skipped) when this build or machine has no WebKitGTK that can start.
#   window_locked.sh BUILD_DIR WORK SITE_SERVER X_SCREENSHOT
set -u
source "$(dirname "$0")/../../support/xvfb_game.sh"
source "$(dirname "$0")/../../support/site_server.sh"
build=$1 work=$2 server=$3 shooter=$4
freshFolder "$work"
fail() { echo "FAIL: $1"; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install"
installed="$work/root/usr/games/tarvo-klinik"
startSite "$server" "$work" || fail "the site server did not start"
home="$work/home"
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"

scenarios() {
  local build=$1 work=$2 port=$3 shooter=$4 installed=$5 home=$6
  shot() { "$shooter" "$wid" "$work/$1" "$2" "$3" "$4" 2>>"$work/shots.log"; }
  visibleWindows() { xdotool search --onlyvisible --name "" 2>/dev/null | wc -l; }
  # After a run: its windows (and its web process's) gone before the next search, which a window
  # vanishing under it can make fail.
  settle() { sleep 1.5; }
  # toStore LOG SCREENS: English, the menu, the store button.
  toStore() {
    waitForLine "screen SceneBahasa" "$2" 100 || { kill $pid; exit 4; }
    retryUntil "screen SceneLoading" "$2" 40 clickAt 384 433  # English, design (512, 190)
    waitForLine "screen SceneMenu" "$2" 100 || { kill $pid; exit 4; }
    retryUntil "screen SceneTokoZuvo" "$2" 40 clickAt 241 412  # the store button
  }

  # 1. The asking page, installed, in an empty home.
  local data="$home/.local/share/tarvo-klinik" log screens
  log="$data/log.txt" screens="$data/analytics.log"
  HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" XDG_CONFIG_HOME="$home/.config" \
    XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$work/runtime" startGame "$installed" --seed 5 --store-url "http://127.0.0.1:$port/asks"
  toStore "$log" "$screens"
  waitForLine "web: loaded http://127.0.0.1:$port/asks/" "$log" 150 || {
    grep -q "offline" "$log" && { kill $pid; exit 77; }
    kill $pid; exit 5
  }
  waitForLine "web: download refused: http://127.0.0.1:$port/asks/file.bin" "$log" 50 || { kill $pid; exit 6; }
  sleep 1  # the page shown again after the refused download
  (cd "$home" && find . | sort) >"$work/home_before.txt"
  local windows
  windows=$(visibleWindows)
  xdotool mousemove --window "$wid" 300 290 click 3
  sleep 1
  echo "visible windows $windows, after the right-click $(visibleWindows)" >>"$work/windows.txt"
  [ "$(visibleWindows)" -eq "$windows" ] || echo "a window opened on the right-click" >>"$work/windows.txt"
  shot right_click_no_menu.png 300 290 9fd8ff || echo "the link is covered" >>"$work/windows.txt"
  clickAt 300 290  # the download link itself
  sleep 1.5
  (cd "$home" && find . | sort) >"$work/home_after.txt"
  kill $pid; wait $pid
  settle
  "$installed" --reset-progress --yes --data-dir "$data" >"$work/reset.txt" 2>&1
  (cd "$home" && find . | sort) >"$work/home_reset.txt"

  # 2. A blocked port: the loader and the failure box.
  data="$work/blocked" log="$work/blocked/log.txt" screens="$work/blocked/analytics.log"
  startGame "$build/host/tarvo-klinik" --data-dir "$data" --assets "$build/assets" --seed 5 --store-url http://127.0.0.1:1
  toStore "$log" "$screens"
  waitForLine "web: failed" "$log" 100 || { kill $pid; exit 7; }
  sleep 0.5
  for _ in $(seq 20); do shot blocked_port_failure.png 384 346 4285f4 && break; sleep 0.2; done
  shot blocked_port_failure.png 384 346 4285f4 || { kill $pid; exit 8; }
  kill $pid; wait $pid
  settle

  # 3. The first click on reload and on close, straight from the page.
  data="$work/first" log="$work/first/log.txt" screens="$work/first/analytics.log"
  startGame "$build/host/tarvo-klinik" --data-dir "$data" --assets "$build/assets" --seed 5 \
    --store-url "http://127.0.0.1:$port"
  toStore "$log" "$screens"
  waitForLine "web: loaded" "$log" 150 || { kill $pid; exit 9; }
  sleep 0.5
  local loads
  loads=$(countLines "web: loading" "$log")
  xdotool mousemove --window "$wid" 700 560 click 1  # the page, away from its links
  sleep 0.3
  clickAt 735 32  # reload, once
  sleep 1
  [ "$(countLines "web: loading" "$log")" -gt "$loads" ] || echo "reload lost the first click" >>"$work/first_click.txt"
  waitForLine "web: loaded" "$log" 150
  sleep 0.5
  xdotool mousemove --window "$wid" 700 560 click 1
  sleep 0.3
  clickAt 33 32  # close, once
  waitForLine "screen SceneMenu" <(tail -n 1 "$screens") 1
  sleep 1
  [ "$(tail -n 1 "$screens")" = "screen SceneMenu" ] || echo "close lost the first click" >>"$work/first_click.txt"
  kill $pid; wait $pid; true
}
runInXvfb scenarios "$build" "$work" "$port" "$shooter" "$installed" "$home" 2>"$work/run.err"
status=$?
[ $status = 0 ] || grep -v "^ALSA" "$work/run.err" | tail -n 20
grep -hE "^(web|host):" "$home/.local/share/tarvo-klinik/log.txt" "$work/blocked/log.txt" "$work/first/log.txt" 2>/dev/null
cat "$work/server.log" "$work/shots.log" "$work/windows.txt" "$work/first_click.txt" 2>/dev/null
case $status in
  0) ;;
  77) echo "SKIPPED: WebKitGTK cannot start here"; exit 77 ;;
  *) fail "program/xvfb status $status" ;;
esac
log="$home/.local/share/tarvo-klinik/log.txt"
grep -q "web: WebKitGTK .* ready" "$log" || fail "the installed program did not load its web plug-in"
grep -q "web: context menu refused" "$log" || fail "the right-click was not refused by the view"
grep -q "a window opened\|the link is covered" "$work/windows.txt" && fail "$(cat "$work/windows.txt")"
grep -q "web: permission refused" "$log" || fail "no permission request reached the view's hook"
grep -q "GET /asks/popup" "$work/server.log" && fail "the page's pop-up was opened"
[ "$(grep -c "web: download refused" "$log")" -ge 2 ] || fail "the download link was not refused"
diff "$work/home_before.txt" "$work/home_after.txt" || fail "the right-click or the download wrote into HOME"
grep -q "webkit/mesa_shader_cache\|webkit/gstreamer" "$work/home_after.txt" || echo "(no engine cache was written)"
grep -q "/webkit" "$work/home_reset.txt" && fail "--reset-progress left the web engine's caches"
# Under HOME only the data folder and the folders leading to it.
unexpected=$(grep -vxE '\.|\./\.local|\./\.local/share|\./\.local/share/tarvo-klinik(/.*)?' "$work/home_after.txt")
[ -z "$unexpected" ] || fail "written under HOME outside the game's data folder: $unexpected"
grep -iE "hsts|storage|mediakeys|cookie|\.sqlite|localstorage|indexeddb" "$work/home_after.txt" "$work/home_reset.txt" &&
  fail "WebKit site data in the data folder"
grep -q "Progress cleared" "$work/reset.txt" || fail "--reset-progress: $(cat "$work/reset.txt")"
grep -q "store.dat" "$work/home_reset.txt" && fail "--reset-progress left the progress"
grep -q "web: failed http://127.0.0.1:1/" "$work/blocked/log.txt" || fail "the blocked port did not fail"
[ -s "$work/first_click.txt" ] && fail "$(cat "$work/first_click.txt")"
echo "window locked view: ok"
