#!/usr/bin/env bash
# Builds every library the engine links as a static WebAssembly library (no threads) from Debian's
# source packages, with Debian's emscripten, into
#   ${TK_WEB_LIBS_DIR:-$HOME/.cache/tarvo-klinik/web-libs}/<key>
# where <key> is a short hash of the source package versions, the emscripten version and the build
# scripts in this folder. The prefix holds include/, lib/ (with pkgconfig/ and cmake/) and a stamp;
# a run that finds the stamp returns at once. The prefix is the last line printed on stdout; all
# progress goes to stderr.
#
# The source packages come through the machine's own package sources: a deb-src entry is derived at
# run time from the machine's deb entries into a folder of our own, so no address is stored here.
#
# The source indexes are refreshed when they are older than TK_WEB_LIBS_REFRESH_DAYS (7) days, so a
# security update of a package gives a new key; without a network the old indexes serve.
#
# Environment: TK_WEB_LIBS_DIR (cache root), TK_WEB_LIBS_JOBS (parallel jobs, default nproc capped
# at 6), TK_WEB_LIBS_REFRESH_DAYS, TK_WEB_LIBS_KEEP_BUILD=1 (keep the build trees for inspection).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(realpath -m "${TK_WEB_LIBS_DIR:-$HOME/.cache/tarvo-klinik/web-libs}")"
log() { echo "[web-libs] $*" >&2; }
die() {
  log "error: $*"
  exit 1
}

jobs="${TK_WEB_LIBS_JOBS:-$(nproc)}"
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || die "TK_WEB_LIBS_JOBS must be a positive number, not '$jobs'"
[ "$jobs" -gt 6 ] && jobs=6

# Source package per library, in a fixed order (the key hashes them in this order).
libs=(sdl2 zlib png deflate freetype harfbuzz ttf ogg vorbis mixer jpeg image zip pugixml rapidjson)
declare -A srcpkg=(
  [sdl2]=libsdl2 [zlib]=zlib [png]=libpng1.6 [deflate]=libdeflate [freetype]=freetype
  [harfbuzz]=harfbuzz [ttf]=libsdl2-ttf [ogg]=libogg [vorbis]=libvorbis [mixer]=libsdl2-mixer
  [jpeg]=libjpeg-turbo [image]=libsdl2-image [zip]=libzip [pugixml]=pugixml [rapidjson]=rapidjson
)
# What each library needs installed before it is configured.
declare -A needs=(
  [sdl2]="" [zlib]="" [png]="zlib" [deflate]="" [freetype]="zlib png" [harfbuzz]="freetype"
  [ttf]="sdl2 freetype harfbuzz" [ogg]="" [vorbis]="ogg" [mixer]="sdl2 ogg vorbis" [jpeg]=""
  [image]="sdl2 png jpeg zlib" [zip]="zlib" [pugixml]="" [rapidjson]=""
)
# Started first when several are ready: the longest builds and chains (SDL2's configure checks
# alone take about two minutes, libzip's one), so two cores finish about as soon as six.
start_order=(sdl2 zlib zip png freetype harfbuzz jpeg ogg vorbis pugixml deflate rapidjson ttf mixer
  image)

# --- host packages -------------------------------------------------------------------------------

ensure_host_packages() {
  local p missing=()
  for p in emscripten node-acorn ninja-build cmake pkg-config dpkg-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  log "installing: ${missing[*]}"
  if ! DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >&2; then
    "${sudo[@]}" apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >&2
  fi
}

# --- source packages -----------------------------------------------------------------------------

aptdir="$root/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$aptdir/sources"
  -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache"
)

# Writes deb-src entries with the URIs, suites, components and options of the machine's deb entries.
derive_sources() {
  rm -rf "$aptdir/sources"
  mkdir -p "$aptdir/sources" "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  local f n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822: keep every field, make each stanza that lists "deb" a deb-src one.
    awk 'tolower($1) == "types:" { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) print "Types: deb-src";
                                    else print; next } { print }' \
      "$f" >"$aptdir/sources/$n-$(basename "$f")"
    n=$((n + 1))
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >"$aptdir/sources/$n-$(basename "$f")"
    n=$((n + 1))
  done
  grep -rqs deb-src "$aptdir/sources" || die "no Debian package source found in /etc/apt"
}

# One update at a time (two first runs side by side would trip over apt's lock).
apt_update() {
  (
    flock 8
    derive_sources
    log "apt-get update (source indexes into $aptdir)"
    apt-get "${apt_opts[@]}" -qq update >&2
    touch "$aptdir/updated"
  ) 8>"$root/.apt-lock"
}

