#!/usr/bin/env python3
"""Serves the browser build (a folder of static files) over HTTP, or HTTPS with a certificate:

    python3 web-serve.py FOLDER [ADDRESS] [--tls CERT KEY]

ADDRESS is HOST, HOST:PORT or :PORT (default 127.0.0.1:8080). Port 0 picks a free one. The address
actually served is printed on the first line, as "serving http://HOST:PORT/" (https with --tls).
"""
import functools
import http.server
import socketserver
import ssl
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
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
    args = sys.argv[1:]
    tls = None
    if "--tls" in args:
        at = args.index("--tls")
        if len(args) < at + 3:
            print("web-serve: --tls needs CERT and KEY", file=sys.stderr)
            return 2
        tls = args[at + 1:at + 3]
        del args[at:at + 3]
    if not args or len(args) > 2:
        print("usage: web-serve.py FOLDER [ADDRESS] [--tls CERT KEY]", file=sys.stderr)
        return 2
    folder = args[0]
    try:
        host, port = parse_address(args[1] if len(args) > 1 else "127.0.0.1:8080")
    except ValueError:
        print(f"web-serve: not an address: {args[1]} (HOST, HOST:PORT or :PORT)", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=folder)
    with Server((host, port), handler) as server:
        if tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*tls)
            # The handshake happens in the request's own thread, so one slow client holds up no other.
            server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        bound_host, bound_port = server.server_address[:2]
        print(f"serving {'https' if tls else 'http'}://{bound_host}:{bound_port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
