#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator, the tests and the fuzz targets need
# (only missing ones); emscripten, node-acorn and chromium for the browser build and its tests.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libzip-dev libdeflate-dev libpugixml-dev rapidjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev espeak-ng sox libsox-fmt-all vorbis-tools
  fonts-dejavu-core fonts-comic-neue fonts-freefont-ttf
  xvfb xauth xdotool python3
  clang-14 libclang-rt-14-dev clang-format
  libwebkit2gtk-4.1-dev libx11-dev
  desktop-file-utils appstream dpkg-dev lintian man-db
  openbox x11-utils
  openjdk-17-jdk-headless
  emscripten node-acorn chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
