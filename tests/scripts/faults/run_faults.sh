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
expect data_dir_is_a_file 1 "$work/data-file is not a folder" -- "${headless[@]}" --data-dir "$work/data-file"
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

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
