#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 with the cross-origin isolation headers its threads need.

Usage: tools/web-serve.py [DIR] [--port N]   (DIR defaults to build/web; port 0 picks a free one)
Prints the page's address once it listens. With --until-stdin-closes it stops when its standard
input closes, so a test that started it (and died) never leaves it behind.
"""
import argparse
import functools
import http.server
import os
import sys
import threading

ISOLATION_HEADERS = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
}


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream"}

    isolated = True

    def end_headers(self):
        for name, value in (ISOLATION_HEADERS.items() if self.isolated else ()):
            self.send_header(name, value)
        # A rebuilt page is always fetched anew.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("ORVANE_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir", nargs="?", default="build/web")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--until-stdin-closes", action="store_true")
    parser.add_argument("--no-isolation", action="store_true",
                        help="leave the isolation headers out (to see the page refuse to start)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "orvane.html")):
        sys.exit(f"web-serve: no orvane.html in {args.dir}; build it with ./run --web --no-serve")
    IsolatedHandler.isolated = not args.no_isolation
    handler = functools.partial(IsolatedHandler, directory=args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"Orvane is served at http://127.0.0.1:{server.server_port}/orvane.html (Ctrl+C stops)", flush=True)
    if args.until_stdin_closes:
        def watch():
            sys.stdin.read()
            server.shutdown()
        threading.Thread(target=watch, daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
