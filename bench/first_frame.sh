#!/bin/sh
# Process start -> first frame shown, the game's window against a raw SDL2 peer, in one run on one
# Xvfb display, both pinned to the same cores:
#   bench/first_frame.sh [BUILD_DIR] [ROUNDS] [CORES]     (defaults: build/release 10 2,3)
# The game starts with a fresh data folder each time (a first start), muted, in a 1024 x 768 window.
set -eu
build=${1:-build/release}
rounds=${2:-10}
cores=${3:-2,3}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/run.sh" <<SCRIPT
#!/bin/sh
set -eu
taskset -c $cores "$build/bench/bench_first_frame" --rounds $rounds --label "raw SDL2 peer" -- \
    "$build/bench/bench_first_frame_peer" | tee "$data/peer.txt"
taskset -c $cores "$build/bench/bench_first_frame" --rounds $rounds --label "tarvo-klinik" -- \
    "$build/host/tarvo-klinik" --window --mute --data-dir "$data/game" | tee "$data/game.txt"
SCRIPT
chmod +x "$data/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$data/run.sh"
peer=$(sed -n 's/.*fastest \([0-9.]*\) ms.*/\1/p' "$data/peer.txt")
game=$(sed -n 's/.*fastest \([0-9.]*\) ms.*/\1/p' "$data/game.txt")
echo "game / peer (fastest): $(echo "$game $peer" | awk '{printf "%.2f", $1 / $2}')"
