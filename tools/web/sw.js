// The service worker: the page, its code, its data and the documents it links to are kept
// in one cache per build, so the game starts and plays without a network after one visit.
// `make web` writes BUILD (a digest of those files) and FILES into the served copy; a new
// build is thus a new worker, which the browser installs beside the running one.
const BUILD = 'unbuilt';
const FILES = ['./', 'index.html', 'fishmerge.js', 'fishmerge.wasm', 'fishmerge.data'];
const PREFIX = 'fishmerge-';
const CACHE = PREFIX + BUILD;

self.addEventListener('install', (event) => {
  // addAll stores all or nothing: a download that fails leaves no half cache, and the
  // previous build's worker and cache keep serving. 'no-cache' revalidates with the
  // server, so the HTTP cache cannot hand an older build's file to this one.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    // The empty cache opened for a failed install goes too; the next try starts afresh.
    .catch((err) => caches.delete(CACHE).then(() => { throw err; }))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  // Only a complete new cache gets here; then the older builds' caches go.
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(req, { ignoreSearch: true });
    if (hit) return hit;
    try {
      return await fetch(req);
    } catch (err) {
      // Offline, a navigation to anything in scope still gets the page.
      if (req.mode === 'navigate') {
        const page = await cache.match('index.html');
        if (page) return page;
      }
      throw err;
    }
  }));
});
