// The browser build played in headless chromium: consent, two fish bought (one by mouse,
// one by touch), merged by a drag; after a reload and after a browser restart the LV.2 fish
// and the coins are as they were, read back from IndexedDB.
//   node browser_test.mjs SITE [OUT]   SITE: the built page (build-web); OUT: screenshots
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveSite } from './site_server.mjs';
import {
  findChromium, hasPuppeteer, launch, openGame, node, waitNode, click, tap, drag, storedScreenshot,
} from './browser_common.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const out = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'fm-web-')));
// Nothing to test without the page or a browser: skipped (77), but never in CI.
const skip = (why) => {
  console.log(`browser test: ${why}`);
  process.exit(process.env.CI === 'true' ? 1 : 77);
};
if (!fs.existsSync(path.join(site, 'index.html')) || !fs.existsSync(path.join(site, 'fishmerge.wasm')))
  skip(`no page in ${site}; run make web first`);
if (!findChromium()) skip('no chromium on PATH');
if (!hasPuppeteer()) skip('no puppeteer-core; run tools/web/test-tools.sh build-web/node (make test does)');

const logLines = [];
const log = (l) => logLines.push(l);
let failures = 0;
function check(what, ok, detail) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${ok ? '' : ` (${detail})`}`);
  if (!ok) failures++;
}
const text = async (page, p) => (await node(page, p)).text;
const hasText = (t) => (s) => s.found && s.active && s.text === t;

const server = await serveSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fm-web-profile-'));
let browser = await launch(profile);
try {
  let page = await openGame(browser, server.url, log);

  // First visit: the consent window, then the main screen with the starting coins.
  await click(page, '//agree');
  await waitNode(page, '//moneyNumTex', hasText('3000'), 'shows 3000 coins', 30000);
  check('the main screen opens on 3000 coins', true);

  await click(page, '//buy');
  await waitNode(page, '//moneyNumTex', hasText('2800'), 'shows 2800 after a mouse purchase');
  await tap(page, '//buy');
  await waitNode(page, '//moneyNumTex', hasText('2600'), 'shows 2600 after a touch purchase');
  let save = await page.evaluate(() => Module.fishmerge.save());
  check('both purchases put a LV.1 fish in cells 0 and 1',
    save?.levelNowList?.[0] === 0 && save?.levelNowList?.[1] === 0, JSON.stringify(save?.levelNowList));

  await drag(page, '//cell0', '//cell1');
  await waitNode(page, '//cell1/level', hasText('LV.2'), 'shows LV.2 after the merge');
  // The first LV.2 is a new level: its unlock window is answered (an unanswered one would
  // come back after the reload, as it does on the desktop).
  await waitNode(page, '//UIUnlock(Clone)', (s) => s.found && s.active, 'the unlock window of LV.2 opens');
  await click(page, '//UIUnlock(Clone)//getBtn');
  await waitNode(page, '//UIUnlock(Clone)', (s) => !s.found || !s.active, 'the unlock window closes');
  save = await page.evaluate(() => Module.fishmerge.save());
  check('the merge leaves cell 0 empty and a LV.2 fish in cell 1',
    save.levelNowList[0] === -1 && save.levelNowList[1] === 1, JSON.stringify(save.levelNowList));
  const coins = save.coins;
  const coinText = await text(page, '//moneyNumTex');
  check('the coins on screen are the saved coins', coinText === String(coins), `${coinText} vs ${coins}`);
  await storedScreenshot(page, path.join(out, 'merged.png'));

  // A reload reads the store back from IndexedDB.
  const readBack = async (when) => {
    await waitNode(page, '//cell1/level', hasText('LV.2'), `LV.2 in cell 1 ${when}`, 30000);
    const again = await page.evaluate(() => Module.fishmerge.save());
    check(`${when}: the LV.2 fish is in cell 1 and cell 0 is empty`,
      again.levelNowList[0] === -1 && again.levelNowList[1] === 1, JSON.stringify(again.levelNowList));
    check(`${when}: the coins are as they were`, again.coins === coins, `${again.coins} vs ${coins}`);
    const shown = await text(page, '//moneyNumTex');
    check(`${when}: the coins on screen are as they were`, shown === String(coins), `${shown}`);
    const consent = await node(page, '//UIPopPrivacyWindow');
    check(`${when}: the consent is not asked again`, !consent.active, JSON.stringify(consent));
  };
  await page.reload();
  await page.waitForFunction(() => window.Module?.fishmerge?.frames().count > 0, { timeout: 60000 });
  await readBack('after a reload');
  await storedScreenshot(page, path.join(out, 'reloaded.png'));

  // A new browser on the same profile: the data outlived the process.
  await browser.close();
  browser = await launch(profile);
  page = await openGame(browser, server.url, log);
  await readBack('after a browser restart');
  await storedScreenshot(page, path.join(out, 'restarted.png'));

  // The settings window's language button switches at once, both ways (the page starts in
  // the browser's language), and English is drawn in its own font, which the page ships.
  await click(page, '//set');
  await waitNode(page, '//languageBtn', (s) => s.found && s.active, 'the language button shows');
  const before = await text(page, '//shop/caption');
  const after = before === 'Shop' ? '商店' : 'Shop';
  await click(page, '//languageBtn');
  await waitNode(page, '//shop/caption', hasText(after), `the shop button reads ${after}`);
  await click(page, '//languageBtn');
  await waitNode(page, '//shop/caption', hasText(before), `the shop button reads ${before} again`);
  if (before !== 'Shop') {
    await click(page, '//languageBtn');
    await waitNode(page, '//shop/caption', hasText('Shop'), 'the shop button reads Shop');
  }
  check('the language button switches the language at once, both ways', true);
  await new Promise((r) => setTimeout(r, 300));
  await storedScreenshot(page, path.join(out, 'english.png'));
  const missing = logLines.filter((l) => l.includes('text: no font'));
  check('English is drawn in its own font', missing.length === 0, missing.join('; '));
} catch (e) {
  check('the flow ran to its end', false, e.message);
} finally {
  await browser.close().catch(() => {});
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures) {
  console.log('page log:');
  for (const l of logLines.slice(-40)) console.log(`  ${l}`);
}
console.log(`screenshots in ${out}`);
console.log(`browser: ${failures ? 0 : 1} passed, ${failures ? 1 : 0} failed`);
process.exit(failures ? 1 : 0);