# Prints the .dsc file name of each source package, one per line in the order of $libs.
dsc_names() {
  local p uris=()
  for p in "${libs[@]}"; do uris+=("${srcpkg[$p]}"); done
  local out
  out="$(apt-get "${apt_opts[@]}" -qq source --print-uris "${uris[@]}" 2>/dev/null)" || return 1
  for p in "${libs[@]}"; do
    awk -v pkg="${srcpkg[$p]}" '{ n = $2 } index(n, pkg "_") == 1 && n ~ /\.dsc$/ { print n; exit }' \
      <<<"$out" | grep . || return 1
  done
}

# --- the key and the fast path -------------------------------------------------------------------

mkdir -p "$root"
ensure_host_packages
export NODE_PATH=/usr/share/nodejs
dscs=""
if [ -f "$aptdir/updated" ]; then
  if [ -n "$(find "$aptdir/updated" -mtime +"${TK_WEB_LIBS_REFRESH_DAYS:-7}")" ]; then
    apt_update || log "the source indexes could not be refreshed; using the ones there are"
  fi
  dscs="$(dsc_names || true)"
fi
if [ -z "$dscs" ]; then
  apt_update || die "apt-get update of the source indexes failed"
  dscs="$(dsc_names)" || die "a source package is missing from the package sources"
fi

compute_key() {
  {
    echo "$dscs"
    emcc --version 2>/dev/null | head -n1
    cat "$here"/build_libs*.sh
  } | sha256sum | cut -c1-12
}
key="$(compute_key)"
prefix="$root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

exec 9>"$root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

started=$(date +%s)
log "building into $prefix with $jobs jobs"
srcdir="$root/src"
work="$root/build-$key"
rm -rf "$prefix" "$work"
mkdir -p "$srcdir" "$work/logs" "$prefix"

download() {
  local p names=()
  for p in "${libs[@]}"; do names+=("${srcpkg[$p]}"); done
  (cd "$srcdir" && apt-get "${apt_opts[@]}" -qq source --download-only "${names[@]}" >&2)
}
if ! download; then
  # The indexes may name versions the archive no longer has: refresh and try once more.
  apt_update || die "apt-get update of the source indexes failed"
  dscs="$(dsc_names)" || die "a source package is missing from the package sources"
  key="$(compute_key)"
  prefix="$root/$key"
  work="$root/build-$key"
  rm -rf "$prefix" "$work"
  mkdir -p "$work/logs" "$prefix"
  download || die "apt-get source failed"
fi

declare -A dsc
i=0
while IFS= read -r line; do
  dsc[${libs[$i]}]="$line"
  i=$((i + 1))
done <<<"$dscs"

# --- building ------------------------------------------------------------------------------------

# Unpacks a library's source package (with Debian's patches) and prints its folder.
unpack() {
  local lib=$1 dir="$work/src/$1"
  rm -rf "$dir"
  mkdir -p "$work/src"
  dpkg-source --no-check -x "$srcdir/${dsc[$lib]}" "$dir" >/dev/null
  echo "$dir"
}

# Only this script's settings reach the builds (the key knows nothing of the caller's environment).
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS EMCC_CFLAGS CMAKE_PREFIX_PATH CMAKE_TOOLCHAIN_FILE
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""
cmake_common=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  # emcmake's own test runner passes node a flag node 20 rejects, so every try_run would fail.
  "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
)

# cmake_build LIB CMAKE-ARGS...: configure, build and install a CMake project.
cmake_build() {
  local lib=$1 src
  shift
  src="$(unpack "$lib")"
  emcmake cmake -S "$src" -B "$work/b/$lib" "${cmake_common[@]}" "$@"
  cmake --build "$work/b/$lib" -j "$jobs" -- -l "$jobs"
  cmake --install "$work/b/$lib"
}

