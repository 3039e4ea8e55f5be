# Sourced by the window tests: run a scenario on a private X server, start the program there,
# find its window, click and press keys in it, and wait for log lines or for the program's end.
# Window pixels are design points at frame zoom 0.75, y from the top.

# freshFolder DIR: an empty DIR.
freshFolder() { rm -rf "$1" && mkdir -p "$1"; }

# runInXvfb FUNCTION ARGS...: calls FUNCTION ARGS... inside xvfb-run; its status is the result.
# The functions travel as text: xvfb-run is a POSIX shell script, which drops exported functions.
# The X screen is XVFB_SCREEN (default 1280x1024x24).
runInXvfb() {
  local code
  code="$(declare -f startGame waitForLine countLines retryUntil waitForExit clickAt pressKey "$1")"
  xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x1024x24}" bash -c "$code"$'\n''"$@"' runInXvfb "$@"
}

# startGame PROGRAM ARGS...: starts the program in the background and sets pid and wid (its
# window); without a window in 20 s it says so, ends the program and exits with 3.
startGame() {
  "$@" & pid=$!
  wid=$(timeout 20 xdotool search --sync --name "^Tarvo Klinik$" | head -1)
  [ -n "$wid" ] || { echo "no window"; kill $pid; exit 3; }
}

# waitForLine PATTERN FILE TRIES: polls FILE every 0.2 s until it holds PATTERN; 1 if it never did.
waitForLine() {
  for _ in $(seq "$3"); do grep -q "$1" "$2" 2>/dev/null && return 0; sleep 0.2; done
  return 1
}

# countLines PATTERN FILE: how many lines of FILE hold PATTERN (0 without FILE).
countLines() {
  local n
  n=$(grep -c "$1" "$2" 2>/dev/null)
  echo "${n:-0}"
}

# retryUntil PATTERN FILE TRIES COMMAND...: runs COMMAND, then watches FILE for half a second for
# a new line holding PATTERN; again, up to TRIES times. For input that a frozen or changing screen
# ignores: it is repeated until the line that says it took appears. 1 if it never did.
retryUntil() {
  local pattern=$1 file=$2 tries=$3 before
  shift 3
  before=$(countLines "$pattern" "$file")
  for _ in $(seq "$tries"); do
    "$@"
    for _ in 1 2 3 4 5; do
      sleep 0.1
      [ "$(countLines "$pattern" "$file")" -gt "$before" ] && return 0
    done
  done
  return 1
}

# waitForExit MESSAGE: gives the program 10 s to end by itself, else says MESSAGE, ends it and
# returns 1.
waitForExit() {
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || return 0; sleep 0.2; done
  kill -0 $pid 2>/dev/null || return 0
  echo "$1"; kill $pid; return 1
}

# clickAt X Y: a left click at window pixel (X, Y).
clickAt() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

# pressKey KEY: one key press in the window.
pressKey() { xdotool key --window "$wid" "$1"; }
