// A stand-in for the package's WebView: headless Chromium in a phone-sized touch context,
// showing the package's own assets (unpacked from the APK) on the origin the activity serves
// them on, with the types the activity sends them with. Every other request is blocked and
// recorded. The activity's page scripts (the `# script:` strings in its smali source) run
// where the activity runs them, and window.KirnoShell stands for the activity's bridge.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { before, after, it } = require('node:test');
const t = require('../../web/tests/support.js');
const { launch, PHONE } = require('../../web/tests/browser.js');

const ASSETS = path.resolve(process.env.KIRNO_APK_ASSETS || 'build-android/check/assets');
const SMALI = path.resolve(__dirname, '../webview/smali/games/kirno/web');
const ORIGIN = 'https://appassets.androidplatform.net';

// Design points of the buttons, as in the browser tests.
const START = [640, 144];
const QUIT_YES = [768, 273.6];
const LEVEL_1 = [230.4, 504];
const LEVEL_1_WALKER = [240, 230];
const PAUSE = [1152, 648];

function smali(name) {
  return fs.readFileSync(path.join(SMALI, name), 'utf8');
}

// The activity's page scripts by name: each is the string on the line after `# script: NAME`.
const SCRIPTS = {};
for (const file of ['WebActivity.smali', 'AssetClient.smali']) {
  for (const m of smali(file).matchAll(/# script: (\w+)\n\s*const-string v\d+, ("(?:[^"\\]|\\.)*")/g))
    SCRIPTS[m[1]] = JSON.parse(m[2]);
}

// AssetClient's types: its typeOf method's strings are name endings and their types in turn,
// and last the type of any other name.
const TYPES = (() => {
  const body = /\.method private static typeOf[\s\S]*?\.end method/.exec(smali('AssetClient.smali'))[0];
  const strings = [...body.matchAll(/const-string v\d+, "([^"]*)"/g)].map((m) => m[1]);
  const pairs = [];
  for (let i = 0; i + 1 < strings.length; i += 2)
    pairs.push([strings[i], strings[i + 1]]);
  return { pairs, other: strings[strings.length - 1] };
})();

function typeOf(name) {
  const hit = TYPES.pairs.find(([ending]) => name.endsWith(ending));
  return hit ? hit[1] : TYPES.other;
}

let browser = null;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// A context that answers as AssetClient does. The page's service worker is kept out, as the
// WebView keeps it from the network: the activity answers only the page's own requests.
async function appContext() {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  context.kirnoTouch = true;
  context.kirnoBlocked = [];
  await context.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.origin !== ORIGIN) {
      context.kirnoBlocked.push(url.href);
      return route.abort('blockedbyclient');
    }
    const name = decodeURIComponent(url.pathname).replace(/^\//, '') || 'index.html';
    const file = path.resolve(ASSETS, name);
    if (!file.startsWith(ASSETS + path.sep) || !fs.existsSync(file))
      return route.fulfill({ status: 404, contentType: 'text/plain', body: '' });
    return route.fulfill({ status: 200, contentType: typeOf(name), body: fs.readFileSync(file) });
  });
  // The activity's bridge: the page calls KirnoShell.quit() to close the activity.
  await context.addInitScript(() => {
    window.kirnoQuits = 0;
    window.KirnoShell = { quit: () => { window.kirnoQuits += 1; } };
  });
  return context;
}

// The page as the activity shows it: loaded, and then the script it runs once it has loaded.
async function openApp(context) {
  const page = await t.openGame(context, `${ORIGIN}/index.html`);
  await page.evaluate(SCRIPTS.ended);
  return page;
}

// Whether the won level 1 has reached the WebView's IndexedDB.
async function wonLevelStored(page) {
  return /\ngkdata0=3\n/.test((await t.storedFiles(page))['save.txt'] || '');
}

function expectNothingElse(page) {
  t.expectNoErrors(page);
  assert.deepEqual(page.context().kirnoBlocked, [], 'requests for other addresses');
  // The WebAssembly came with the type that lets the browser compile it while it downloads.
  assert.deepEqual(page.kirnoLog.filter((line) => /wasm streaming compile failed|falling back/.test(line)), []);
}

it('finds the page scripts and the types in the activity', () => {
  assert.deepEqual(Object.keys(SCRIPTS).sort(), ['back', 'ended', 'pause', 'resume']);
  for (const [name, type] of [['kirno.wasm', 'application/wasm'], ['index.html', 'text/html'],
                              ['kirno.js', 'text/javascript'], ['kirno.data', 'application/octet-stream'],
                              ['manifest.webmanifest', 'application/manifest+json'], ['icon192.png', 'image/png']])
    assert.equal(typeOf(name), type, name);
});

it('starts, wins level 1 by touch and keeps the record across a reload', async () => {
  const context = await appContext();
  let page = await openApp(context);
  await t.tap(page, ...START);
  await t.tap(page, ...LEVEL_1);
  await t.passCards(page, 2);
  await t.tap(page, ...LEVEL_1_WALKER);
  await t.waitFor(() => wonLevelStored(page), 'the won level in IndexedDB');
  await page.reload();
  await t.waitForFrames(page, 1);
  const kept = t.saveValues((await t.saveFiles(page))['save.txt']);
  assert.equal(kept.gkdata0, 3, 'three stars on level 1 after a reload');
  assert.equal(kept.gkdata1, 0, 'level 2 open after a reload');
  expectNothingElse(page);
  await context.close();
});

it('opens the quit dialog on the Back key, and its yes closes the activity', async () => {
  const context = await appContext();
  const page = await openApp(context);
  await t.runFrames(page, 5);
  await page.evaluate(SCRIPTS.back);
  await t.runFrames(page, 5);
  // The loop ends with this touch, so no frame follows it.
  await t.tap(page, ...QUIT_YES, { frames: 0 });
  await t.waitFor(() => page.evaluate(() => window.kirnoQuits === 1), 'KirnoShell.quit()');
  assert.equal(await page.isVisible('#again'), false, 'the page offers no restart in the app');
  expectNothingElse(page);
  await context.close();
});

it('pauses a level and silences it when the app is left, and shows the pause dialog on return', async () => {
  const context = await appContext();
  const page = await openApp(context);
  await t.tap(page, ...START);
  await t.tap(page, ...LEVEL_1);
  await t.passCards(page, 2);
  await t.runFrames(page, 5);
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                          Module.SDL2.audioContext.state);
  assert.equal(await audio(), 'running');
  await page.evaluate(SCRIPTS.pause);
  await t.waitFor(async () => (await audio()) === 'suspended', 'the sound suspended');
  await page.evaluate(SCRIPTS.resume);
  await t.waitFor(async () => (await audio()) === 'running', 'the sound running again');
  await t.runFrames(page, 5);
  // The pause dialog is what the desktop shows after its pause button.
  t.expectSamePicture(await t.gameCells(page),
      await t.desktopCells(page, ['--level', '1', '--tap', `1:${PAUSE}`, '--frames', '12']),
      { spare: 24 }, 'the pause dialog');
  expectNothingElse(page);
  await context.close();
});
