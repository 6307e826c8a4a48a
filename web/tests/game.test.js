// The browser build in headless Chromium, in a phone-sized touch context and a desktop one:
// the screens against the desktop program's pictures, a whole level won by touch and kept
// across reloads in IndexedDB, a corrupt save, the offline copy, the hidden tab, the quit
// dialog, and the start without WebGL or WebAssembly.
'use strict';
const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const t = require('./support.js');

// Design points of the buttons.
const START = [640, 144];
const EXIT = [320, 144];
const QUIT_YES = [768, 273.6];
const LEVEL_1 = [230.4, 504];
// Level 1's recorded plan: touch the walker.
const LEVEL_1_WALKER = [240, 230];

const site = t.siteAndBrowser();

for (const kind of ['phone', 'desktop']) {
  describe(`in a ${kind} context`, () => {
    it('shows the title, the level select and a running level as the desktop does', async () => {
      const context = await t.newContext(site.browser, kind);
      // Every piece met, so that no card stands over the level as `--level 1` starts it.
      const page = await t.openGame(context, `${site.server.url}?set=metpieces=-1`);
      await t.waitForFrames(page, 5);
      // The title stands still, so the same frame of the desktop program is the same picture.
      const title = await t.gameCells(page);
      t.expectSamePicture(title, await t.desktopCells(page, ['--frames', String(title.frame)]),
          {}, 'title');

      await t.tap(page, ...START);
      await t.runFrames(page, 5);
      t.expectSamePicture(await t.gameCells(page),
          await t.desktopCells(page, ['--tap', `0:${START}`, '--frames', '6']), {}, 'level select');

      await t.tap(page, ...LEVEL_1);
      await t.runFrames(page, 5);
      // The tutorial hand moves; the rest of the field stands until a piece is touched.
      t.expectSamePicture(await t.gameCells(page),
          await t.desktopCells(page, ['--level', '1', '--frames', '6']), { spare: 12 }, 'level 1');
      // The title's music and the touches' sounds are MP3 files, decoded by SDL2_mixer.
      const soundTrouble = page.kirnoLog.filter((line) =>
          /sound device|cannot decode|missing sound|stays silent/.test(line));
      assert.deepEqual(soundTrouble, []);
      t.expectNoErrors(page);
      await context.close();
    });

    it('wins level 1 by touch and keeps the record across reloads; a corrupt save falls back', async () => {
      const context = await t.newContext(site.browser, kind);
      let page = await t.openGame(context, site.server.url);
      await t.tap(page, ...START);
      await t.tap(page, ...LEVEL_1);
      // A new player's first level shows the cards of its walker and its enemy first.
      await t.tap(page, ...LEVEL_1_WALKER);
      await t.tap(page, ...LEVEL_1_WALKER);
      await t.tap(page, ...LEVEL_1_WALKER);
      // Three stars and level 2 open, copied by the game into the browser's storage.
      await t.waitFor(async () => {
        const text = (await t.storedFiles(page))['save.txt'] || '';
        return /\ngkdata0=3\n/.test(text) && /\ngkdata1=0\n/.test(text);
      }, 'the won level in IndexedDB');
      t.expectNoErrors(page);

      await page.reload();
      await t.waitForFrames(page, 1);
      const kept = t.saveValues((await t.saveFiles(page))['save.txt']);
      assert.equal(kept.gkdata0, 3, 'three stars on level 1 after a reload');
      assert.equal(kept.gkdata1, 0, 'level 2 open after a reload');
      await t.tap(page, ...START);
      await t.runFrames(page, 5);
      const files = await t.saveFiles(page);
      // The level select shows what the desktop shows with the same save.
      const store = require('fs').mkdtempSync(require('path').join(require('os').tmpdir(), 'kirno-save-'));
      const save = require('path').join(store, 'save.txt');
      require('fs').writeFileSync(save, files['save.txt']);
      t.expectSamePicture(await t.gameCells(page),
          await t.desktopCells(page, ['--store', save, '--tap', `0:${START}`, '--frames', '6']),
          {}, 'level select after a reload');

      // A damaged file (a value changed behind its checksum) is set aside and the backup
      // read, as the desktop program does with the same two files.
      const damaged = files['save.txt'].replace('\ngkdata0=3\n', '\ngkdata0=9\n');
      assert.notEqual(damaged, files['save.txt']);
      await page.evaluate((text) => new Promise((resolve, reject) => {
        Module.FS.writeFile('/save/save.txt', text);
        Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
      }), damaged);
      const backup = files['save.txt.bak'];
      assert.ok(backup !== undefined, 'a backup beside the save file');
      await page.reload();
      await t.waitForFrames(page, 1);
      const after = await t.saveFiles(page);
      assert.equal(after['save.txt.bad'], damaged, 'the damaged file is kept aside');
      await t.tap(page, ...START);
      await t.runFrames(page, 5);
      require('fs').writeFileSync(save, damaged);
      require('fs').writeFileSync(save + '.bak', backup);
      t.expectSamePicture(await t.gameCells(page),
          await t.desktopCells(page, ['--store', save, '--tap', `0:${START}`, '--frames', '6']),
          {}, 'level select from the backup');
      require('fs').rmSync(store, { recursive: true, force: true });
      t.expectNoErrors(page);
      await context.close();
    });

    it('stops its frames in a hidden tab and runs them again when shown', async () => {
      const context = await t.newContext(site.browser, kind);
      const page = await t.openGame(context, site.server.url);
      await t.waitForFrames(page, 10);
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                             get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      const passes = () => page.evaluate(() => Module._kirno_pass_count());
      await setHidden(true);
      const stopped = await t.frameCount(page);
      const stoppedPasses = await passes();
      await page.waitForTimeout(500);
      assert.equal(await t.frameCount(page), stopped, 'no frames while hidden');
      assert.equal(await passes(), stoppedPasses, 'the loop itself stops while hidden');
      const shownAt = Date.now();
      await setHidden(false);
      await t.runFrames(page, 10);
      // The time away is not owed: from where it stopped the count goes on at the frame rate.
      const resumed = await t.frameCount(page);
      const due = (Date.now() - shownAt) * 60 / 1000;
      assert.ok(resumed >= stopped + 10 && resumed <= stopped + due + 6,
                `frames ${stopped} then ${resumed} after ${(due / 60).toFixed(2)} s shown`);
      t.expectNoErrors(page);
      await context.close();
    });

    it('ends the game on the quit dialog\'s yes and starts it again from the page', async () => {
      const context = await t.newContext(site.browser, kind);
      const page = await t.openGame(context, site.server.url);
      await t.tap(page, ...EXIT);
      // The loop ends with this touch, so no frame follows it.
      await t.tap(page, ...QUIT_YES, { frames: 0 });
      const again = page.getByRole('button', { name: 'Play again' });
      await again.waitFor({ state: 'visible', timeout: 10000 });
      assert.match(await page.textContent('#message'), /game has ended/);
      assert.equal(await page.isVisible('#canvas'), false, 'the ended game is not shown');
      await again.click();
      await t.waitForFrames(page, 5);
      assert.equal(await page.isVisible('#canvas'), true);
      t.expectNoErrors(page);
      await context.close();
    });
  });
}

