#!/usr/bin/env bash
# Starts the loopback site, runs the cross-promotion script against it, then reads the site's
# log: every side icon's impression once, the exit unit's three, and nothing but the feed's own paths.
#   promo_menu.sh PROGRAM WORK ASSETS SITE_SERVER SCRIPT_IN
set -u
source "$(dirname "$0")/../../support/site_server.sh"
program=$1 work=$2 assets=$3 server=$4 template=$5
rm -rf "$work" && mkdir -p "$work"
startSite "$server" "$work" || { echo "the site server did not start"; exit 1; }
sed -e "s|@SERVER@|$site|g" -e "s|@WORK@|$work|g" "$template" >"$work/promo_menu.script"
"$program" --headless --script "$work/promo_menu.script" --seed 12 --data-dir "$work/data" --assets "$assets" \
  --promo-server "$site" || { echo "the script failed"; cat "$work/server.log"; exit 1; }
count() { grep -c "GET $1 200" "$work/server.log"; }
package=com.zuvoworks.tarvoklinik
status=0
for id in 11 12 13 14; do
  [ "$(count "/cross/v2/ads_view/$id/$package/android")" = 1 ] || { echo "icon $id: not one impression"; status=1; }
done
[ "$(count "/cross/v2/ads_view/15/$package/android")" = 3 ] || { echo "exit panel: not three impressions"; status=1; }
[ "$(count "/cross/v2/ads_request/$package/android")" = 1 ] || { echo "feed: not asked once"; status=1; }
if grep "GET" "$work/server.log" | grep -v -e "/cross/v2/ads_request/" -e "/cross/v2/ads_view/" -e " /img/" ; then
  echo "paths outside the feed, pictures and impressions"; status=1
fi
[ -s "$work/promo_side_bar.png" ] && [ -s "$work/promo_exit_panel.png" ] || { echo "no screenshots"; status=1; }
[ $status = 0 ] || cat "$work/server.log"
exit $status
