#!/usr/bin/env bash
# Fails when a tracked C or C++ file differs from .clang-format; `--fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 clang-format -i
  exit 0
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 clang-format --dry-run --Werror 2>/tmp/tk-format.$$; then
  grep -o '^[^:]*' /tmp/tk-format.$$ | sort -u | sed 's/^/not formatted: /' >&2
  rm -f /tmp/tk-format.$$
  echo "Run: bash tools/check_format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/tk-format.$$
