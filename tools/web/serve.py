#!/usr/bin/env python3
"""Serves the built page (build-web/site/) as it should reach a phone: each file in the smallest
encoding the browser accepts (the .br or .gz made beside it at build time, with Content-Encoding
and Vary), content-named files cached for good, and the page itself (index.html, sw.js, whatever
is not content-named) revalidated on every visit by its ETag.

    serve.py [--bind ADDRESS] [--port N] [--quiet] SITE_FOLDER

Binds 127.0.0.1 unless told otherwise (a phone on the network needs an address it can reach).
Port 0 takes a free one. Once listening it prints "serving SITE at URL" on one line. Only files
inside the folder are served; nothing is listed."""
import argparse
import email.utils
import hashlib
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
}
# name.<10 hex digits of its content's hash>.ext, as tools/web/make_site.py names them.
CONTENT_NAMED = re.compile(r"\.[0-9a-f]{10}\.[A-Za-z0-9]+$")
FOREVER = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))  # best first


def accepted_encodings(header):
    """The codings the Accept-Encoding header allows (q > 0)."""
    allowed = set()
    for part in (header or "").split(","):
        fields = part.strip().split(";")
        coding = fields[0].strip().lower()
        quality = 1.0
        for field in fields[1:]:
            name, _, value = field.strip().partition("=")
            if name.strip() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if coding and quality > 0:
            allowed.add(coding)
    return allowed


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "ringfence-serve"
    protocol_version = "HTTP/1.1"
    root = "."
    quiet = False

    def do_GET(self):
        self.respond(with_body=True)

    def do_HEAD(self):
        self.respond(with_body=False)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def resolve(self):
        """The file the request names inside the site, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if not parts or any(p in (".", "..") or "\\" in p or "\0" in p for p in parts):
            return None
        name = parts[-1]
        if name.endswith((".gz", ".br")):
            return None  # the encodings are reached through Accept-Encoding only
        file = os.path.realpath(os.path.join(self.root, *parts))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file):
            return None
        return file

    def respond(self, with_body):
        file = self.resolve()
        if file is None:
            self.send_error(404, "Not found")
            return
        coding, body_file = None, file
        allowed = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(file + suffix):
                coding, body_file = name, file + suffix
                break
        with open(body_file, "rb") as f:
            body = f.read()
        stat = os.stat(file)
        # One tag per file and encoding: a cache never takes one coding's bytes for another's.
        tag = '"%s%s"' % (hashlib.sha256(body).hexdigest()[:20], "-" + coding if coding else "")
        named = CONTENT_NAMED.search(os.path.basename(file)) is not None
        headers = {
            "Content-Type": TYPES.get(os.path.splitext(file)[1], "application/octet-stream"),
            "Cache-Control": FOREVER if named else REVALIDATE,
            "ETag": tag,
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
            "X-Content-Type-Options": "nosniff",
        }
        if coding:
            headers["Content-Encoding"] = coding
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            for name in ("Cache-Control", "ETag", "Vary"):
                self.send_header(name, headers[name])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description="Serve the built page with its precompressed files.")
    parser.add_argument("site", help="the built site folder (build-web/site)")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8080, help="port (0: a free one; default 8080)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error(f"--port must be between 0 and 65535, got {args.port}")
    root = os.path.realpath(args.site)
    if not os.path.isfile(os.path.join(root, "index.html")):
        parser.error(f"{args.site} holds no index.html: build the page first (./run web --no-serve)")
    SiteHandler.root = root
    SiteHandler.quiet = args.quiet
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), SiteHandler)
    except OSError as error:
        sys.exit(f"serve.py: cannot listen on {args.bind}:{args.port}: {error.strerror}")
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"serving {args.site} at http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
