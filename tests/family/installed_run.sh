#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a family's computer would get: the
# installed program runs a script headless without --assets, says its version, and the menu entry
# and the AppStream metadata pass their validators.
#   installed_run.sh BUILD_DIR WORK VERSION SCRIPT
set -euo pipefail
build=$1 work=$2 version=$3 script=$4
rm -rf "$work"
mkdir -p "$work"
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"
program=$root/usr/games/tarvo-klinik

fail() { echo "FAIL: $*"; exit 1; }
[ -x "$program" ] || fail "no program at $program"
[ -d "$root/usr/share/tarvo-klinik/tpack" ] || fail "no asset tree under share/tarvo-klinik"
[ -e "$root/usr/share/tarvo-klinik/.stamp" ] && fail "the build's stamp file was installed"
for size in 16 32 48 64 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/tarvo-klinik.png" ] || fail "no ${size}px icon"
done
[ "$("$program" --version)" = "tarvo-klinik $version" ] || fail "--version says '$("$program" --version)'"
# The links file lands where the installed program reads it ($root/etc beside $root/usr).
[ -f "$root/etc/tarvo-klinik/links.conf" ] || fail "no etc/tarvo-klinik/links.conf"
[ -s "$root/usr/share/man/man6/tarvo-klinik.6.gz" ] || fail "no manual page"

# The installed program finds its assets beside itself: no --assets.
flags=$(sed -n 's/^# flags://p' "$script")
# shellcheck disable=SC2086  # the script's flags are words
"$program" --headless --script "$script" --data-dir "$work/data" $flags || fail "the installed program's script run"

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (bash tools/setup.sh)"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (bash tools/setup.sh)"
desktop=$(ls "$root"/usr/share/applications/*.desktop)
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
echo "installed into $root and ran"
