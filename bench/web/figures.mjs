// Figures of the browser build in headless chromium on this machine:
//   transfer  bytes the page downloads, gzip-encoded (each file and in all)
//   first     first frame after navigation start, ms: median of RUNS cold loads
//   frames    on the main screen: frames per second over SECONDS, and each frame's work
//             time (the game's frame callback) median / 95th percentile / max, ms
//   node bench/web/figures.mjs [SITE] [RUNS] [SECONDS]     (SITE: build-web)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveSite } from '../../tests/web/site_server.mjs';
import { launch, openGame, click, waitNode } from '../../tests/web/browser_common.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[3] || 5);
const seconds = Number(process.argv[4] || 5);
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const pct = (a, p) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };

const server = await serveSite(site);
const firsts = [];
let transfer = null;
for (let i = 0; i < runs; i++) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fm-web-bench-'));
  const browser = await launch(profile);
  server.stats.bytes = 0;
  server.stats.requests.length = 0;
  const page = await openGame(browser, server.url);
  firsts.push(await page.evaluate(() => Module.fishmerge.frames().firstFrameAt));
  if (i === runs - 1) {
    // The last load goes on to the main screen for the frame figures.
    await click(page, '//agree');
    await waitNode(page, '//moneyNumTex', (s) => s.active, 'main screen', 30000);
    await new Promise((r) => setTimeout(r, 1000));
    const renderer = await page.evaluate(() => (Module.ctx ? 'WebGL' : 'software (2D canvas)'));
    await page.evaluate(() => Module.fishmerge.resetFrames());
    const c0 = await page.evaluate(() => Module.fishmerge.frames().count);
    const t0 = Date.now();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const f = await page.evaluate(() => Module.fishmerge.frames());
    const fps = ((f.count - c0) * 1000) / (Date.now() - t0);
    transfer = { bytes: server.stats.bytes, requests: [...server.stats.requests] };
    console.log(`renderer: ${renderer}`);
    console.log(`frames: ${fps.toFixed(1)} per second over ${seconds} s on the main screen; work per frame ` +
      `median ${median(f.workMs).toFixed(2)} ms, p95 ${pct(f.workMs, 0.95).toFixed(2)} ms, ` +
      `max ${Math.max(...f.workMs).toFixed(2)} ms`);
  }
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
await server.close();
const seen = new Map();
// Every byte sent counts, the service worker's downloads too (its revalidations are 304s).
for (const r of transfer.requests) seen.set(r.path, (seen.get(r.path) || 0) + r.bytes);
for (const [p, b] of seen) console.log(`transfer: ${p} ${(b / 1024).toFixed(0)} KiB`);
const total = [...seen.values()].reduce((a, b) => a + b, 0);
console.log(`transfer: total ${(total / 1024).toFixed(0)} KiB (${(total / 1e6).toFixed(2)} MB) gzipped`);
console.log(`first frame: median ${median(firsts).toFixed(0)} ms after navigation start ` +
  `(${runs} cold loads: ${firsts.map((x) => x.toFixed(0)).join(', ')})`);
