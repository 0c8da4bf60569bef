// The page's loading notice (tools/web/index.html), run without a browser: the page's first
// script in a context with a stand-in document, storage and navigator. It must speak the
// language the game last showed, else the browser's, and count the download up to 100 %.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

const root = process.argv[2] || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const html = fs.readFileSync(path.join(root, 'tools/web/index.html'), 'utf8');
const script = /<div id="status">[^<]*<\/div>\s*<script>([\s\S]*?)<\/script>/.exec(html)?.[1];
assert.ok(script, 'index.html: no script after the status line');

// One page load over `storage` (a Map kept across loads, or null for storage that throws).
function load({ storage = new Map(), languages = ['zh-CN'] } = {}) {
  const status = { textContent: '', removed: false, remove() { this.removed = true; } };
  const listeners = {};
  const localStorage = storage === null
    ? { getItem() { throw new Error('SecurityError'); }, setItem() { throw new Error('SecurityError'); } }
    : { getItem: (k) => (storage.has(k) ? storage.get(k) : null), setItem: (k, v) => storage.set(k, String(v)) };
  const window = {
    localStorage,
    addEventListener: (type, f) => { listeners[type] = f; },
  };
  const context = {
    window,
    navigator: { languages, language: languages[0] },
    document: {
      documentElement: { lang: 'zh-CN' },
      getElementById: (id) => (id === 'status' ? status : {}),
    },
    console,
  };
  vm.runInNewContext(`${script}\nthis.Module = Module;`, context);
  return { status, Module: context.Module, fire: (type) => listeners[type]?.({}), html: context.document.documentElement };
}

const failures = [];
function check(name, f) {
  try { f(); console.log(`ok   ${name}`); } catch (e) { failures.push(name); console.log(`FAIL ${name}\n  ${e.message}`); }
}

// Which language the notice speaks, from what the game stored and what the browser prefers.
const languageCases = [
  { name: 'the browser in Chinese', stored: null, languages: ['zh-CN'], text: '正在加载… 0%' },
  { name: 'the browser in English', stored: null, languages: ['en-US', 'zh-CN'], text: 'Loading… 0%' },
  { name: 'the browser in plain "en"', stored: null, languages: ['en'], text: 'Loading… 0%' },
  { name: 'another language reads Chinese', stored: null, languages: ['fr-FR'], text: '正在加载… 0%' },
  { name: 'a tag that only starts with en', stored: null, languages: ['enx'], text: '正在加载… 0%' },
  { name: 'the game chose English in a Chinese browser', stored: 'en', languages: ['zh-CN'], text: 'Loading… 0%' },
  { name: 'the game chose Chinese in an English browser', stored: 'zh-CN', languages: ['en-GB'], text: '正在加载… 0%' },
];
for (const c of languageCases) {
  check(`language: ${c.name}`, () => {
    const storage = new Map(c.stored ? [['fishmerge-language', c.stored]] : []);
    assert.equal(load({ storage, languages: c.languages }).status.textContent, c.text);
  });
}

check('language: storage that throws falls back to the browser', () => {
  assert.equal(load({ storage: null, languages: ['en-US'] }).status.textContent, 'Loading… 0%');
});

check('language: the game telling the page is what the next load speaks', () => {
  const storage = new Map();
  const first = load({ storage, languages: ['zh-CN'] });
  assert.equal(first.status.textContent, '正在加载… 0%');
  first.Module.fmSetLanguage('en');
  assert.equal(first.html.lang, 'en');
  const second = load({ storage, languages: ['zh-CN'] });
  assert.equal(second.status.textContent, 'Loading… 0%');
  assert.equal(second.html.lang, 'en');
});

check('language: telling the page with storage that throws does not break the page', () => {
  const page = load({ storage: null });
  page.Module.fmSetLanguage('en');
  assert.equal(page.html.lang, 'en');
});

// The download's progress as emscripten reports it, in order; each step's notice.
check('progress: counts the data download and never goes back', () => {
  const page = load({ languages: ['en'] });
  const steps = [
    ['Downloading data...', 'Loading… 0%'],
    ['Downloading data... (0/2048)', 'Loading… 0%'],
    ['Downloading data... (512/2048)', 'Loading… 25%'],
    ['Preparing... (1/3)', 'Loading… 25%'],  // run dependencies, not the download
    ['Downloading data... (256/2048)', 'Loading… 25%'],
    ['Downloading data... (2047/2048)', 'Loading… 99%'],
    ['Downloading data... (4096/2048)', 'Loading… 100%'],
    ['All downloads complete.', 'Loading… 100%'],
  ];
  for (const [report, text] of steps) {
    page.Module.setStatus(report);
    assert.equal(page.status.textContent, text, `after "${report}"`);
  }
});

check('progress: a total of zero shows no figure of its own', () => {
  const page = load({ languages: ['zh-CN'] });
  page.Module.setStatus('Downloading data... (0/0)');
  assert.equal(page.status.textContent, '正在加载… 0%');
});

check('progress: the end of the download reads 100 % until the game runs', () => {
  const page = load({ languages: ['zh-CN'] });
  page.Module.setStatus('Downloading data... (10/1000)');
  page.Module.setStatus('');
  assert.equal(page.status.textContent, '正在加载… 100%');
  page.Module.onGameStarted();
  assert.ok(page.status.removed);
  page.Module.setStatus('Downloading data... (20/1000)');  // late reports reach no notice
});

check('failure: a page error says so in the same language', () => {
  const zh = load({ languages: ['zh-CN'] });
  zh.fire('error');
  assert.equal(zh.status.textContent, '加载失败，请刷新页面重试');
  const en = load({ languages: ['en-US'] });
  en.fire('error');
  assert.equal(en.status.textContent, 'Loading failed: please reload the page');
});

if (failures.length) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
