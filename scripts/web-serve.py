#!/usr/bin/env python3
"""Serves the browser build (a folder of static files) over HTTP: python3 web-serve.py FOLDER [ADDRESS].

ADDRESS is HOST, HOST:PORT or :PORT (default 127.0.0.1:8080). Port 0 picks a free one. The address
actually served is printed on the first line, as "serving http://HOST:PORT/".
"""
import functools
import http.server
import socketserver
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # A fresh build must reach the browser at once.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def parse_address(text):
    host, _, port = text.rpartition(":") if ":" in text else (text, "", "8080")
    return (host or "127.0.0.1"), int(port or 8080)


def main():
    if len(sys.argv) < 2:
        print("usage: web-serve.py FOLDER [ADDRESS]", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    try:
        host, port = parse_address(sys.argv[2] if len(sys.argv) > 2 else "127.0.0.1:8080")
    except ValueError:
        print(f"web-serve: not an address: {sys.argv[2]} (HOST, HOST:PORT or :PORT)", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=folder)
    with Server((host, port), handler) as server:
        bound_host, bound_port = server.server_address[:2]
        print(f"serving http://{bound_host}:{bound_port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