it('starts offline from the service worker after a first visit', async () => {
  const offline = await t.serve(t.SITE);
  const context = await t.newContext(site.browser, 'phone');
  const page = await t.openGame(context, offline.url);
  // The worker takes the page over once it has cached every file.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             { timeout: 20000 });
  offline.closeAllConnections();
  await new Promise((resolve) => offline.close(resolve));
  await assert.rejects(fetch(offline.url), 'the server is gone');
  await page.reload();
  await t.waitForFrames(page, 5);
  const title = await t.gameCells(page);
  t.expectSamePicture(title, await t.desktopCells(page, ['--frames', String(title.frame)]), {},
      'title offline');
  t.expectNoErrors(page);
  await context.close();
});

it('draws with SDL\'s software renderer where WebGL is missing', async () => {
  const plain = await t.launch(['--disable-webgl', '--disable-3d-apis']);
  try {
    const context = await t.newContext(plain, 'desktop');
    const page = await t.openGame(context, site.server.url);
    await t.waitForFrames(page, 5);
    assert.ok(page.kirnoLog.some((line) => /software renderer/.test(line)),
        `the log names the software renderer: ${page.kirnoLog.join(' | ')}`);
    const title = await t.gameCells(page);
    t.expectSamePicture(title, await t.desktopCells(page, ['--frames', String(title.frame)]), {},
        'title without WebGL');
    t.expectNoErrors(page);
  } finally {
    await plain.close();
  }
});

it('can be put on a phone\'s home screen: manifest, icons, viewport', async () => {
  const context = await t.newContext(site.browser, 'phone');
  const page = await t.openGame(context, site.server.url);
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    let maskable = null;
    for (const icon of manifest.icons) {
      const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
      icons.push(`${icon.purpose} ${icon.sizes}=${bitmap.width}x${bitmap.height}`);
      if (icon.purpose === 'maskable') {
        // A launcher may cut any shape out of it: no corner is see-through.
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const w = bitmap.width - 1, h = bitmap.height - 1;
        maskable = [[0, 0], [w, 0], [0, h], [w, h]].map(([x, y]) => context.getImageData(x, y, 1, 1).data[3]);
      }
    }
    return { name: manifest.name, display: manifest.display, orientation: manifest.orientation,
             icons, maskable, viewport: document.querySelector('meta[name=viewport]').content };
  });
  assert.deepEqual(found, {
    name: 'KIRNO', display: 'fullscreen', orientation: 'landscape',
    icons: ['any 192x192=192x192', 'any 256x256=256x256', 'any 512x512=512x512',
            'maskable 512x512=512x512'],
    maskable: [255, 255, 255, 255],
    viewport: 'width=device-width,initial-scale=1',
  });
  // The canvas is named for readers of the screen.
  assert.match(await page.getAttribute('#canvas', 'aria-label'), /KIRNO/);
  assert.equal(await page.getAttribute('#canvas', 'role'), 'application');
  t.expectNoErrors(page);
  await context.close();
});

it('says so on the page where scripts are turned off', async () => {
  const context = await site.browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(site.server.url);
  const message = page.locator('noscript div');
  assert.match(await message.innerText(), /needs JavaScript/);
  // Over the whole page, the loading line under it.
  assert.deepEqual(await message.boundingBox(), { x: 0, y: 0, width: 1280, height: 720 });
  await context.close();
});

it('says so on the page where WebAssembly is missing or the game cannot start', async () => {
  const context = await t.newContext(site.browser, 'desktop');
  await context.addInitScript(() => { delete window.WebAssembly; });
  const page = await t.openGame(context, site.server.url, { wait: false });
  await page.waitForFunction(() => /needs WebAssembly/.test(document.getElementById('message').textContent));
  t.expectNoErrors(page);
  await context.close();

  const context2 = await t.newContext(site.browser, 'desktop');
  const bad = await t.openGame(context2, site.server.url + '?level=99', { wait: false });
  await bad.waitForFunction(() => /could not start/.test(document.getElementById('message').textContent));
  assert.equal(await bad.isVisible('#again'), true);
  t.expectNoErrors(bad);
  await context2.close();
});
