// The browser build's storage and network: the save copied to IndexedDB only when something
// changed (and a failed copy made again when the page is hidden), two tabs that keep each
// other's progress and levels, the site's data cleared in the middle of a game, the levels'
// files loaded after the first frame (and a level chosen before they came), the offline copy
// with the editor's judge in it, and a new version that reaches a returning player from hosts
// that let the browser cache files.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { describe, it } = require('node:test');
const t = require('./support.js');

const START = [640, 144];
const EXIT = [320, 144];
const LEVEL_1 = [230.4, 504];
const LEVEL_1_WALKER = [240, 230];
const LEVEL_2_WALKER = [110, 450];
const WIN_NEXT = [640, 100.8];
const PAUSE = [1152, 648];
const PAUSE_TO_MENU = [640, 432];
const EDITOR_SAVE = 5;  // the editor's save button, in its state's list of buttons

const site = t.siteAndBrowser();

async function storedValues(page) {
  return t.saveValues((await t.storedFiles(page))['save.txt']);
}

async function winLevel1(page) {
  await t.tap(page, ...START);
  await t.tap(page, ...LEVEL_1);
  await t.passCards(page, 2);
  await t.tap(page, ...LEVEL_1_WALKER);
}

function wonLevel1(values) {
  return values.gkdata0 === 3 && values.gkdata1 === 0;
}

describe('the save in IndexedDB', () => {
  it('is copied back only after a real change', async () => {
    const context = await t.newContext(site.browser, 'phone');
    // Every transaction the page opens on any database.
    await context.addInitScript(() => {
      window.kirnoTransactions = 0;
      const open = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (...args) {
        ++window.kirnoTransactions;
        return open.apply(this, args);
      };
    });
    const page = await t.openGame(context, site.server.url);
    const transactions = () => page.evaluate(() => window.kirnoTransactions);
    // The title, then the level select: still screens that write nothing.
    await t.runFrames(page, 5);
    let before = await transactions();
    await t.runFrames(page, 60);
    assert.equal(await transactions(), before, 'no storage work on the still title');
    await t.tap(page, ...START);
    await t.runFrames(page, 5);
    before = await transactions();
    await t.runFrames(page, 60);
    assert.equal(await transactions(), before, 'no storage work on the still level select');
    // A win is a change, and it is stored.
    await t.tap(page, ...LEVEL_1);
    await t.passCards(page, 2);
    await t.tap(page, ...LEVEL_1_WALKER);
    await t.waitFor(async () => wonLevel1(await storedValues(page)), 'the won level in IndexedDB');
    t.expectNoErrors(page);
    await context.close();
  });

  it('makes a copy that failed again when the page is hidden', async () => {
    const context = await t.newContext(site.browser, 'phone');
    const page = await t.openGame(context, site.server.url);
    // The storage refuses every copy for a while.
    await page.evaluate(() => {
      const open = indexedDB.open.bind(indexedDB);
      window.kirnoStorageDown = true;
      indexedDB.open = (...args) => {
        if (window.kirnoStorageDown)
          throw new Error('the storage is busy');
        return open(...args);
      };
    });
    await winLevel1(page);
    await t.waitFor(async () => wonLevel1(t.saveValues((await t.saveFiles(page))['save.txt'])),
                    'the win in the page\'s save file');
    await page.evaluate(() => { window.kirnoStorageDown = false; });
    assert.equal(wonLevel1(await storedValues(page)), false, 'the win is not stored yet');
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await t.waitFor(async () => wonLevel1(await storedValues(page)), 'the win stored once hidden');
    assert.ok(page.kirnoLog.some((line) => /cannot keep the progress/.test(line)), 'the failed copy is logged');
    await context.close();
  });

  it('keeps what two tabs store: one tab\'s progress, another\'s values and an editor\'s level', async () => {
    const context = await t.newContext(site.browser, 'phone');
    const game = await t.openGame(context, site.server.url);
    await winLevel1(game);
    await t.waitFor(async () => wonLevel1(await storedValues(game)), 'the won level in IndexedDB');
    // Two more tabs: one stores a value of its own, an editor stores a level.
    const other = await t.openGame(context, `${site.server.url}?set=gkdata5=2`);
    await t.waitFor(async () => (await storedValues(other)).gkdata5 === 2, 'the other tab\'s value stored');
    const editor = await t.openGame(context, `${site.server.url}#edit=1`);
    const editorState = () => editor.evaluate(() => JSON.parse(Module.ccall('kirno_editor_state', 'string', [], [])));
    await t.waitFor(async () => (await editorState()) !== null, 'the editor');
    await t.runFrames(editor, 10);
    const pressSave = async () => {
      await t.tap(editor, ...(await editorState()).buttons[EDITOR_SAVE]);
      assert.match((await editorState()).status, /^saved as your level 1/);
    };
    await pressSave();
    await t.waitFor(async () => (await t.storedFiles(editor))['levels/guanka1.json'] !== undefined,
                    'the editor\'s level stored');

    // The game tab knew of neither; its next win keeps both.
    await t.runFrames(game, 30);
    await t.tap(game, ...WIN_NEXT);
    await t.runFrames(game, 30);
    await t.tap(game, ...LEVEL_2_WALKER);
    await t.waitFor(async () => (await storedValues(game)).gkdata1 > 0, 'the second win stored');
    let stored = await t.storedFiles(game);
    assert.equal(t.saveValues(stored['save.txt']).gkdata5, 2, 'the other tab\'s value kept');
    assert.ok(stored['levels/guanka1.json'], 'the editor\'s level kept');

    // The editor knew nothing of the second win: its next save keeps it.
    await pressSave();
    await t.runFrames(editor, 10);
    await editor.evaluate(() => Module.kirnoSaves.settled());
    stored = await t.storedFiles(editor);
    const values = t.saveValues(stored['save.txt']);
    assert.ok(values.gkdata1 > 0 && values.gkdata5 === 2, stored['save.txt']);

    // A tab opened now has all of it.
    await game.reload();
    await t.waitForFrames(game, 1);
    const [saved, level] = await game.evaluate(() => ['save.txt', 'levels/guanka1.json'].map(
        (name) => Module.FS.readFile('/save/' + name, { encoding: 'utf8' })));
    assert.deepEqual(t.saveValues(saved), values);
    assert.equal(level, stored['levels/guanka1.json']);
    for (const page of [game, other, editor])
      t.expectNoErrors(page);
    await context.close();
  });

  it('starts a fresh store when the site\'s data is cleared mid-game, and keeps the next win', async () => {
    const context = await t.newContext(site.browser, 'phone');
    const page = await t.openGame(context, site.server.url);
    await winLevel1(page);
    await t.waitFor(async () => wonLevel1(await storedValues(page)), 'the first win stored');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin',
                   { origin: new URL(site.server.url).origin, storageTypes: 'indexeddb' });
    assert.deepEqual(await t.storedFiles(page), {}, 'the store is gone');
    // The game plays on to the next level, and the store holds its win.
    await t.runFrames(page, 60);
    await t.tap(page, ...WIN_NEXT);
    await t.runFrames(page, 30);
    await t.tap(page, ...LEVEL_2_WALKER);
    await t.waitFor(async () => (await storedValues(page)).gkdata1 > 0, 'the next win stored');
    t.expectNoErrors(page);
    await context.close();
  });
});

