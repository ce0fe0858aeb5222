#!/usr/bin/env python3
"""Serves the browser build as a phone should get it (scripts/web runs it; so does the browser test).

    serve.py DIR [--port N] [--bind ADDR] [--quiet] [--count]     (--port 0 takes a free port)

It listens on this machine only (127.0.0.1) unless --bind names another address.

- A file with a pre-compressed copy beside it (NAME.br, NAME.gz: the build writes them) is sent as that
  copy, with Content-Encoding, when the browser accepts the encoding; Vary: Accept-Encoding tells caches
  that the answer depends on it.
- The right types, WebAssembly's above all (the browser compiles it while it arrives only when it is
  application/wasm).
- A request carrying the build's version (?v=...) never changes, so it may be kept for a year; the page,
  the service worker and the manifest are checked again on every visit (no-cache).
Prints "serving DIR on port N" on its first line; with --count (the browser test's), then a line
"sent STATUS BYTES PATH" for every answer, BYTES being the body as sent.
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ogg': 'audio/ogg',
    '.wav': 'audio/wav', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8', '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    root = '.'
    quiet = False
    count = False

    def counted(self, status, size):
        if self.count:
            print('sent %d %d %s' % (status, size, self.path), flush=True)

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        url = urllib.parse.urlsplit(self.path)
        name = urllib.parse.unquote(url.path)
        if name.endswith('/'):
            name += 'index.html'
        file = os.path.realpath(os.path.join(self.root, name.lstrip('/')))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file):
            self.send_response(404)
            self.send_header('Content-Length', '0')
            self.end_headers()
            self.counted(404, 0)
            return
        accepted = {e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')}
        send, encoding = file, None
        for enc, ext in ENCODINGS:
            if enc in accepted and os.path.isfile(file + ext):
                send, encoding = file + ext, enc
                break
        # What is checked again on every visit (no-cache) is answered "not modified" when it is not.
        modified = email.utils.formatdate(int(os.path.getmtime(file)), usegmt=True)
        if self.headers.get('If-Modified-Since') == modified:
            self.send_response(304)
            self.send_header('Last-Modified', modified)
            self.end_headers()
            self.counted(304, 0)
            return
        self.send_response(200)
        self.send_header('Last-Modified', modified)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(file)[1], 'application/octet-stream'))
        self.send_header('Content-Length', str(os.path.getsize(send)))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        if any(os.path.isfile(file + ext) for _, ext in ENCODINGS):
            self.send_header('Vary', 'Accept-Encoding')
        versioned = 'v' in urllib.parse.parse_qs(url.query)
        self.send_header('Cache-Control', 'public, max-age=31536000, immutable' if versioned else 'no-cache')
        self.end_headers()
        sent = 0
        if body:
            with open(send, 'rb') as f:
                while True:
                    chunk = f.read(1 << 16)
                    if not chunk:
                        break
                    self.wfile.write(chunk)
                    sent += len(chunk)
        self.counted(200, sent)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a connection it no longer needs is no error worth a traceback.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def main():
    p = argparse.ArgumentParser(description='Serves the browser build with its pre-compressed files.')
    p.add_argument('dir')
    p.add_argument('--port', type=int, default=8080)
    p.add_argument('--bind', default='127.0.0.1', help='the address to listen on (0.0.0.0: every network)')
    p.add_argument('--quiet', action='store_true', help='no access log on stderr')
    p.add_argument('--count', action='store_true', help='a line on stdout for every answer, with its bytes')
    a = p.parse_args()
    Handler.root = os.path.realpath(a.dir)
    Handler.quiet = a.quiet or a.count
    Handler.count = a.count
    server = Server((a.bind, a.port), Handler)
    print('serving %s on port %d' % (a.dir, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == '__main__':
    main()
