#!/usr/bin/env bash
# Set-up, then the release and the sanitizer builds with their tests, and a short run of each
# fuzz target (clang, ASan + UBSan; TK_FUZZ_SECONDS each, 30 by default).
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
exit $status
