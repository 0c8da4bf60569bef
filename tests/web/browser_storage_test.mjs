// The browser build keeps progress however the page ends and tells the player when it
// cannot, played in headless chromium:
//   - a closed tab leaves its leave time behind: two hours later the offline window pays
//   - storage full (a write transaction aborting), then refused (IndexedDB throwing), then
//     back: the desktop's tips, and every change made meanwhile is stored once it works again
//   - no IndexedDB at all: the game starts and the page says progress cannot be kept
//   - declining the terms shows a page from which they can be read again
//   node browser_storage_test.mjs SITE [OUT]   SITE: the built page (build-web)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from './site_server.mjs';
import { findChromium, hasPuppeteer, launch, node, waitNode, click, storedScreenshot } from './browser_common.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || 'build-web');
const out = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'fm-web-')));
const skip = (why) => {
  console.log(`browser storage test: ${why}`);
  process.exit(process.env.CI === 'true' ? 1 : 77);
};
if (!fs.existsSync(path.join(site, 'index.html')) || !fs.existsSync(path.join(site, 'fishmerge.wasm')))
  skip(`no page in ${site}; run make web first`);
if (!findChromium()) skip('no chromium on PATH');
if (!hasPuppeteer()) skip('no puppeteer-core; run tools/web/test-tools.sh build-web/node (make test does)');

// The game's texts, both languages: the page starts in the browser's.
const words = new Map();
for (const line of fs.readFileSync(path.join(here, '../../content/i18n/words.csv'), 'utf8').split('\n').slice(2)) {
  const cells = [];
  for (const m of line.matchAll(/("(?:[^"]|"")*"|[^,]*)(,|$)/g)) {
    if (m[0] === '' && m.index >= line.length) break;
    cells.push(m[1].startsWith('"') ? m[1].slice(1, -1).replace(/""/g, '"') : m[1]);
  }
  if (cells.length >= 3) words.set(cells[0], [cells[1], cells[2]].map((t) => t.replace(/\\n/g, '\n')));
}
const texts = (key, params = []) =>
  words.get(key).map((t) => params.reduce((s, p, i) => s.replaceAll(`{${i}}`, p), t));
const isText = (key, params) => (s) => s.found && s.active && texts(key, params).includes(s.text);