// The levels' files held back until `release()`; `requested` resolves once they are asked for.
async function holdLevelFiles(context) {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let requested;
  const asked = new Promise((resolve) => { requested = resolve; });
  await context.route(/kirno-rest\.data$/, async (route) => {
    requested();
    await released;
    await route.continue();
  });
  return { release, asked };
}

describe('loading', () => {
  it('shows the first screens before the levels\' files come; a level chosen early waits for them', async () => {
    const context = await t.newContext(site.browser, 'phone');
    const held = await holdLevelFiles(context);
    const page = await t.openGame(context, site.server.url);
    await Promise.race([held.asked, new Promise((resolve, reject) => setTimeout(
        () => reject(new Error('the levels\' files were never asked for')), t.START_TIMEOUT_MS))]);
    await t.runFrames(page, 5);
    // The title and its quit dialog, and the level select with a won level, as on the desktop.
    const title = await t.gameCells(page);
    t.expectSamePicture(title, await t.desktopCells(page, ['--frames', String(title.frame)]), {}, 'title');
    await t.tap(page, ...EXIT);
    await t.runFrames(page, 5);
    t.expectSamePicture(await t.gameCells(page),
        await t.desktopCells(page, ['--tap', `0:${EXIT}`, '--frames', '6']), {}, 'quit dialog');
    await page.keyboard.press('Escape');
    await t.runFrames(page, 5);
    await t.tap(page, ...START);
    await t.runFrames(page, 5);
    t.expectSamePicture(await t.gameCells(page),
        await t.desktopCells(page, ['--tap', `0:${START}`, '--frames', '6']), {}, 'level select');

    await t.tap(page, ...LEVEL_1);
    await page.locator('#overlay').waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await page.textContent('#message'), /Loading the level/);
    assert.equal(await page.isVisible('#bar'), true, 'the progress bar');
    await t.runFrames(page, 30);
    assert.equal(await page.evaluate(() => Module._kirno_calm()), 0, 'a level waits to start');
    t.expectSamePicture(await t.gameCells(page),
        await t.desktopCells(page, ['--tap', `0:${START}`, '--frames', '6']), {}, 'the level select while waiting');

    held.release();
    await page.locator('#overlay').waitFor({ state: 'hidden', timeout: 30000 });
    // The level the player chose shows its cards once it starts.
    await t.passCards(page, 2);
    await t.runFrames(page, 5);
    t.expectSamePicture(await t.gameCells(page),
        await t.desktopCells(page, ['--level', '1', '--frames', '6']), { spare: 12 }, 'level 1 once its files came');
    await t.tap(page, ...LEVEL_1_WALKER);
    await t.waitFor(async () => wonLevel1(await storedValues(page)), 'the won level in IndexedDB');
    t.expectNoErrors(page);
    await context.close();
  });

  it('has the whole site in its offline copy once the background loading ends, the judge too', async () => {
    const server = await t.serve(t.SITE);
    const context = await t.newContext(site.browser, 'phone');
    const page = await t.openGame(context, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const cached = await page.evaluate(async () => {
      const names = [];
      for (const key of await caches.keys()) {
        for (const request of await (await caches.open(key)).keys())
          names.push(new URL(request.url).pathname.replace(/^\//, ''));
      }
      return names.sort();
    });
    // The icons a home screen asks for itself and the worker's own script are not kept.
    const files = fs.readdirSync(t.SITE).filter((name) => !/^(icon(256|512|_maskable512)\.png|sw\.js)$/.test(name));
    assert.deepEqual(cached, ['', ...files].sort());

    // With the server gone, the editor judges a level.
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.goto(`${server.url}#edit=1`);
    await t.waitForFrames(page, 3);
    await t.waitFor(async () => {
      const state = await page.evaluate(() => JSON.parse(Module.ccall('kirno_editor_state', 'string', [], [])));
      return state && !state.lintPending;
    }, 'the linter offline');
    const state = await page.evaluate(() => JSON.parse(Module.ccall('kirno_editor_state', 'string', [], [])));
    assert.ok(!state.lint.some((m) => /stopped without an answer/.test(m.text)), JSON.stringify(state.lint));
    t.expectNoErrors(page);
    await context.close();
  });

  it('says in the editor when the judge\'s files are missing', async () => {
    for (const file of ['kirno-judge.js', 'kirno-judge.wasm', 'kirno-judge.data']) {
      const context = await site.browser.newContext({ ...require('./browser.js').DESKTOP, serviceWorkers: 'block' });
      await context.route((url) => url.pathname.endsWith('/' + file), (route) => route.abort());
      const page = await t.openGame(context, `${site.server.url}#edit=1`);
      let state = null;
      await t.waitFor(async () => {
        state = await page.evaluate(() => JSON.parse(Module.ccall('kirno_editor_state', 'string', [], [])));
        return state && !state.lintPending;
      }, 'the linter');
      assert.ok(state.lint.some((m) => /judge's files are not in this browser/.test(m.text)),
                `without ${file}: ${JSON.stringify(state.lint)}`);
      t.expectNoErrors(page);
      await context.close();
    }
  });
});

// A copy of the site that a test can publish a new version of.
function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kirno-site-'));
  fs.cpSync(t.SITE, dir, { recursive: true });
  // Files last changed ten days ago, which a browser may take as fresh for a day.
  const old = new Date(Date.now() - 10 * 24 * 3600 * 1000);
  for (const name of fs.readdirSync(dir))
    fs.utimesSync(path.join(dir, name), old, old);
  return dir;
}

// The next version: a mark in the page and a new name for the offline copy.
function publishNewVersion(dir) {
  const page = path.join(dir, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8')
      .replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="kirno-build" content="2">'));
  const worker = path.join(dir, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const CACHE = 'kirno-/, "const CACHE = 'kirno-2-"));
}

function newVersionShown(page) {
  return page.evaluate(() => document.querySelector('meta[name=kirno-build]') !== null);
}

describe('a new version', () => {
  for (const caching of ['last-modified', 'max-age=600']) {
    it(`reaches a returning player from a host that sends ${caching}, out of a level, never in one`, async () => {
      const dir = siteCopy();
      const server = await t.serve(dir, 0, { caching });
      const context = await t.newContext(site.browser, 'phone');
      try {
        const level = await t.openGame(context, server.url);
        await level.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
        publishNewVersion(dir);

        // Back in a level, the old version starts from the offline copy; an editor's page in
        // another tab finds the new one, and both tabs tell the player. Neither switches.
        await level.goto(`${server.url}?level=1`);
        await t.waitForFrames(level, 5);
        assert.equal(await newVersionShown(level), false, 'the old version starts from the offline copy');
        const editor = await t.openGame(context, `${server.url}#edit=1`);
        for (const page of [editor, level]) {
          await page.waitForFunction(() => window.kirnoUpdate === 'ready', null, { timeout: 30000 });
          assert.equal(await page.isVisible('#update'), true, 'the player is told');
          await page.evaluate(() => { window.kirnoSamePage = true; });
        }
        await t.runFrames(level, 60);
        for (const page of [editor, level]) {
          assert.equal(await page.evaluate(() => window.kirnoSamePage && window.kirnoUpdate), 'ready',
                       'no switch in a level or an editor');
        }

        // Out of the level, the page switches to the new version; the editor stays.
        await t.tap(level, ...PAUSE);
        await t.runFrames(level, 5);
        await t.tap(level, ...PAUSE_TO_MENU, { frames: 0 });
        await level.waitForFunction(() => document.querySelector('meta[name=kirno-build]') !== null &&
                                          window.Module && Module.calledRun, null, { timeout: 30000 });
        await t.waitForFrames(level, 5);
        assert.equal(await editor.evaluate(() => window.kirnoSamePage === true), true, 'the editor kept');
        t.expectNoErrors(level);
        t.expectNoErrors(editor);
      } finally {
        await context.close();
        server.closeAllConnections();
        server.close();
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });
  }
});
