#!/usr/bin/env bash
# The Debian package. "build" makes it with CPack and checks its name, its declared dependencies
# and recommendations, its files, the hardening of its program, its manual page (man -l), its menu
# entry and metadata (desktop-file-validate, appstreamcli --pedantic) and lintian's verdict (any
# error or warning that packaging/lintian-overrides does not name fails); "install" (root only, else exit 77: skipped) installs it with dpkg -i, runs the
# installed program's --version and a headless script, and removes it again.
#   package.sh build|install BUILD_DIR WORK VERSION [SCRIPT]
set -euo pipefail
step=$1 build=$2 work=$3 version=$4 script=${5:-}
deb=$work/tarvo-klinik_${version}_$(dpkg --print-architecture).deb
fail() { echo "FAIL: $*"; exit 1; }

if [ "$step" = build ]; then
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >cpack.log) || {
    cat "$work/cpack.log"; fail "cpack"; }
  [ -f "$deb" ] || fail "no $(basename "$deb") (made: $(ls "$work"))"
  info=$(dpkg-deb --info "$deb")
  echo "$info"
  echo "$info" | grep -q "^ Version: $version$" || fail "package version is not $version"
  depends=$(echo "$info" | sed -n 's/^ Depends: //p')
  # The web plug-in, where this build makes one, and WebKitGTK with it.
  plugin=() webkit=()
  [ -f "$build/host/tarvo-klinik-webkit.so" ] && plugin=(./usr/lib/tarvo-klinik/plugins/tarvo-klinik-webkit.so) webkit=(libwebkit2gtk-4.1)
  for lib in libsdl2-2.0-0 libsdl2-image libsdl2-ttf libsdl2-mixer libcurl libdeflate "${webkit[@]}"; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
  done
  echo "$info" | grep -q "^ Recommends: .*xdg-utils" || fail "no Recommends: xdg-utils"
  echo "$info" | grep -q "^ Section: games$" || fail "the section is not games"
  contents=$(dpkg-deb --contents "$deb")
  for f in ./usr/games/tarvo-klinik "${plugin[@]}" ./usr/share/tarvo-klinik/tpack/ ./usr/share/applications/com.zuvoworks.tarvoklinik.desktop \
           ./usr/share/metainfo/com.zuvoworks.tarvoklinik.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/tarvo-klinik.png \
           ./usr/share/man/man6/tarvo-klinik.6.gz ./usr/share/doc/tarvo-klinik/copyright \
           ./usr/share/doc/tarvo-klinik/changelog.gz ./etc/tarvo-klinik/links.conf; do
    grep -q " $f" <<<"$contents" || fail "the package lacks $f"
  done
  dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qx /etc/tarvo-klinik/links.conf ||
    fail "links.conf is not a conffile"

  root=$work/root
  dpkg-deb -x "$deb" "$root"
  program=$root/usr/games/tarvo-klinik
  # (Read whole first: grep -q would end the pipe early, which pipefail counts as a failure.)
  elf=$(readelf -d -lW -h --dyn-syms "$program")
  grep -Eq "BIND_NOW|FLAGS_1.*NOW" <<<"$elf" || fail "the program is not linked with bind-now"
  grep -q GNU_RELRO <<<"$elf" || fail "the program has no RELRO segment"
  grep -q "DYN " <<<"$elf" || fail "the program is not position-independent"
  grep -q "__[a-z_]*_chk" <<<"$elf" || fail "no fortified function in the program"
  # Out of the box every maker's address is empty.
  grep -Ev '^[[:space:]]*(#|$)' "$root/etc/tarvo-klinik/links.conf" | grep -Ev '^[a-z-]+ =$' &&
    fail "links.conf sets an address out of the box"

  command -v lintian >/dev/null || fail "lintian missing (bash tools/setup.sh)"
  man -l "$root/usr/share/man/man6/tarvo-klinik.6.gz" >"$work/man.txt" 2>"$work/man.err" || fail "man -l"
  [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man -l warns"; }
  for section in OPTIONS "LINKS FILE" TESTING; do
    grep -q "^$section" "$work/man.txt" || fail "the manual page has no $section section"
  done
  grep -q -- "--help-script" "$work/man.txt" || fail "the manual page lacks --help-script"
  desktop-file-validate "$root/usr/share/applications/com.zuvoworks.tarvoklinik.desktop" || fail "desktop-file-validate"
  appstreamcli validate --pedantic --no-net --explain "$root/usr/share/metainfo/com.zuvoworks.tarvoklinik.metainfo.xml" ||
    fail "appstreamcli validate --pedantic"
  lintian_status=0
  lintian --no-cfg --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || lintian_status=$?
  cat "$work/lintian.txt"
  ! grep -Eq "^[EW]: " "$work/lintian.txt" || fail "lintian reports an error or a warning"
  [ "$lintian_status" -eq 0 ] || fail "lintian exit status $lintian_status"
  exit 0
fi

[ "$(id -u)" -eq 0 ] || { echo "not root: dpkg -i skipped"; exit 77; }
[ -f "$deb" ] || fail "no package $deb (host.package_build makes it)"
if dpkg-query -W -f='${Status}' tarvo-klinik 2>/dev/null | grep -q "install ok installed"; then
  echo "tarvo-klinik is already installed on this machine: left alone, dpkg -i skipped"
  exit 77
fi
trap 'dpkg -r tarvo-klinik >/dev/null || echo "could not remove the test install"' EXIT
dpkg -i "$deb" || fail "dpkg -i"
[ "$(/usr/games/tarvo-klinik --version)" = "tarvo-klinik $version" ] || fail "installed --version: $(/usr/games/tarvo-klinik --version)"
if [ -n "$script" ]; then
  rm -rf "$work/data"
  flags=$(sed -n 's/^# flags://p' "$script")
  # shellcheck disable=SC2086  # the script's flags are words
  /usr/games/tarvo-klinik --headless --script "$script" --data-dir "$work/data" $flags || fail "the installed program's script run"
fi
echo "installed, ran, removed"
