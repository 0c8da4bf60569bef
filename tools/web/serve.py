#!/usr/bin/env python3
"""Serves the browser build the way a web host should: `make serve-web`, or
    python3 tools/web/serve.py [DIR] [--port N] [--bind ADDR]

Beside each file `make web` writes FILE.br and FILE.gz; a request whose Accept-Encoding
takes one gets it with Content-Encoding (br before gzip), the type of FILE and
`Vary: Accept-Encoding`. A compressed copy older than its file is never sent. `.wasm` goes
as application/wasm (streaming compilation needs it); every response asks the browser to
revalidate, so a new build reaches the page and its service worker.
"""
import argparse
import email.utils
import http.server
import os
import posixpath
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.css': 'text/css; charset=utf-8',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
}
# Preferred first.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The codings an Accept-Encoding header allows (q=0 refuses one)."""
    codings = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = params.strip()
        if q.startswith('q=') and float(q[2:] or 0) == 0:
            continue
        if name.strip():
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    def file_for(self):
        """The served file's path under the root, or None (outside it, or missing)."""
        rel = posixpath.normpath(urllib.parse.unquote(urllib.parse.urlsplit(self.path).path))
        parts = [p for p in rel.split('/') if p and p not in ('.', '..')]
        path = os.path.join(self.directory, *parts)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        return path if os.path.isfile(path) else None

    def send_head(self):
        path = self.file_for()
        if path is None:
            self.send_error(404, 'Not found')
            return None
        original = os.stat(path)
        served, coding = path, None
        allowed = accepted(self.headers.get('Accept-Encoding'))
        for name, suffix in ENCODINGS:
            variant = path + suffix
            if name in allowed and os.path.isfile(variant) and \
                    os.stat(variant).st_mtime >= original.st_mtime:
                served, coding = variant, name
                break
        stat = os.stat(served)
        modified = email.utils.formatdate(int(original.st_mtime), usegmt=True)
        since = self.headers.get('If-Modified-Since')
        if since and 'If-None-Match' not in self.headers:
            try:
                if int(original.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_common(modified)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        f = open(served, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
        if coding:
            self.send_header('Content-Encoding', coding)
        self.send_header('Content-Length', str(stat.st_size))
        self.send_common(modified)
        self.end_headers()
        return f

    def send_common(self, modified):
        self.send_header('Last-Modified', modified)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'no-cache')

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser(description='Serve the browser build with its precompressed files.')
    ap.add_argument('dir', nargs='?', default='build-web')
    ap.add_argument('--port', type=int, default=8000, help='0 picks a free one')
    ap.add_argument('--bind', default='127.0.0.1')
    ap.add_argument('--quiet', action='store_true', help='no line per request')
    args = ap.parse_args()
    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, 'index.html')):
        sys.exit(f'serve: no index.html in {root} (make web builds it)')

    class Server(http.server.ThreadingHTTPServer):
        quiet = args.quiet

    server = Server((args.bind, args.port), lambda *a: Handler(*a, directory=root))
    host, port = server.server_address[:2]
    print(f'serving {root} at http://{host}:{port}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
