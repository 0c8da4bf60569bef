// The browser build as an installed app: its manifest (as chromium parses it, and the
// icons it names), the service worker's cache after one visit, a browser restart with the
// network gone that still starts and plays, and the update to a new build served later:
// one that cannot be fully downloaded leaves the old copy in place, a complete one
// replaces it, and plays offline in turn.
//   node offline_test.mjs SITE [OUT]   SITE: the built page (build-web); OUT: screenshots
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveSite } from './site_server.mjs';
import { findChromium, hasPuppeteer, launch, openGame, waitNode, click, storedScreenshot } from './browser_common.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const out = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'fm-web-')));
const skip = (why) => {
  console.log(`offline test: ${why}`);
  process.exit(process.env.CI === 'true' ? 1 : 77);
};
for (const f of ['index.html', 'fishmerge.wasm', 'sw.js', 'manifest.webmanifest'])
  if (!fs.existsSync(path.join(site, f))) skip(`no ${f} in ${site}; run make web first`);
if (!findChromium()) skip('no chromium on PATH');
if (!hasPuppeteer()) skip('no puppeteer-core; run tools/web/test-tools.sh build-web/node (make test does)');

const logLines = [];
const log = (l) => logLines.push(l);
let failures = 0;
function check(what, ok, detail) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${ok ? '' : ` (${detail})`}`);
  if (!ok) failures++;
}
const hasText = (t) => (s) => s.found && s.active && s.text === t;

// What the worker of a served site caches, read from its stamped sw.js.
const workerOf = (dir) => {
  const src = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const build = /^const BUILD = '([^']+)';/m.exec(src)?.[1];
  const files = JSON.parse(/^const FILES = (\[.*\]);/m.exec(src)[1].replace(/'/g, '"'));
  return { build, files, cache: `fishmerge-${build}` };
};

// A later build of the site: another build id and a marked page; `drop` leaves a file out.
function nextBuild(dir, drop) {
  const w = workerOf(site);
  fs.mkdirSync(path.join(dir, 'icons'), { recursive: true });
  for (const f of w.files.filter((f) => f !== './')) {
    if (f === drop) continue;
    fs.mkdirSync(path.dirname(path.join(dir, f)), { recursive: true });
    fs.copyFileSync(path.join(site, f), path.join(dir, f));
  }
  const build = `${w.build}-next`;
  fs.writeFileSync(path.join(dir, 'index.html'), fs.readFileSync(path.join(site, 'index.html'), 'utf8')
    .replace('<title>', '<meta name="fm-build" content="next"><title>'));
  fs.writeFileSync(path.join(dir, 'sw.js'), fs.readFileSync(path.join(site, 'sw.js'), 'utf8')
    .replace(/^const BUILD = .*$/m, `const BUILD = '${build}';`));
  return `fishmerge-${build}`;
}

const cacheState = (page) => page.evaluate(async () => {
  const keys = (await caches.keys()).filter((k) => k.startsWith('fishmerge-'));
  const entries = {};
  for (const k of keys) entries[k] = (await (await caches.open(k)).keys()).map((r) => new URL(r.url).pathname);
  return { keys, entries, controlled: !!navigator.serviceWorker.controller };
});

// Asks the browser to look for a new worker and waits for the one found to settle.
const updateWorker = (page) => page.evaluate(async () => {
  const reg = await navigator.serviceWorker.getRegistration();
  // The new worker is taken when it is found: its install may end before update() returns.
  const found = new Promise((resolve) => {
    reg.addEventListener('updatefound', () => resolve(reg.installing), { once: true });
    setTimeout(() => resolve(null), 20000);
  });
  await reg.update();
  const w = await found;
  if (!w) return 'none';
  await new Promise((resolve) => {
    const settled = () => (w.state === 'activated' || w.state === 'redundant') && resolve();
    w.addEventListener('statechange', settled);
    settled();
  });
  return w.state;
});

const expected = workerOf(site);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'fm-web-offline-'));
const profile = path.join(work, 'profile');
let server = await serveSite(site);
const port = server.port;
let browser = await launch(profile);
try {
  // First visit, online.
  let page = await openGame(browser, server.url, log);
  const cdp = await page.target().createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  check('chromium reads the manifest without errors', manifest.url.endsWith('/manifest.webmanifest') &&
    manifest.errors.length === 0, JSON.stringify(manifest.errors));
  const m = JSON.parse(manifest.data || '{}');
  check('the manifest names the game, portrait, in the page\'s colours',
    m.name === '欢乐合成鱼 Fish Merge' && m.orientation === 'portrait' && m.display === 'standalone' &&
    m.theme_color === '#0b2a44' && m.background_color === '#0b2a44', JSON.stringify(m));
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (i) => {
    const r = await fetch(i.src);
    const bmp = await createImageBitmap(await r.blob());
    return { sizes: i.sizes, type: r.headers.get('content-type'), w: bmp.width, h: bmp.height };
  })), m.icons || []);
  check('the manifest\'s icons are PNGs of 192 and 512 px',
    ['192x192', '512x512'].every((s) => icons.some((i) => i.sizes === s && i.type === 'image/png' &&
      `${i.w}x${i.h}` === s)), JSON.stringify(icons));

  await click(page, '//agree');
  await waitNode(page, '//moneyNumTex', hasText('3000'), 'shows 3000 coins', 30000);
  await page.evaluate(() => navigator.serviceWorker.ready);
  let state = await cacheState(page);
  const cached = state.entries[expected.cache] || [];
  const want = expected.files.map((f) => new URL(f, server.url).pathname);
  check('after one visit the worker has cached every file of the build',
    state.keys.length === 1 && want.every((p) => cached.includes(p)),
    `${JSON.stringify(state.keys)}; missing ${want.filter((p) => !cached.includes(p))}`);
  const installErrors = await cdp.send('Page.getInstallabilityErrors');
  check('chromium finds the page installable', installErrors.installabilityErrors.length === 0,
    JSON.stringify(installErrors.installabilityErrors));
  await click(page, '//buy');
  await waitNode(page, '//moneyNumTex', hasText('2800'), 'shows 2800 after a purchase');
  await page.evaluate(() => Module.fishmerge.stored());

  // The network goes, then the browser: a new one starts the game from the cache and plays.
  await browser.close();
  await server.close();
  browser = await launch(profile);
  page = await openGame(browser, `http://127.0.0.1:${port}/`, log);
  await waitNode(page, '//moneyNumTex', hasText('2800'), 'shows the saved 2800 coins offline', 30000);
  await click(page, '//buy');
  await waitNode(page, '//moneyNumTex', hasText('2600'), 'shows 2600 after a purchase offline');
  check('offline, a restarted browser starts the game with its save and plays', true);
  await storedScreenshot(page, path.join(out, 'offline.png'));

  // A new build served, but one file of it cannot be downloaded: the old copy stays whole.
  const broken = path.join(work, 'broken');
  const brokenCache = nextBuild(broken, 'fishmerge.data');
  server = await serveSite(broken, port);
  let outcome = await updateWorker(page);
  state = await cacheState(page);
  check('an incomplete new build is not installed and the old cache stays',
    outcome === 'redundant' && state.keys.length === 1 && state.keys[0] === expected.cache &&
    !state.keys.includes(brokenCache), `${outcome}; ${JSON.stringify(state.keys)}`);
  await server.close();

  // A complete new build replaces the old copy, and is what the next visit plays, offline.
  const next = path.join(work, 'next');
  const nextCache = nextBuild(next, null);
  server = await serveSite(next, port);
  outcome = await updateWorker(page);
  state = await cacheState(page);
  check('a complete new build takes over and the old cache goes',
    outcome === 'activated' && state.keys.length === 1 && state.keys[0] === nextCache,
    `${outcome}; ${JSON.stringify(state.keys)}`);
  await server.close();
  await page.reload();
  await page.waitForFunction(() => window.Module?.fishmerge?.frames().count > 0, { timeout: 60000 });
  const marked = await page.evaluate(() => document.querySelector('meta[name="fm-build"]')?.content);
  check('offline, the reloaded page is the new build', marked === 'next', `${marked}`);
  await waitNode(page, '//moneyNumTex', hasText('2600'), 'shows the saved 2600 coins', 30000);
} catch (e) {
  check('the flow ran to its end', false, e.stack || e.message);
} finally {
  await browser.close().catch(() => {});
  await server.close().catch(() => {});
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures) {
  console.log('page log:');
  for (const l of logLines.slice(-40)) console.log(`  ${l}`);
}
console.log(`screenshots in ${out}`);
console.log(`offline: ${failures ? 0 : 1} passed, ${failures ? 1 : 0} failed`);
process.exit(failures ? 1 : 0);
