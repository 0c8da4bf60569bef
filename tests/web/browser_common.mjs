// What the browser test and the browser figures share: chromium from PATH (or CHROMIUM),
// the page served from a folder, and the game's hooks (Module.fishmerge, tools/web/pre.js).
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

// puppeteer-core lives in the build's npm folder (FM_WEB_NODE, else build-web/node).
const nodeDir = path.resolve(process.env.FM_WEB_NODE || 'build-web/node');
// Missing until tools/web/test-tools.sh has run: the test then says so instead of crashing.
let puppeteer = null;
try {
  puppeteer = createRequire(path.join(nodeDir, 'package.json'))('puppeteer-core');
} catch { /* hasPuppeteer() is false */ }
export const hasPuppeteer = () => puppeteer !== null;

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  return null;
}

export async function launch(userDataDir) {
  if (!puppeteer) throw new Error(`no puppeteer-core in ${nodeDir}; run tools/web/test-tools.sh ${nodeDir}`);
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required'];
  // Chromium will not start as root inside its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir, args,
    defaultViewport: { width: 450, height: 800, hasTouch: true } });
}

// Opens the page and waits for the game's first frame.
export async function openGame(browser, url, log) {
  const page = await browser.newPage();
  page.on('console', (m) => log?.(`console: ${m.text()}`));
  page.on('pageerror', (e) => log?.(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.Module?.fishmerge?.frames().count > 0, { timeout: 60000 });
  return page;
}

export const node = (page, p) => page.evaluate((q) => Module.fishmerge.node(q), p);

// Waits until the node satisfies `test` (a function of its state); fails with its last state.
export async function waitNode(page, p, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await node(page, p);
    if (test(last)) return last;
    if (Date.now() > end) throw new Error(`${p}: ${what} never held; last seen ${JSON.stringify(last)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The node's centre in page coordinates, once it is visible and has stopped moving (a
// window still popping in would move its buttons between the look and the press, as a
// player would not aim at one).
export async function pagePoint(page, p, timeout = 20000) {
  const end = Date.now() + timeout;
  let n = await waitNode(page, p, (s) => s.visible && s.x !== undefined, 'visible', timeout);
  for (;;) {
    await pause(100);
    const again = await waitNode(page, p, (s) => s.visible && s.x !== undefined, 'visible', timeout);
    if (again.x === n.x && again.y === n.y) break;
    if (Date.now() > end) throw new Error(`${p}: never stopped moving; last seen ${JSON.stringify(again)}`);
    n = again;
  }
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  return { x: box.x + n.x * box.w, y: box.y + n.y * box.h };
}

// A press held for a few frames, as a finger or a mouse button is: a press and a release
// within one frame would reach the game as one event batch.
const HOLD_MS = 80;

export async function click(page, p) {
  const at = await pagePoint(page, p);
  await page.mouse.move(at.x, at.y);  // SDL knows where the pointer is before the press
  await pause(HOLD_MS);
  await page.mouse.down();
  await pause(HOLD_MS);
  await page.mouse.up();
}

export async function tap(page, p) {
  const at = await pagePoint(page, p);
  await page.touchscreen.touchStart(at.x, at.y);
  await pause(HOLD_MS);
  await page.touchscreen.touchEnd();
}

export async function drag(page, from, to, steps = 12) {
  const a = await pagePoint(page, from);
  const b = await pagePoint(page, to);
  await page.mouse.move(a.x, a.y);
  await pause(HOLD_MS);
  await page.mouse.down();
  for (let i = 1; i <= steps; i++) {
    await page.mouse.move(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    await pause(20);  // a frame or so for the drag to follow
  }
  await pause(HOLD_MS);
  await page.mouse.up();
}

// Screenshot once every committed write has reached IndexedDB.
export async function storedScreenshot(page, file) {
  await page.evaluate(() => Module.fishmerge.stored());
  fs.mkdirSync(path.dirname(file), { recursive: true });
  await page.screenshot({ path: file });
}
