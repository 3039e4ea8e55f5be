#!/usr/bin/env bash
# Set-up, a release build (assets included), then the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
# Half the cores: the machine stays usable while it builds.
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
cmake --build --preset release -j "$jobs" --target tarvo-klinik assets
exec build/release/host/tarvo-klinik "$@"
