# Sourced by the tests that need the loopback site: startSite SERVER WORK starts the site server,
# its port written to WORK/port and its log to WORK/server.log, stops it when the shell exits,
# and sets port and site (the address); it returns 1 when the server did not start.
startSite() {
  "$1" "$2/port" 2>"$2/server.log" &
  site_server_pid=$!
  trap 'kill $site_server_pid 2>/dev/null' EXIT
  for _ in $(seq 50); do [ -s "$2/port" ] && break; sleep 0.1; done
  port=$(cat "$2/port" 2>/dev/null)
  site="http://127.0.0.1:$port"
  [ -n "$port" ]
}