build_sdl2() {
  cmake_build sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

build_zlib() {
  local src
  src="$(unpack zlib)"
  # An empty CFLAGS would give an unoptimised library.
  (cd "$src" && CFLAGS=-O3 emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install)
}

build_png() {
  cmake_build png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}

build_deflate() {
  local src version
  src="$(unpack deflate)"
  # Its Makefile builds the programs on install: build the library alone and install it by hand.
  (cd "$src" && emmake make -j "$jobs" CC=emcc AR=emar DISABLE_SHARED=1 libdeflate.a)
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  install -m644 "$src/libdeflate.a" "$prefix/lib/"
  install -m644 "$src/libdeflate.h" "$prefix/include/"
  version="$(sed -n 's/#define LIBDEFLATE_VERSION_STRING.*"\(.*\)"/\1/p' "$src/libdeflate.h")"
  sed -e "s|@PREFIX@|$prefix|" -e "s|@LIBDIR@|$prefix/lib|" -e "s|@INCDIR@|$prefix/include|" \
    -e "s|@VERSION@|$version|" "$src/libdeflate.pc.in" >"$prefix/lib/pkgconfig/libdeflate.pc"
}

build_freetype() {
  cmake_build freetype -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  # The FreeType feature checks link a static FreeType, which needs libpng and zlib. The include
  # folder is named because its exported target reads the variable before GNUInstallDirs sets it.
  cmake_build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_BUILD_TESTS=OFF "-DCMAKE_REQUIRED_LIBRARIES=$prefix/lib/libpng16.a;$prefix/lib/libz.a" \
    -DCMAKE_INSTALL_INCLUDEDIR=include
}

build_ttf() {
  cmake_build ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

build_ogg() {
  cmake_build ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_vorbis() {
  cmake_build vorbis -DBUILD_TESTING=OFF
}

build_mixer() {
  cmake_build mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF
}

build_jpeg() {
  # Its own GNUInstallDirs handling installs a relative libdir below the current folder.
  cmake_build jpeg -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
}

build_image() {
  local off=()
  local f
  for f in AVIF GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_build image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_JPG_SHARED=OFF "${off[@]}"
}

build_zip() {
  cmake_build zip -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOC=OFF
}

build_pugixml() {
  cmake_build pugixml -DPUGIXML_BUILD_TESTS=OFF
}

build_rapidjson() {
  # Headers, RapidJSONConfig.cmake and RapidJSON.pc; nothing is compiled.
  cmake_build rapidjson -DRAPIDJSON_BUILD_DOC=OFF -DRAPIDJSON_BUILD_EXAMPLES=OFF \
    -DRAPIDJSON_BUILD_TESTS=OFF
}

# --- scheduling: each library starts once what it needs is installed -----------------------------

declare -A state=() # "" pending, run, done
declare -A lib_of=()
declare -A t0=()
running=0
remaining=${#libs[@]}

ready() {
  local d
  for d in ${needs[$1]}; do
    [ "${state[$d]:-}" = "done" ] || return 1
  done
}

start_ready() {
  local lib
  for lib in "${start_order[@]}"; do
    [ "$running" -lt "$jobs" ] || return 0
    [ -z "${state[$lib]:-}" ] || continue
    ready "$lib" || continue
    state[$lib]=run
    t0[$lib]=$(date +%s)
    ("build_$lib" >"$work/logs/$lib.log" 2>&1) &
    lib_of[$!]=$lib
    running=$((running + 1))
  done
}

# Each library builds in a process group of its own, so a failure or an interrupt stops all of it.
set -m
stop_builds() {
  local pid
  for pid in "${!lib_of[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap 'stop_builds; exit 130' INT TERM

start_ready
while [ "$remaining" -gt 0 ]; do
  [ "$running" -gt 0 ] || die "nothing can start (a dependency loop in the build table)"
  finished=""
  status=0
  wait -n -p finished || status=$?
  lib="${lib_of[$finished]}"
  running=$((running - 1))
  remaining=$((remaining - 1))
  if [ "$status" -ne 0 ]; then
    log "$lib (${srcpkg[$lib]}) failed; the end of $work/logs/$lib.log:"
    tail -n 40 "$work/logs/$lib.log" >&2
    stop_builds
    exit 1
  fi
  state[$lib]="done"
  log "$lib done in $(($(date +%s) - t0[$lib]))s"
  start_ready
done

# The sample programs and documentation some packages install have no use here.
rm -rf "${prefix:?}"/bin/*.js "$prefix/share/doc" "$prefix/share/man"
mkdir -p "$prefix/share/tarvo-klinik"
cp "$work"/logs/*.log "$prefix/share/tarvo-klinik/" 2>/dev/null || true
echo "$dscs" >"$prefix/share/tarvo-klinik/sources.txt"
[ "${TK_WEB_LIBS_KEEP_BUILD:-0}" = 1 ] || rm -rf "$work"
date -u +%FT%TZ >"$prefix/.complete"
log "all built in $(($(date +%s) - started))s"
echo "$prefix"
