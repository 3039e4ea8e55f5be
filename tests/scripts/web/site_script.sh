#!/usr/bin/env bash
# Runs a driver script headless beside the loopback site (its address in place of @SERVER@, the
# run's folder in place of @WORK@, tests/scripts in place of @SCRIPTS@), with the script's "# flags:" and the cross-promotion feed
# from the site, so the side bar's more-apps button is there.
#   site_script.sh PROGRAM WORK ASSETS SITE_SERVER SCRIPT
set -u
source "$(dirname "$0")/../../support/site_server.sh"
program=$1 work=$2 assets=$3 server=$4 template=$5
rm -rf "$work" && mkdir -p "$work"
startSite "$server" "$work" || { echo "the site server did not start"; exit 1; }
script="$work/$(basename "$template")"
scripts=$(cd "$(dirname "$0")/.." && pwd)
sed -e "s|@SERVER@|$site|g" -e "s|@WORK@|$work|g" -e "s|@SCRIPTS@|$scripts|g" "$template" >"$script"
flags=$(sed -n 's/^# flags://p' "$script")
# shellcheck disable=SC2086  # the script's flags are words
"$program" --headless --script "$script" --data-dir "$work/data" --assets "$assets" --promo-server "$site" $flags ||
  { echo "the script failed"; grep -E "^(web|host|main):" "$work/data/log.txt"; exit 1; }
