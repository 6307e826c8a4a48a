// The player's own levels in the browser: a shared level played from its link with the
// player's real progress, whose buttons that lead to levels lead to the player's levels and
// from there to the real level select; the link's level kept there with its stars, in the
// browser's storage beside the progress; the editor's question before unsaved work goes.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { describe, it } = require('node:test');
const t = require('./support.js');

const RESOURCES = path.resolve(__dirname, '../../resources');
// Level 3's doors, played with level 1's time, won by touching its walker (frame 131).
const SHARED = {
  slot: 1,
  pieces: fs.readFileSync(path.join(RESOURCES, 'guanka3.json'), 'utf8'),
  tiles: fs.readFileSync(path.join(RESOURCES, 'map3.json'), 'utf8'),
  walker: [100, 270],
};
const WIN_LEVELS = [473.6, 100.8];  // the win dialog's LEVELS

const site = t.siteAndBrowser();

function ownLevelsState(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('kirno_own_levels_state', 'string', [], [])));
}

async function awaitOwnLevels(page) {
  let state = null;
  await t.waitFor(async () => (state = await ownLevelsState(page)) !== null,
                  'the player\'s levels screen');
  return state;
}

// The text of a file of the save folder as IndexedDB holds it ("" when it holds none).
function storedFile(page, name) {
  return page.evaluate((name) => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve('');
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve('');
        return;
      }
      const request = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/' + name);
      request.onsuccess = () => {
        const value = request.result;
        db.close();
        resolve(value && value.contents ? new TextDecoder().decode(value.contents) : '');
      };
      request.onerror = () => resolve('');
    };
  }), name);
}

function editorState(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('kirno_editor_state', 'string', [], [])));
}

describe('the player\'s levels in a phone context', () => {
  it('plays a shared level with the real progress, leads back to it and keeps the level', async () => {
    const context = await t.newContext(site.browser, 'phone');
    // The player's progress: level 1 won with three stars, level 2 open.
    const home = await t.openGame(context, `${site.server.url}?set=gkdata0=3&set=gkdata1=0`);
    await t.waitFor(async () => t.saveValues(await storedFile(home, 'save.txt')).gkdata1 === 0,
                    'the progress saved in IndexedDB');
    const code = await home.evaluate(({ slot, pieces, tiles }) =>
      Module.ccall('kirno_share_code', 'string', ['number', 'string', 'string'], [slot, pieces, tiles]),
    SHARED);
    assert.match(code, /^[A-Za-z0-9_-]{20,100}$/);
    await home.close();

    const page = await t.openGame(context, `${site.server.url}?tap=0:${SHARED.walker}#play=${code}`);
    await t.waitForFrames(page, 300);
    // LEVELS on the win dialog: the player's levels, with the link's level offered to keep.
    await t.tap(page, ...WIN_LEVELS);
    let list = await awaitOwnLevels(page);
    assert.equal(list.shared, true);
    assert.deepEqual(list.levels, []);
    await t.tap(page, ...list.buttons.keepLink);
    await t.runFrames(page, 2);
    list = await ownLevelsState(page);
    assert.equal(list.shared, false);
    assert.deepEqual(list.levels.map((l) => [l.id, l.stars]), [['own-1', 3]]);

    // Back: the level select with the real progress, as the desktop shows the same save.
    await t.tap(page, ...list.buttons.back);
    await t.runFrames(page, 3);
    t.expectSamePicture(await t.gameCells(page), await t.desktopCells(page, [
      '--set', 'gkdata0=3', '--set', 'gkdata1=0', '--tap', '0:640,144', '--frames', '3']),
    {}, 'the level select with the player\'s progress');
    const values = t.saveValues(await page.evaluate(() =>
      Module.FS.readFile('/save/save.txt', { encoding: 'utf8' })));
    assert.equal(values.gkdata0, 3);
    assert.equal(values.gkdata1, 0);
    assert.equal(values.gkdata2, undefined, 'the shared win opened no level');
    // The kept level is a file beside the progress, in IndexedDB.
    await t.waitFor(async () => (await storedFile(page, 'levels/own-1.json')).includes('"guanka"'),
                    'the kept level in IndexedDB');
    t.expectNoErrors(page);
    await context.close();
  });
});

