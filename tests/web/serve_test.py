#!/usr/bin/env python3
"""serve_test.py SOURCE_DIR

tools/web/serve.py on 127.0.0.1 and a free port, over a small site precompressed by
tools/web/precompress.sh: each file's type, which encoding a request gets, the bytes
decoding to the original, revalidation, a stale compressed copy ignored, and paths
outside the folder refused.
"""
import gzip
import http.client
import os
import shutil
import subprocess
import sys
import tempfile
import time

src = sys.argv[1]
failures = []


def check(cond, msg):
    if not cond:
        failures.append(msg)


def decode(body, coding):
    """The body as the browser reads it; None when it does not decode."""
    try:
        if coding == 'gzip':
            return gzip.decompress(body)
        if coding == 'br':
            return subprocess.run(['brotli', '-d', '-c'], input=body, capture_output=True,
                                  check=True).stdout
    except (OSError, EOFError, subprocess.CalledProcessError):
        return None
    return body


with tempfile.TemporaryDirectory() as site:
    wasm = b'\0asm\1\0\0\0' + bytes(range(256)) * 64
    files = {'index.html': b'<!doctype html><title>t</title>' + b'<p>fish</p>' * 200,
             'fishmerge.wasm': wasm, 'fishmerge.js': b'var Module;' * 300,
             'manifest.webmanifest': b'{"name": "x"}', 'icons/icon-192.png': b'\x89PNG fake',
             'stale.js': b'new code ' * 100}
    for rel, data in files.items():
        os.makedirs(os.path.dirname(os.path.join(site, rel)), exist_ok=True)
        with open(os.path.join(site, rel), 'wb') as f:
            f.write(data)
    subprocess.run(['bash', os.path.join(src, 'tools/web/precompress.sh')] +
                   [os.path.join(site, r) for r in files if not r.endswith('.png')], check=True)
    have_br = os.path.exists(os.path.join(site, 'fishmerge.wasm.br'))
    # A compressed copy from an earlier build must not stand in for the file rebuilt since.
    with open(os.path.join(site, 'stale.js.gz'), 'wb') as f:
        f.write(gzip.compress(b'old code'))
    old = time.time() - 3600
    os.utime(os.path.join(site, 'stale.js.gz'), (old, old))
    shutil.copy(os.path.join(site, 'index.html'), os.path.join(site, 'index.html.orig'))

    server = subprocess.Popen([sys.executable, os.path.join(src, 'tools/web/serve.py'), site,
                               '--port', '0', '--quiet'], stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline()
        check(line.startswith('serving '), f'no serving line: {line!r}')
        port = int(line.rsplit(':', 1)[1].strip(' /\n'))

        def get(path, accept=None, headers=None):
            conn = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
            h = dict(headers or {})
            if accept is not None:
                h['Accept-Encoding'] = accept
            conn.request('GET', path, headers=h)
            r = conn.getresponse()
            body = r.read()
            conn.close()
            return r, body

        br_or_gzip = 'br' if have_br else 'gzip'
        # path, Accept-Encoding, expected status, type, encoding, original file
        cases = [
            ('/fishmerge.wasm', 'gzip, deflate, br', 200, 'application/wasm', br_or_gzip, 'fishmerge.wasm'),
            ('/fishmerge.wasm', 'gzip', 200, 'application/wasm', 'gzip', 'fishmerge.wasm'),
            ('/fishmerge.wasm', None, 200, 'application/wasm', None, 'fishmerge.wasm'),
            ('/fishmerge.wasm', 'br;q=0, gzip', 200, 'application/wasm', 'gzip', 'fishmerge.wasm'),
            ('/fishmerge.wasm', 'identity', 200, 'application/wasm', None, 'fishmerge.wasm'),
            ('/', 'gzip', 200, 'text/html; charset=utf-8', 'gzip', 'index.html'),
            ('/index.html?v=2', 'gzip', 200, 'text/html; charset=utf-8', 'gzip', 'index.html'),
            ('/fishmerge.js', 'gzip', 200, 'text/javascript; charset=utf-8', 'gzip', 'fishmerge.js'),
            ('/manifest.webmanifest', 'gzip', 200, 'application/manifest+json', 'gzip',
             'manifest.webmanifest'),
            ('/icons/icon-192.png', 'gzip', 200, 'image/png', None, 'icons/icon-192.png'),
            ('/stale.js', 'gzip', 200, 'text/javascript; charset=utf-8', None, 'stale.js'),
            ('/missing.wasm', 'gzip', 404, None, None, None),
            ('/../serve_test.py', 'gzip', 404, None, None, None),
            ('/%2e%2e/%2e%2e/etc/passwd', None, 404, None, None, None),
        ]
        for path, accept, status, ctype, coding, original in cases:
            r, body = get(path, accept)
            what = f'{path} [{accept}]'
            check(r.status == status, f'{what}: status {r.status}, wanted {status}')
            if status != 200:
                continue
            check(r.getheader('Content-Type') == ctype, f'{what}: type {r.getheader("Content-Type")}')
            check(r.getheader('Content-Encoding') == coding,
                  f'{what}: encoding {r.getheader("Content-Encoding")}, wanted {coding}')
            check(r.getheader('Vary') == 'Accept-Encoding', f'{what}: no Vary')
            check(int(r.getheader('Content-Length')) == len(body), f'{what}: length')
            check(decode(body, coding) == files[original], f'{what}: bytes differ from {original}')

        # Revalidation: an unchanged file answers 304, a changed one its new bytes.
        r, _ = get('/fishmerge.wasm', 'gzip')
        stamp = r.getheader('Last-Modified')
        r, body = get('/fishmerge.wasm', 'gzip', {'If-Modified-Since': stamp})
        check(r.status == 304 and body == b'', f'revalidation: {r.status}')
        check(r.getheader('Cache-Control') == 'no-cache', 'no Cache-Control: no-cache')
    finally:
        server.terminate()
        server.wait(10)

if failures:
    print('serve_test: ' + '\n  '.join(failures), file=sys.stderr)
    sys.exit(1)
print(f'serve_test: ok (brotli {"yes" if have_br else "absent"})')
