#!/usr/bin/env bash
# Runs a driver script headless beside the loopback site (its address in place of @SERVER@, the
# run's folder in place of @WORK@, tests/scripts in place of @SCRIPTS@), with the script's "# flags:" and the cross-promotion feed
# from the site, so the side bar's more-apps button is there.
#   site_script.sh PROGRAM WORK ASSETS SITE_SERVER SCRIPT
set -u
program=$1 work=$2 assets=$3 server=$4 template=$5
rm -rf "$work" && mkdir -p "$work"
"$server" "$work/port" 2>"$work/server.log" & server_pid=$!
trap 'kill $server_pid 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port" 2>/dev/null)
[ -n "$port" ] || { echo "the site server did not start"; exit 1; }
site="http://127.0.0.1:$port"
script="$work/$(basename "$template")"
scripts=$(cd "$(dirname "$0")/.." && pwd)
sed -e "s|@SERVER@|$site|g" -e "s|@WORK@|$work|g" -e "s|@SCRIPTS@|$scripts|g" "$template" >"$script"
flags=$(sed -n 's/^# flags://p' "$script")
# shellcheck disable=SC2086  # the script's flags are words
"$program" --headless --script "$script" --data-dir "$work/data" --assets "$assets" --promo-server "$site" $flags ||
  { echo "the script failed"; grep -E "^(web|host|main):" "$work/data/log.txt"; exit 1; }
