#!/usr/bin/env bash
# Generates the asset tree again from scratch (empty sound cache) and compares it byte for byte
# with the tree the build made: the same sources must give the same bytes.
set -euo pipefail
generator=$1 sources=$2 tree=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$generator" --src "$sources" --out "$work/assets" --contact "$work/contact" \
  --cache "$work/cache" > /dev/null
if diff -r -q "$tree" "$work/assets"; then
  echo "reproducible: $(find "$tree" -type f | wc -l) files identical"
else
  echo "the regenerated tree differs from $tree" >&2
  exit 1
fi
