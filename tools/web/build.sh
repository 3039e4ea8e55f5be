#!/usr/bin/env bash
# The browser build into build/web/ (the page and everything it loads in build/web/site/): the
# Debian packages (tools/setup.sh), the desktop build's asset tree and icons, the WebAssembly
# libraries (tools/web/build_libs.sh, built once per machine and cached), then the web preset.
# Extra arguments go to the web build (e.g. -j 2).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/setup.sh
jobs="${TK_JOBS:-4}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target assets appicons
TK_WEB_LIBS="$(bash tools/web/build_libs.sh | tail -n 1)"
export TK_WEB_LIBS
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" "$@"