describe('the player\'s levels in a desktop context', () => {
  it('asks before unsaved work goes, and pastes a link from the clipboard', async () => {
    const context = await t.newContext(site.browser, 'desktop');
    const page = await t.openGame(context, site.server.url);
    await t.tap(page, 640, 144);
    await t.tap(page, 128, 648);
    const list = await awaitOwnLevels(page);
    await t.tap(page, ...list.buttons.new);
    await t.runFrames(page, 3);
    let state = await editorState(page);
    assert.ok(state, 'the editor on the screen');
    // A tile dragged in, then Escape: the question, and Escape again stays. (A touch right
    // after the click that opened the screen is kept from it, as the second of a double-click.)
    await page.waitForTimeout(400);
    const cell = state.palette.find((p) => p.tile && p.type === 5);
    const view = page.viewportSize();
    const at = ([x, y]) => ({ x: x * view.width / 1280, y: (720 - y) * view.height / 720 });
    const from = at([cell.x, cell.y]), to = at([400, 200]);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= 6; ++i) {
      await t.runFrames(page, 1);
      await page.mouse.move(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
    }
    await t.runFrames(page, 1);
    await page.mouse.up();
    await t.runFrames(page, 3);
    state = await editorState(page);
    assert.equal(state.unsaved, true);
    await page.keyboard.press('Escape');
    await t.runFrames(page, 2);
    state = await editorState(page);
    assert.equal(state.question, 'the level has unsaved changes');
    await page.keyboard.press('Escape');
    await t.runFrames(page, 2);
    state = await editorState(page);
    assert.equal(state.question, '');
    assert.equal(state.unsaved, true);
    // Discard: back on the list, which has no level, and no draft is kept.
    await page.keyboard.press('Escape');
    await t.runFrames(page, 2);
    state = await editorState(page);
    await t.tap(page, ...state.answers[1]);
    let after = await awaitOwnLevels(page);
    assert.deepEqual(after.levels, []);
    assert.equal(await page.evaluate(() => Module.FS.analyzePath('/save/levels/draft.json').exists),
                 false);

    // "paste link" reads the clipboard: a text that is no link says why, a link's level waits
    // at the top of the list.
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.server.url });
    const code = await page.evaluate(({ slot, pieces, tiles }) =>
      Module.ccall('kirno_share_code', 'string', ['number', 'string', 'string'], [slot, pieces, tiles]),
    SHARED);
    for (const [text, check] of [
      ['hello', (s) => /^not a link to a level: /.test(s.status) && !s.shared],
      [`https://example.org/kirno/#play=${code}`, (s) => s.shared],
    ]) {
      await page.evaluate((text) => navigator.clipboard.writeText(text), text);
      await t.tap(page, ...after.buttons.paste);
      await t.waitFor(async () => check(after = await ownLevelsState(page)),
                      `the pasted ${text} (last: ${JSON.stringify(after)})`);
    }
    t.expectNoErrors(page);
    await context.close();
  });
});

describe('the editor\'s draft in a desktop context', () => {
  it('takes the name from the page\'s box, survives a closed page and is offered back', async () => {
    const context = await t.newContext(site.browser, 'desktop');
    let page = await t.openGame(context, `${site.server.url}#edit`);
    await t.runFrames(page, 3);
    let state = await editorState(page);
    const cell = state.palette.find((p) => p.tile && p.type === 5);
    const view = page.viewportSize();
    const at = ([x, y]) => ({ x: x * view.width / 1280, y: (720 - y) * view.height / 720 });
    const from = at([cell.x, cell.y]), to = at([400, 200]);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= 6; ++i) {
      await t.runFrames(page, 1);
      await page.mouse.move(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
    }
    await t.runFrames(page, 1);
    await page.mouse.up();
    await t.runFrames(page, 3);
    // The name is typed in the page's own box.
    page.once('dialog', (dialog) => dialog.accept('tiles only'));
    const nameButton = (await editorState(page)).buttons[9];
    await t.tap(page, ...nameButton);
    await t.waitFor(async () => (await editorState(page)).name === 'tiles only', 'the name');
    const built = (await editorState(page)).level;
    assert.notEqual(built.tiles, '[\n]\n');
    await t.waitFor(async () => (await storedFile(page, 'levels/draft.json')).includes('"draft"'),
                    'the draft in IndexedDB');
    await page.close();

    page = await t.openGame(context, `${site.server.url}#edit`);
    await t.runFrames(page, 3);
    state = await editorState(page);
    assert.equal(state.question, 'unsaved work from last time: "tiles only"');
    await page.keyboard.press('Enter');  // restore
    await t.runFrames(page, 3);
    state = await editorState(page);
    assert.equal(state.question, '');
    assert.deepEqual(state.level, built);
    assert.equal(state.name, 'tiles only');
    assert.equal(state.unsaved, true);
    t.expectNoErrors(page);
    await context.close();
  });
});
