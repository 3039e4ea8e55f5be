#!/usr/bin/env python3
"""A small static server for the browser build: serves a folder on a loopback port.

    python3 tools/web/serve.py build/web/site [--port N]

prints the address to open. The tests start it in their own process (SiteServer) and stop it to
take the network away. Everything is sent with "Cache-Control: no-cache": the browser checks
back for a new build, and the service worker's cache keeps the game playable offline.
"""

import argparse
import functools
import http.server
import os
import sys
import threading

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".data": "application/octet-stream"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def do_GET(self):
        self.server.requested.append(self.path)
        route = self.server.routes(self.path) if self.server.routes else None
        if route is None:
            return super().do_GET()
        status, kind, body = route
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_request(self, code="-", size="-"):
        self.server.answered.append((self.path, int(code) if str(code).isdigit() else 0))
        super().log_request(code, size)

    def log_message(self, format, *args):
        if self.server.log_requests:
            sys.stderr.write("%s\n" % (format % args))


class SiteServer:
    """The server on a thread; stop() closes its socket (the network is then off for the page)."""

    def __init__(self, folder, port=0, log_requests=False, routes=None):
        """routes(path) may answer a path itself with (status, content type, bytes), else None."""
        handler = functools.partial(Handler, directory=os.path.abspath(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.httpd.log_requests = log_requests
        self.httpd.routes = routes
        self.httpd.requested = []  # every path asked for, in order
        self.httpd.answered = []  # (path, status) of every answer
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def requested(self):
        return list(self.httpd.requested)

    @property
    def answered(self):
        return list(self.httpd.answered)

    @property
    def address(self):
        return f"http://127.0.0.1:{self.port}/"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve.py: {args.folder} has no index.html (build the web target first)")
    server = SiteServer(args.folder, args.port, log_requests=True)
    print(f"Tarvo Klinik in the browser: {server.address}  (Ctrl+C stops the server)", flush=True)
    try:
        server.thread.join()
    except KeyboardInterrupt:
        server.stop()


if __name__ == "__main__":
    main()
