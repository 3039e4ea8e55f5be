#!/usr/bin/env bash
# Checks the web libraries: builds them if needed (tools/web/build_libs.sh), compiles
# check_libs.cpp with em++ against every one of them, runs it under node (no audio device, no
# window there) and, where Chromium is installed, in headless Chromium (all checks, audio and canvas
# included). Exits non-zero on any failure.
#
# Usage: check_libs.sh [--no-browser] [--keep] [--screenshot FILE]
#   --keep leaves the build folder and prints it; --screenshot saves the browser page as a PNG.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
browser=1
keep=0
screenshot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --no-browser) browser=0 ;;
    --keep) keep=1 ;;
    --screenshot)
      screenshot="$(realpath -m "${2:?--screenshot needs a file}")"
      shift
      ;;
    *)
      echo "usage: $0 [--no-browser] [--keep] [--screenshot FILE]" >&2
      exit 2
      ;;
  esac
  shift
done

prefix="$(bash "$here/build_libs.sh" | tail -n1)"
[ -f "$prefix/.complete" ] || {
  echo "check: no web libraries at '$prefix'" >&2
  exit 1
}
export NODE_PATH=/usr/share/nodejs
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS EMCC_CFLAGS CMAKE_PREFIX_PATH CMAKE_TOOLCHAIN_FILE

out="$(mktemp -d "${TMPDIR:-/tmp}/tk-web-check.XXXXXX")"
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  if [ "$keep" = 1 ]; then
    echo "check: kept $out" >&2
  else
    rm -rf "$out"
  fi
}
trap cleanup EXIT

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] || {
  echo "check: $font is missing (fonts-dejavu-core, tools/setup.sh)" >&2
  exit 1
}
data="$repo/tests/engine/data"
files=(
  "$font@/data/font.ttf" "$data/io/tone.ogg@/data/tone.ogg" "$data/render/pack.png@/data/image.png"
  "$data/render/halves.jpg@/data/image.jpg"
)
embed=()
for f in "${files[@]}"; do embed+=(--embed-file "$f"); done

L="$prefix/lib"
# Static archives by full path: "-lSDL2_mixer" would make emcc reach for its own (downloading) port.
libs=(
  "$L/libSDL2_ttf.a" "$L/libharfbuzz.a" "$L/libfreetype.a" "$L/libSDL2_image.a" "$L/libjpeg.a"
  "$L/libpng16.a" "$L/libSDL2_mixer.a" "$L/libvorbisfile.a" "$L/libvorbis.a" "$L/libogg.a"
  "$L/libzip.a" "$L/libdeflate.a" "$L/libpugixml.a" "$L/libz.a" "$L/libSDL2.a"
)
link=(
  -O2 -sALLOW_MEMORY_GROWTH=1
  # SDL's audio needs these at run time, else Mix_OpenAudio throws.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\$autoResumeAudioContext','\$dynCall']"
)

echo "check: compiling against $prefix" >&2
em++ -std=c++17 -O2 -Wall -Wextra -Werror -Wno-nullability-completeness -c "$here/check_libs.cpp" \
  -o "$out/check.o" -isystem "$prefix/include" -isystem "$prefix/include/SDL2" \
  -isystem "$prefix/include/freetype2" -isystem "$prefix/include/harfbuzz"
em++ "$out/check.o" "${libs[@]}" "${link[@]}" "${embed[@]}" -sENVIRONMENT=node -o "$out/node.js"

status=0
echo "check: node" >&2
node --no-experimental-fetch "$out/node.js" >&2 || status=1
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig" PKG_CONFIG_PATH=""

# The same program through the installed CMake config and pkg-config files, found as the top-level
# CMakeLists.txt finds the desktop libraries.
echo "check: CMake and pkg-config files" >&2
# SHELL: keeps CMake from folding the repeated --embed-file into one.
cmake_link="$(printf 'SHELL:--embed-file "%s";' "${files[@]}")-sENVIRONMENT=node"
if emcmake cmake -S "$here/check" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DTK_CHECK_LINK_OPTIONS="$cmake_link" >"$out/cmake.log" 2>&1 &&
  cmake --build "$out/cmake" >>"$out/cmake.log" 2>&1; then
  node --no-experimental-fetch "$out/cmake/check_libs.js" >"$out/cmake-run.log" 2>&1 || status=1
  tail -n1 "$out/cmake-run.log" >&2
else
  tail -n 30 "$out/cmake.log" >&2
  echo "check: the CMake build failed (log: $out/cmake.log)" >&2
  keep=1
  status=1
fi

chromium=/usr/bin/chromium
if [ "$browser" = 1 ] && [ -x "$chromium" ]; then
  # One file: the .wasm and the data inside the .js, so file:// needs no fetch.
  em++ "$out/check.o" "${libs[@]}" "${link[@]}" "${embed[@]}" -sENVIRONMENT=web -sSINGLE_FILE=1 \
    -sMINIFY_HTML=0 -o "$out/check.html"
  flags=(
    --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --user-data-dir="$out/profile"
    --autoplay-policy=no-user-gesture-required --virtual-time-budget=20000
  )
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  echo "check: chromium" >&2
  page="file://$out/check.html"
  "$chromium" "${flags[@]}" --dump-dom "$page" >"$out/dom.html" 2>"$out/chromium.log" || true
  sed -n '/<pre id="check">/,/<\/pre>/p' "$out/dom.html" | sed -e 's/<[^>]*>//g' -e '/^$/d' >&2
  if grep -q 'data-check="CHECK PASSED"' "$out/dom.html"; then
    echo "CHECK PASSED" >&2
  else
    echo "check: the browser run did not pass (log: $out/chromium.log)" >&2
    keep=1
    status=1
  fi
  if [ -n "$screenshot" ]; then
    rm -rf "$out/profile"
    "$chromium" "${flags[@]}" --window-size=900,420 --screenshot="$screenshot" "$page" \
      >>"$out/chromium.log" 2>&1 || true
    echo "check: page saved as $screenshot" >&2
  fi
elif [ "$browser" = 1 ]; then
  echo "check: no $chromium, browser checks skipped" >&2
fi
exit "$status"
