// The save carried between two browser profiles, played in headless chromium: exported as a
// download from one, taken in through the file picker of a fresh one, asked about first, and
// kept there over a reload; a garbled file is refused.
//   node browser_transfer_test.mjs SITE [OUT]   SITE: the built page (build-web)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveSite } from './site_server.mjs';
import { findChromium, hasPuppeteer, launch, openGame, node, waitNode, click, storedScreenshot } from './browser_common.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const out = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'fm-web-')));
const skip = (why) => {
  console.log(`browser transfer test: ${why}`);
  process.exit(process.env.CI === 'true' ? 1 : 77);
};
if (!fs.existsSync(path.join(site, 'index.html')) || !fs.existsSync(path.join(site, 'fishmerge.wasm')))
  skip(`no page in ${site}; run make web first`);
if (!findChromium()) skip('no chromium on PATH');
if (!hasPuppeteer()) skip('no puppeteer-core; run tools/web/test-tools.sh build-web/node (make test does)');

let failures = 0;
function check(what, ok, detail) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${ok ? '' : ` (${detail})`}`);
  if (!ok) failures++;
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const saved = (page) => page.evaluate(() => Module.fishmerge.save());
const logLines = [];
const log = (l) => logLines.push(l);
const temp = [];
const tempDir = (name) => {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), name));
  temp.push(d);
  return d;
};
async function mainScreen(page) {
  await click(page, '//agree');
  await waitNode(page, '//moneyNumTex', (s) => s.found && s.active && s.text === '3000', 'shows 3000 coins', 30000);
}
async function openSettings(page) {
  await click(page, '//set');
  await waitNode(page, '//UISetting(Clone)', (s) => s.found && s.active, 'the settings window opens');
}
async function pick(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 15000 }), click(page, '//importBtn')]);
  await chooser.accept([file]);
}

const server = await serveSite(site);
let browser = null;
try {
  // --- The first profile exports ---
  const downloads = tempDir('fm-web-downloads-');
  browser = await launch(tempDir('fm-web-profile-'));
  let page = await openGame(browser, server.url, log);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await mainScreen(page);
  await click(page, '//buy');
  await click(page, '//buy');
  await waitNode(page, '//moneyNumTex', (s) => s.text === '2600', 'shows 2600 after two fish');
  const played = await saved(page);
  await openSettings(page);
  await click(page, '//exportBtn');
  let file = null;
  for (let i = 0; i < 100 && !file; i++) {
    await pause(100);
    file = fs.readdirSync(downloads).find((f) => /^fishmerge-save-\d{8}-\d{6}\.json$/.test(f)) ?? null;
  }
  check('the export is a download named after its time', file !== null, fs.readdirSync(downloads).join(', '));
  if (file === null) throw new Error('no export');
  const exported = JSON.parse(fs.readFileSync(path.join(downloads, file), 'utf8'));
  check('the download holds the header and the record as played',
    exported.format === 'fishmerge-save' && exported.version === 1 &&
    JSON.stringify(exported.save.levelNowList) === JSON.stringify(played.levelNowList) && exported.save.coins === 2600,
    JSON.stringify(exported));
  await browser.close();

  // --- A fresh profile imports it ---
  browser = await launch(tempDir('fm-web-profile-'));
  page = await openGame(browser, server.url, log);
  await mainScreen(page);
  const garbled = path.join(tempDir('fm-web-files-'), 'fishmerge-save-garbled.json');
  fs.writeFileSync(garbled, '{"format":"fishmerge-save","version":1,"save":{"coins":');
  await openSettings(page);
  await pick(page, garbled);
  await waitNode(page, '//tip(Clone)/text', (s) => s.found && s.active, 'the refusal tip shows');
  await pause(500);
  check('a garbled file is refused without a question', !(await node(page, '//UINotice(Clone)')).active, 'asked');
  check('and changes nothing', (await saved(page))?.coins !== 2600, JSON.stringify(await saved(page)));

  await pick(page, path.join(downloads, file));
  const asked = await waitNode(page, '//UINotice(Clone)//NoticeTex', (s) => s.found && s.active && !!s.text,
    'the question shows').catch((e) => ({ error: e.message }));
  check('the import asks first', !asked.error, asked.error);
  check('nothing changes before the answer', (await saved(page))?.coins !== 2600, JSON.stringify(await saved(page)));
  await storedScreenshot(page, path.join(out, 'import-question.png'));
  await click(page, '//UINotice(Clone)//ok');
  await waitNode(page, '//moneyNumTex', (s) => s.found && s.active && s.text === '2600', 'shows the exported 2600',
    30000).catch((e) => check('the confirmed import plays the exported progress', false, e.message));
  const taken = await saved(page);
  check('the stored record is the exported one', JSON.stringify(taken?.levelNowList) === JSON.stringify(played.levelNowList),
    JSON.stringify(taken));
  await page.evaluate(() => Module.fishmerge.stored());
  await page.reload();
  await page.waitForFunction(() => window.Module?.fishmerge?.frames().count > 0, { timeout: 60000 });
  const after = await waitNode(page, '//moneyNumTex', (s) => s.found && s.active, 'the main screen', 30000);
  check('the imported progress outlives a reload', after.text === '2600', after.text);
  await storedScreenshot(page, path.join(out, 'imported-after-reload.png'));
} catch (e) {
  check('the run', false, e.stack);
} finally {
  await browser?.close().catch(() => {});
  server.close();
  for (const d of temp) fs.rmSync(d, { recursive: true, force: true });
}
if (failures) {
  console.log(logLines.slice(-60).join('\n'));
  process.exit(1);
}
console.log('browser transfer test: every check held');
