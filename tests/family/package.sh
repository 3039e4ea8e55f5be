#!/usr/bin/env bash
# The Debian package. "build" makes it with CPack and checks its name, its declared dependencies
# and its files; "install" (root only, else exit 77: skipped) installs it with dpkg -i, runs the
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
  [ -f "$build/host/tarvo-klinik-webkit.so" ] && plugin=(./usr/lib/tarvo-klinik/tarvo-klinik-webkit.so) webkit=(libwebkit2gtk-4.1)
  for lib in libsdl2-2.0-0 libsdl2-image libsdl2-ttf libsdl2-mixer libcurl libzip "${webkit[@]}"; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
  done
  contents=$(dpkg-deb --contents "$deb")
  for f in ./usr/bin/tarvo-klinik "${plugin[@]}" ./usr/share/tarvo-klinik/tpack/ ./usr/share/applications/com.zuvoworks.tarvoklinik.desktop \
           ./usr/share/metainfo/com.zuvoworks.tarvoklinik.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/tarvo-klinik.png; do
    echo "$contents" | grep -q " $f" || fail "the package lacks $f"
  done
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
[ "$(/usr/bin/tarvo-klinik --version)" = "tarvo-klinik $version" ] || fail "installed --version: $(/usr/bin/tarvo-klinik --version)"
if [ -n "$script" ]; then
  rm -rf "$work/data"
  flags=$(sed -n 's/^# flags://p' "$script")
  # shellcheck disable=SC2086  # the script's flags are words
  /usr/bin/tarvo-klinik --headless --script "$script" --data-dir "$work/data" $flags || fail "the installed program's script run"
fi
echo "installed, ran, removed"
