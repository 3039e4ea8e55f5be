#!/usr/bin/env bash
# The game in the browser: set-up and the browser build (tools/web/build.sh), then the page served
# on a loopback port (TK_WEB_PORT, default 8000); the address to open is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web/build.sh
exec python3 tools/web/serve.py build/web/site --port "${TK_WEB_PORT:-8000}"
