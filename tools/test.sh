#!/usr/bin/env bash
# Set-up, then the release and the sanitizer builds with their tests, a short run of each fuzz
# target (clang, ASan + UBSan; TK_FUZZ_SECONDS each, 30 by default), and the browser build with its
# tests in headless Chromium (the web preset; its libraries are built once per machine).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/check_format.sh
jobs=$(nproc)
status=0
for preset in release asan fuzz; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== tests: $preset"
  ctest --preset "$preset" -j "$jobs" || status=1
done
TK_JOBS="$jobs" bash tools/web/build.sh
echo "== tests: web"
ctest --preset web || status=1
exit $status
