// A static server for the browser build on 127.0.0.1: serves a folder with the types the
// page needs, gzip-encoded like a web host would, and counts the bytes it sends.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// port 0 picks a free one; a given port lets a test bring the same origin back.
export async function serveSite(root, port = 0) {
  const gzipped = new Map();  // file -> gzip bytes, made once
  const stats = { bytes: 0, requests: [] };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    // Revalidation as a web host answers it: the service worker's copy of a file the page
    // has just downloaded costs a 304, not the file again.
    const mtime = Math.floor(fs.statSync(file).mtimeMs / 1000);
    const since = Date.parse(req.headers['if-modified-since'] || '');
    if (!Number.isNaN(since) && mtime <= since / 1000) {
      res.writeHead(304, { 'Last-Modified': new Date(mtime * 1000).toUTCString(), 'Cache-Control': 'no-cache' });
      res.end();
      stats.requests.push({ path: rel, bytes: 0, status: 304 });
      return;
    }
    if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
    const body = gzipped.get(file);
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Encoding': 'gzip', 'Content-Length': body.length, 'Cache-Control': 'no-cache',
      'Last-Modified': new Date(mtime * 1000).toUTCString(),
    });
    res.end(body);
    stats.bytes += body.length;
    stats.requests.push({ path: rel, bytes: body.length });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const bound = server.address().port;
  // Closing drops the open keep-alive connections too: the network is gone at once.
  const close = () => new Promise((r) => { server.close(r); server.closeAllConnections(); });
  return { url: `http://127.0.0.1:${bound}/`, port: bound, stats, close };
}
