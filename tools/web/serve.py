#!/usr/bin/python3
"""Serves a folder on 127.0.0.1 as a web host would, with the types the page's files need.

    serve.py <folder> [port]      (port 0 picks a free one; the address is printed)
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
        ".data": "application/octet-stream",
    }

    def log_message(self, *args):
        pass


def main(folder, port=8080):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)),
                                             functools.partial(Handler, directory=folder))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main(*sys.argv[1:])
