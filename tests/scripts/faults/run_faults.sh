#!/usr/bin/env bash
# The program under faults and bad input, as an unlucky family or an attacker would meet them:
# each case must end within its time limit with the expected exit status and message.
# Usage: run_faults.sh PROGRAM ASSETS WORK
set -u
prog=$1 assets=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
failures=0

# expect NAME STATUS TEXT -- COMMAND...: runs COMMAND (60 s at most), checks status and output.
expect() {
  local name=$1 want=$2 text=$3
  shift 4
  local out="$work/$name.out"
  timeout 60 "$@" >"$out" 2>&1
  local got=$?
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" "$out"; then
    echo "FAILED $name: exit $got (want $want), output lacks '$text':"
    sed 's/^/    /' "$out" | tail -n 15
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

headless=("$prog" --headless --assets "$assets")
# Every file write of the command after it fails (as on a full disk); its output goes through a
# pipe, which the limit does not touch.
nofile=(bash -c 'set -o pipefail; trap "" XFSZ; (ulimit -f 0; exec "$@") | cat' nofile)

to_menu='until-scene SceneBahasa 10
wait 0.6
tap-image SceneBahasa/ButtonEnglish.png
until-scene SceneMenu 12'

# --- Start-up that says what is wrong --------------------------------------------------------
expect no_assets 1 "the asset folder $work/none does not exist" -- "${headless[@]}" --assets "$work/none" --data-dir "$work/d1"
mkdir -p "$work/empty-assets"
expect empty_assets 1 "has no tpack/" -- "${headless[@]}" --assets "$work/empty-assets" --data-dir "$work/d2"
echo "not a folder" >"$work/data-file"
expect data_dir_is_a_file 2 "--data-dir takes a folder (\"$work/data-file\" is none)" -- "${headless[@]}" --data-dir "$work/data-file"
expect data_dir_empty 2 "--data-dir takes a folder (\"\" is none)" -- "${headless[@]}" --data-dir ""
expect huge_screen 2 "--screen takes WxH" -- "${headless[@]}" --screen 16384x16384 --data-dir "$work/d3"
# crafted_tree NAME FILE: a copy of the asset tree (links) in which FILE (relative) is replaced by
# the bytes on standard input; prints the copy's folder.
crafted_tree() {
  local tree="$work/tree-$1" rel=$2
  mkdir -p "$tree"
  cp -rs "$assets"/. "$tree"/
  rm -f "$tree/$rel" && cat >"$tree/$rel"
  echo "$tree"
}
# A main font that is garbage and a second one cut to nothing: the run stops at once and says
# which (every label, the grown-up check's among them, would be blank).
tree=$(echo "not a font" | crafted_tree font fonts/Dimbo.ttf)
expect garbage_main_font 1 "font fonts/Dimbo.ttf could not be loaded" -- "${headless[@]}" --assets "$tree" --data-dir "$work/d4"
tree=$(crafted_tree font2 "fonts/CANTEDFX BOLD.ttf" </dev/null)
expect empty_second_font 1 "font fonts/CANTEDFX BOLD.ttf could not be loaded" -- "${headless[@]}" --assets "$tree" --data-dir "$work/d4"
# A broken splash pack, and one whose texture claims 65535 x 65535 pixels in 40 bytes: the run
# stops with the reason instead of a white screen (or 17 GB and half a minute).
tree=$(echo "<plist>broken" | crafted_tree pack tpack/SceneSplash.plist)
expect broken_first_pack 1 "art could not be loaded (tpack/SceneSplash.plist)" -- \
  "${headless[@]}" --assets "$tree" --data-dir "$work/d4" --script /dev/stdin <<<"wait 30"
tree=$(printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0\0\0\0\0\0\0\0\0\0IEND\xaeB`\x82' |
       crafted_tree png tpack/SceneSplash.png)
expect huge_png_pack 1 "art could not be loaded (tpack/SceneSplash.plist)" -- \
  "${headless[@]}" --assets "$tree" --data-dir "$work/d4" --script /dev/stdin <<<"wait 30"
# A numbered pack cut short: decoded on a worker thread while the logo plays, it stops the run
# with the same reason when the bar reaches it.
tree=$(head -c 5000 "$assets/tpack/TarvoKlinik-3.png" | crafted_tree cut_pack tpack/TarvoKlinik-3.png)
expect cut_numbered_pack 1 "art could not be loaded (tpack/TarvoKlinik-3.plist)" -- \
  "${headless[@]}" --assets "$tree" --data-dir "$work/d4" --script - <<<"wait 30"
# One rule for the art the game needs: a history-card pack cut short stops the run when the card
# is to be shown, a language-choice list cut short at the first start, a loose image cut short
# at the end of the loading bar; each with the reason and exit 1, as a numbered pack.
tree=$(head -c 3000 "$assets/tpack/Riwayat6_0.png" | crafted_tree history tpack/Riwayat6_0.png)
expect broken_history_pack 1 "art could not be loaded (tpack/Riwayat6_0.plist)" -- \
  "${headless[@]}" --assets "$tree" --data-dir "$work/d4h" --seed 7 --script - <<<"until-scene SceneBahasa 10
wait 1.5
tap-image SceneBahasa/ButtonBahasa.png
until-scene SceneMenu 12
wait 1
tap-image SceneMenu/ButtonPlay1.png
until-scene SceneDaftarPasien 2
wait 2.5
tap 227 305
wait 30"
tree=$(head -c 200 "$assets/tpack/SceneBahasa.plist" | crafted_tree bahasa tpack/SceneBahasa.plist)
expect short_language_list 1 "art could not be loaded (tpack/SceneBahasa.plist)" -- \
  "${headless[@]}" --assets "$tree" --data-dir "$work/d4b" --script - <<<"wait 30"
tree=$(head -c 300 "$assets/internal/PanelIconAds.png" | crafted_tree loose internal/PanelIconAds.png)
expect broken_loose_image 1 "art could not be loaded (internal/PanelIconAds.png)" -- \
  "${headless[@]}" --assets "$tree" --data-dir "$work/d4l" --script - <<<"wait 30"
# Key files whose entry claims 4 GB, and a goodbye animation nested a million levels deep: the
# game starts (with the fallback key; the animation is refused when the goodbye comes).
# claim4g FILE OFFSET: FILE with the four bytes at OFFSET set to 0xfffffffe.
claim4g() { head -c "$2" "$1"; printf '\xfe\xff\xff\xff'; tail -c +$(($2 + 5)) "$1"; }
central=$(grep -obUaP 'PK\x01\x02' "$assets/internal/data/abdt.zuvo" | head -n 1 | cut -d: -f1)
tree=$(claim4g "$assets/internal/data/aadt.zuvo" 22 | crafted_tree key internal/data/aadt.zuvo)
claim4g "$assets/internal/data/abdt.zuvo" $((central + 24)) >"$tree/internal/data/abdt.zuvo.new"
rm "$tree/internal/data/abdt.zuvo" && mv "$tree/internal/data/abdt.zuvo.new" "$tree/internal/data/abdt.zuvo"
expect huge_key_entry 0 "OK 4" -- "${headless[@]}" --assets "$tree" --data-dir "$work/d7" --script - <<<"$to_menu"
tree=$({ printf '{"bones":'; head -c 1000000 /dev/zero | tr '\0' '['; } | crafted_tree spine spine/bye.json)
expect deep_skeleton 0 "OK 10" -- "${headless[@]}" --assets "$tree" --data-dir "$work/d8" --script - <<<"$to_menu
wait 1
back
wait 0.6
tap-image DialogExit/EN_ButtonExit.png
until-scene SceneBye 1
expect-image spine/bye.json absent
until-exit 5"

# --- The driver refuses what is not a script ------------------------------------------------
expect script_is_a_folder 2 "is not a regular file" -- "${headless[@]}" --script "$work" --data-dir "$work/d5"
expect script_is_dev_zero 2 "is not a regular file" -- "${headless[@]}" --script /dev/zero --data-dir "$work/d5"
head -c 100000 /dev/zero | tr '\0' 'w' >"$work/long.script"
expect script_line_too_long 2 "ERROR 1: line longer than 4096 bytes" -- "${headless[@]}" --script "$work/long.script" --data-dir "$work/d5"
printf 'dump %s/no/such/folder/tree.json\n' "$work" >"$work/dump.script"
expect dump_unwritable 1 "cannot write $work/no/such/folder/tree.json" -- "${headless[@]}" --script "$work/dump.script" --data-dir "$work/d5"
printf 'screenshot %s/no/such/folder/shot.png\n' "$work" >"$work/shot.script"
expect screenshot_unwritable 1 "cannot write $work/no/such/folder/shot.png" -- "${headless[@]}" --script "$work/shot.script" --data-dir "$work/d5"

# Numbers must be finite and in range: each of these lines is malformed (exit 2, with the line).
n=0
for line in "wait 1e9" "wait nan" "wait -1" "wait inf" "until-exit 1e9" "until-scene SceneMenu -5" \
            "tilt 0 inf" "tilt nan 0" "tilt 0 1 1e9" "drag 0 0 1 1 1e9" "drag-image X 1e30 0" "tap 1e30 0" \
            "tap-image X 1e30" "tap-image X 0" "tap-image X 1.5" "expect-int UserXP 1e30" \
            "expect-int UserXP nan" "expect-int UserXP 4294967296" "expect-int UserXP 1.5"; do
  n=$((n + 1))
  printf '%s\n' "$line" >"$work/bad-$n.script"
  expect "bad_number_$n" 2 "ERROR 1: ${line%% *}:" -- "${headless[@]}" --script "$work/bad-$n.script" --data-dir "$work/d6"
done

# --- Planted files in the data folder ---------------------------------------------------------
mkdir -p "$work/fifo" && mkfifo "$work/fifo/log.txt" "$work/fifo/analytics.log"
expect fifo_logs 0 "OK 4" -- "${headless[@]}" --data-dir "$work/fifo" --script - <<<"$to_menu"
mkdir -p "$work/link" && echo "someone else's file" >"$work/target.txt"
ln -s "$work/target.txt" "$work/link/log.txt" && ln -s "$work/target.txt" "$work/link/analytics.log"
expect symlink_logs 0 "OK 4" -- "${headless[@]}" --data-dir "$work/link" --script - <<<"$to_menu"
if [ "$(cat "$work/target.txt")" != "someone else's file" ]; then
  echo "FAILED symlink_logs: the link's target was written"; failures=$((failures + 1))
fi
mkdir -p "$work/stale" && echo "half" >"$work/stale/tbbt.zip.tmp-Ab12Cd"
expect stale_temporary 0 "OK 1" -- "${headless[@]}" --data-dir "$work/stale" --script - <<<"until-scene SceneBahasa 10"
if [ -e "$work/stale/tbbt.zip.tmp-Ab12Cd" ]; then
  echo "FAILED stale_temporary: still there"; failures=$((failures + 1))
fi
# The key archive is written once the first frames are shown.
if [ ! -s "$work/stale/tbbt.zip" ]; then
  echo "FAILED key_archive: not written after start"; failures=$((failures + 1))
fi
truncate -s 2G "$work/big-store" 2>/dev/null && mkdir -p "$work/big" && mv "$work/big-store" "$work/big/store.dat"
expect huge_store 0 "OK 4" -- "${headless[@]}" --data-dir "$work/big" --script - <<<"$to_menu"
[ -e "$work/big/store.dat.unreadable" ] || { echo "FAILED huge_store: not kept aside"; failures=$((failures + 1)); }

# --- A full disk: no earlier progress lost, the notice shown, the unsaved value not on disk --
mkdir -p "$work/full"
expect full_first_run 0 "OK 5" -- "${headless[@]}" --data-dir "$work/full" --script - <<<"$to_menu
expect-int LANGUAGE 1"
cp "$work/full/store.dat" "$work/store-before"
expect full_disk 1 "generated is false, not true" -- "${nofile[@]}" "$prog" --headless --assets "$assets" --data-dir "$work/full" \
  --script - <<<"until-scene SceneMenu 20
expect-int LANGUAGE 1
wait 1
tap-image SceneMenu/ButtonPlay1.png
until-scene SceneDaftarPasien 2
wait 0.1
dump
expect-bool generated true"
grep -qF "Progress could not be saved." "$work/full_disk.out" || { echo "FAILED full_disk: no notice"; failures=$((failures + 1)); }
cmp -s "$work/full/store.dat" "$work/store-before" || { echo "FAILED full_disk: store changed"; failures=$((failures + 1)); }

# --- Told on screen: a store kept aside, once; earlier set-asides all kept --------------------
mkdir -p "$work/aside" && echo "not a store" >"$work/aside/store.dat"
echo "kept 0" >"$work/aside/store.dat.corrupt"
for n in $(seq 1 999); do echo "kept $n" >"$work/aside/store.dat.corrupt.$n"; done
expect aside_told 0 "OK 6" -- "${headless[@]}" --data-dir "$work/aside" --script - <<<"wait 0.5
expect-name SaveNotice visible
$to_menu"
grep -qF "kept as $work/aside/store.dat.corrupt.1000" "$work/aside/log.txt" || { echo "FAILED aside: no name in the log"; failures=$((failures + 1)); }
expect aside_told_once 0 "OK 2" -- "${headless[@]}" --data-dir "$work/aside" --script - <<<"wait 0.5
expect-name SaveNotice absent"
[ "$(cat "$work/aside/store.dat.corrupt.1000")" = "not a store" ] || { echo "FAILED aside: not the damaged file"; failures=$((failures + 1)); }
for n in $(seq 1 999); do
  [ "$(cat "$work/aside/store.dat.corrupt.$n")" = "kept $n" ] || { echo "FAILED aside: .$n overwritten"; failures=$((failures + 1)); break; }
done
[ "$(cat "$work/aside/store.dat.corrupt")" = "kept 0" ] || { echo "FAILED aside: .corrupt overwritten"; failures=$((failures + 1)); }

# A program fed a script line by line through a FIFO, to act on it while it runs.
# live_start NAME ARGS...: starts it (SIGXFSZ ignored, so a file size limit makes writes fail),
# its input on descriptor 7; live_wait NAME TEXT: until TEXT is in its output (60 s at most).
live_start() {
  local name=$1
  shift
  rm -f "$work/$name.fifo" && mkfifo "$work/$name.fifo"
  rm -f "$work/$name.pid"
  # Its output through a pipe, which a file size limit does not touch.
  (set -o pipefail; bash -c 'echo $$ >"$0.pid"; trap "" XFSZ; exec "$@"' "$work/$name" "$@" <"$work/$name.fifo" 2>&1 |
     cat >"$work/$name.out") &
  live_job=$!
  exec 7>"$work/$name.fifo"
  for _ in $(seq 100); do [ -s "$work/$name.pid" ] && break; sleep 0.05; done
  live_pid=$(cat "$work/$name.pid")
}
live_wait() {
  for _ in $(seq 600); do
    grep -qF -- "$2" "$work/$1.out" && return 0
    kill -0 "$live_job" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAILED $1: no '$2' in its output:"; tail -n 15 "$work/$1.out" | sed 's/^/    /'
  failures=$((failures + 1))
  return 1
}
# live_end NAME STATUS: closes its input (the script ends) and checks its exit status.
live_end() {
  exec 7>&-
  wait "$live_job"
  local got=$?
  if [ "$got" != "$2" ]; then
    echo "FAILED $1: exit $got (want $2)"; tail -n 15 "$work/$1.out" | sed 's/^/    /'; failures=$((failures + 1))
  else
    echo "ok $1"
  fi
}

# --- A second program on the same data folder is refused before it touches a file -----------
mkdir -p "$work/two"
live_start two_first "${headless[@]}" --data-dir "$work/two" --script -
echo "until-scene SceneBahasa 10" >&7
if live_wait two_first "OK 1"; then
  echo "half" >"$work/two/store.dat.tmp-Ab12Cd"  # the first one's save in progress
  log_before=$(md5sum <"$work/two/log.txt")
  expect two_second 1 "another copy of the game is running with the data folder $work/two; close it first" -- \
    "${headless[@]}" --data-dir "$work/two" --script - <<<"wait 1"
  [ -e "$work/two/store.dat.tmp-Ab12Cd" ] || { echo "FAILED two_second: removed the first one's temporary"; failures=$((failures + 1)); }
  [ "$(md5sum <"$work/two/log.txt")" = "$log_before" ] || { echo "FAILED two_second: wrote the first one's log"; failures=$((failures + 1)); }
  printf 'wait 0.6\ntap-image SceneBahasa/ButtonEnglish.png\nuntil-scene SceneMenu 12\nexpect-int LANGUAGE 1\n' >&7
fi
live_end two_first 0
expect two_after 0 "OK 1" -- "${headless[@]}" --data-dir "$work/two" --script - <<<"until-scene SceneLoading 15"

# --- The disk fills after the first visit: every later visit's lost stars are told ----------
squint_visit='until-scene SceneJuling1HalamanUtama 7
wait 4.2
down 320 58
move 590 330
wait 1.8
move 785 330
wait 1.8
up 785 330
wait 0.6
tap-image IconKacaMataMesin.png
until-scene SceneJuling3TesFokus 1
wait 0.5
tilt 0 0.3 0.15
tilt 0 0 1.5
tilt 0 -0.3 0.15
tilt 0 0 1.5
until-scene SceneJuling1HalamanUtama 6
wait 2.5
expect-image SceneResult/ButtonReplay1.png visible
wait 2'
mkdir -p "$work/fills"
live_start fills "${headless[@]}" --data-dir "$work/fills" --seed 7 --script -
# live_send TEXT: sends the lines and waits until the last of them has run ("OK <line number>").
sent=0
live_send() {
  printf '%s\n' "$1" >&7
  sent=$((sent + $(printf '%s\n' "$1" | wc -l)))
  live_wait "$live_name" "OK $sent"
}
live_name=fills
if live_send "$to_menu
wait 1
tap-image SceneMenu/ButtonPlay1.png
until-scene SceneDaftarPasien 2
wait 2.5
tap 227 305
$squint_visit
expect-int done5 1
expect-int UserXP 3
expect-name SaveNotice absent"; then
  cp "$work/fills/store.dat" "$work/fills-before"
  prlimit --pid "$live_pid" --fsize=0
  for visit in 2 3; do
    live_send "tap-image SceneResult/ButtonReplay1.png
until-scene SceneRiwayatPasien 1
$squint_visit
expect-name SaveNotice visible
wait 7
expect-name SaveNotice absent" || break
  done
fi
live_end fills 0
cmp -s "$work/fills/store.dat" "$work/fills-before" || { echo "FAILED fills: the stars on disk changed"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