const logLines = [];
let failures = 0;
function check(what, ok, detail) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${ok ? '' : ` (${detail})`}`);
  if (!ok) failures++;
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(page, fn, what, timeout = 20000, ...args) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 50 }, ...args);
    return true;
  } catch {
    check(what, false, 'never held');
    return false;
  }
}
const saved = (page) => page.evaluate(() => Module.fishmerge.save());
const storage = (page) => page.evaluate(() => Module.fishmerge.storage());
const secondsOf = (t) => {
  const m = /^(\d+)\/(\d+)\/(\d+) (\d+):(\d+):(\d+)$/.exec(t);
  return m ? Date.UTC(+m[1], m[2] - 1, +m[3], +m[4], +m[5], +m[6]) / 1000 : NaN;
};
const clockText = (s) => new Date(s * 1000).toISOString().replace('T', ' ').slice(0, 19);

// Every tip the page shows, collected as it shows (a tip lasts about a second).
async function collectTips(page) {
  await page.evaluate(() => {
    window.fmTips = [];
    setInterval(() => {
      const t = Module.fishmerge.node('//tip(Clone)/text');
      if (t.found && t.active && window.fmTips[window.fmTips.length - 1] !== t.text) window.fmTips.push(t.text);
    }, 50);
  });
}
const sawTip = (page, key) =>
  page.waitForFunction((want) => window.fmTips.some((t) => want.includes(t)), { timeout: 15000, polling: 100 },
    texts(key)).then(() => true, () => false);

async function openPage(browser, url, setup) {
  const page = await browser.newPage();
  page.on('console', (m) => logLines.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => logLines.push(`page error: ${e.message}`));
  if (setup) await page.evaluateOnNewDocument(setup);
  await page.goto(url);
  await page.waitForFunction(() => window.Module?.fishmerge?.frames().count > 0, { timeout: 60000 });
  return page;
}
async function mainScreen(page) {
  await click(page, '//agree');
  await waitNode(page, '//moneyNumTex', (s) => s.found && s.active && s.text === '3000', 'shows 3000 coins', 30000);
}

// Faults a page's IndexedDB can be given from the test (window.fmFault):
//   "refuse"  opening a database or a transaction throws, as when the browser denies the
//             site its storage
//   "full"    a write transaction aborts once its requests are queued, before any is done,
//             as a full disk aborts it at commit: no request succeeds, no error is thrown
function faultableIndexedDb() {
  window.fmFault = '';
  const refused = (what) => new DOMException(`${what}: the user denied permission to access the database`, 'SecurityError');
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...a) {
    if (window.fmFault === 'refuse') throw refused('open');
    return open.apply(this, a);
  };
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (...a) {
    if (window.fmFault === 'refuse') throw refused('transaction');
    const t = transaction.apply(this, a);
    if (window.fmFault === 'full' && t.mode === 'readwrite') queueMicrotask(() => t.abort());
    return t;
  };
}

const server = await serveSite(site);
const profiles = [];
const newProfile = () => {
  const p = fs.mkdtempSync(path.join(os.tmpdir(), 'fm-web-profile-'));
  profiles.push(p);
  return p;
};
let browser = null;
try {
  // --- A closed tab, then two hours later ---
  browser = await launch(newProfile());
  const start = '2027-01-01 10:00:00';
  let page = await openPage(browser, `${server.url}?clock=${encodeURIComponent(start)}`);
  await mainScreen(page);
  await click(page, '//buy');
  await click(page, '//cell0/btnSwitch/out');
  await waitFor(page, () => Module.fishmerge.save()?.fishInPoorList?.[0] === 0, 'the fish swims in the pool');
  // Play keeps the leave time current without the game ever quitting.
  const firstSign = (await saved(page)).signTime;
  await waitFor(page, (t) => { const s = Module.fishmerge.save().signTime; return s && s !== t; },
    'play writes the leave time every few seconds', 15000, firstSign);
  // Hiding the page writes it at once (a due write is seconds away): right after one,
  // two seconds on, the hidden page stores a time two seconds later.
  let sign = (await saved(page)).signTime;
  await page.waitForFunction((t) => Module.fishmerge.save().signTime !== t, { timeout: 15000, polling: 20 }, sign);
  const beat = (await saved(page)).signTime;
  await pause(2000);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hidden = (await saved(page)).signTime;
  check('hiding the page writes the leave time at once', secondsOf(hidden) - secondsOf(beat) >= 2,
    `${beat} then ${hidden}`);
  await page.evaluate(() => Module.fishmerge.stored());
  await page.close();  // the tab is closed: the game gets no quit steps
  const back = clockText(secondsOf(hidden) + 2 * 3600 + 20);
  page = await openPage(browser, `${server.url}?clock=${encodeURIComponent(back)}`);
  const offline = await waitNode(page, '//UIOffline(Clone)', (s) => s.found && s.active, 'the offline window opens', 30000)
    .catch((e) => ({ error: e.message }));
  check('two hours after a closed tab the offline window opens', !offline.error, offline.error);
  if (!offline.error) {
    const away = await node(page, '//timerTex');
    check('it counts the two hours away', texts('offline.duration', ['2', '0']).includes(away.text), away.text);
    const amount = await node(page, '//numTex');
    check('and pays for them', /^\+[1-9]/.test(amount.text ?? ''), amount.text);
    await storedScreenshot(page, path.join(out, 'offline-after-closed-tab.png'));
  }
  await browser.close();

  // --- Storage full, refused, and back ---
  browser = await launch(newProfile());
  page = await openPage(browser, server.url, faultableIndexedDb);
  await mainScreen(page);
  await collectTips(page);
  await page.evaluate(() => Module.fishmerge.stored());
  check('storage works at the start', (await storage(page)) === 'ok', await storage(page));
  const faults = [{ name: 'full', fault: 'full', coins: '2800' }, { name: 'refused', fault: 'refuse', coins: '2600' }];
  for (const f of faults) {
    await page.evaluate((fault) => { window.fmFault = fault; }, f.fault);
    await page.evaluate(() => { window.fmTips = []; });
    await click(page, '//buy');
    await waitNode(page, '//moneyNumTex', (s) => s.text === f.coins, `shows ${f.coins}`);
    const failed = await waitFor(page, () => Module.fishmerge.storage() === 'failing', `${f.name}: the copy fails`);
    if (failed) check(`${f.name}: the failing tip shows`, await sawTip(page, 'tip.saveFailing'), 'not seen');
    await pause(4000);  // retried meanwhile, failing still
    check(`${f.name}: still failing while the fault lasts`, (await storage(page)) === 'failing', await storage(page));
    await page.evaluate(() => { window.fmFault = ''; });
    const resumed = await waitFor(page, () => Module.fishmerge.storage() === 'ok', `${f.name}: storage resumes`);
    if (resumed) check(`${f.name}: the recovered tip shows`, await sawTip(page, 'tip.saveRecovered'), 'not seen');
    await page.evaluate(() => Module.fishmerge.stored());
    // What was played while storage failed is stored now.
    await page.reload();
    await page.waitForFunction(() => window.Module?.fishmerge?.frames().count > 0, { timeout: 60000 });
    const coins = await waitNode(page, '//moneyNumTex', (s) => s.found && s.active, 'the main screen', 30000);
    check(`${f.name}: the purchase made meanwhile outlives a reload`, coins.text === f.coins, coins.text);
    await collectTips(page);
  }
  await browser.close();

  // --- No IndexedDB at all ---
  browser = await launch(newProfile());
  page = await openPage(browser, server.url, () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  });
  await collectTips(page);
  await mainScreen(page);
  check('without IndexedDB the game plays', true);
  check('the store says there is none', (await storage(page)) === 'none', await storage(page));
  const notice = await page.$eval('#fm-notice', (e) => e.textContent).catch(() => null);
  check('the page says progress cannot be kept', texts('page.noStorage').includes(notice), notice);
  check('the failing tip shows', await sawTip(page, 'tip.saveFailing'), 'not seen');
  await storedScreenshot(page, path.join(out, 'no-storage.png'));
  await browser.close();

  // --- Declining the terms ---
  browser = await launch(newProfile());
  page = await openPage(browser, server.url);
  await click(page, '//cancel');
  const declined = await waitNode(page, '//UIConsentDeclined//declinedText', (s) => s.visible, 'the declined page shows')
    .catch((e) => ({ error: e.message }));
  check('declining shows that the game cannot start without the agreement',
    !declined.error && texts('consent.declined').includes(declined.text), declined.error ?? declined.text);
  await storedScreenshot(page, path.join(out, 'declined.png'));
  await click(page, '//readAgain');
  await waitNode(page, '//UIPopPrivacyWindow', (s) => s.visible, 'the terms show again');
  check('the terms can be read again', !(await node(page, '//UIConsentDeclined')).found, 'the page stays');
  await mainScreen(page);
  check('agreeing then starts the game', true);
} catch (e) {
  check('the flow ran to its end', false, e.message);
} finally {
  await browser?.close().catch(() => {});
  await server.close();
  for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
}
if (failures) {
  console.log('page log:');
  for (const l of logLines.slice(-50)) console.log(`  ${l}`);
}
console.log(`screenshots in ${out}`);
console.log(`browser storage: ${failures ? 0 : 1} passed, ${failures ? 1 : 0} failed`);
process.exit(failures ? 1 : 0);
