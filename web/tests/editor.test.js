// The level editor in the browser, driven by touch in a phone-sized page and by the mouse and
// keys in a desktop one: a level built from an empty field by drags, linted and solved in a
// worker while the frames go on, played to a win, saved in the browser's storage, opened
// again after a reload, and shared as a link that plays the same level; undo and redo; imports
// refused with a message and an exported level imported again; the shipped levels
// left as they are.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { describe, it } = require('node:test');
const t = require('./support.js');

const RESOURCES = path.resolve(__dirname, '../../resources');
const WALKER = 0;
const ENEMY = 5;
const WIDEST_TILE = 5;
// Wide enough for the slowest machine: the solver runs in a worker of its own.
const JUDGING_MS = 60000;

const site = t.siteAndBrowser();

// The editor's state (web/editor_page.cpp), or null when the editor is not on the screen.
function editorState(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('kirno_editor_state', 'string', [], [])));
}

async function waitForEditor(page, check, what, timeout = JUDGING_MS) {
  let last = null;
  await t.waitFor(async () => {
    last = await editorState(page);
    return last !== null && check(last);
  }, `${what} (last state: ${JSON.stringify(last && { status: last.status, lint: last.lint })})`,
  timeout);
  return last;
}

function lintDone(page) {
  return waitForEditor(page, (s) => !s.lintPending, 'the linter');
}

// A finger (or the mouse) put down at one design point, moved to another and lifted.
async function drag(page, from, to) {
  const at = ([x, y]) => t.pagePoint(page, { x, y });
  const a = at(from), b = at(to);
  const steps = 6;
  if (page.context().kirnoTouch) {
    const cdp = page.kirnoCdp || (page.kirnoCdp = await page.context().newCDPSession(page));
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
    await touch('touchStart', a);
    for (let i = 1; i <= steps; ++i) {
      await t.runFrames(page, 1);
      await touch('touchMove', { x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps });
    }
    await t.runFrames(page, 1);
    await touch('touchEnd', b);
  } else {
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    for (let i = 1; i <= steps; ++i) {
      await t.runFrames(page, 1);
      await page.mouse.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    }
    await t.runFrames(page, 1);
    await page.mouse.up();
  }
  await t.runFrames(page, 3);
}

const BUTTONS = ['undo', 'redo', 'solve', 'play', 'watch', 'save', 'export', 'import', 'share'];

async function press(page, button) {
  const state = await editorState(page);
  assert.ok(state, `the editor is not on the screen to press ${button}`);
  const [x, y] = state.buttons[BUTTONS.indexOf(button)];
  await t.tap(page, x, y);
}

function paletteItem(state, { tile = false, type, door = -1 }) {
  const item = state.palette.find((p) => p.tile === tile && p.type === type && p.door === door);
  assert.ok(item, `no palette cell for ${tile ? 'tile' : 'piece'} type ${type}`);
  return item;
}

// The cell's centre, after turning the palette's page to it where the palette has pages.
async function paletteCell(page, want) {
  let item = paletteItem(await editorState(page), want);
  if (!item.shown) {
    const state = await editorState(page);
    await t.tap(page, ...state.pageButton);
    item = paletteItem(await editorState(page), want);
    assert.ok(item.shown, 'the palette\'s page turned');
  }
  return [item.x, item.y];
}

// A tile, a walker above its left end and an enemy above its right end, dragged in from the
// palette onto an empty field: the level the editor's own tests build.
async function buildLevel(page) {
  let state = await lintDone(page);
  assert.deepEqual([state.level.pieces, state.level.tiles], ['[\n]\n', '[\n]\n']);
  assert.ok(state.lint.some((m) => /has no enemy/.test(m.text)), JSON.stringify(state.lint));
  await drag(page, await paletteCell(page, { tile: true, type: WIDEST_TILE }), [400, 200]);
  await drag(page, await paletteCell(page, { type: WALKER }), [200, 300]);
  await drag(page, await paletteCell(page, { type: ENEMY }), [620, 330]);
  state = await lintDone(page);
  // Where a finger lands is a pixel of the page: within a point or two of the design point.
  const near = (value, want) => Math.abs(Number(value) - want) <= 2;
  const [tile] = JSON.parse(state.level.tiles);
  assert.ok(tile.type === '5' && near(tile.posx, 400) && near(tile.posy, 200), state.level.tiles);
  // Both pieces came down onto the tile.
  const [walker, enemy] = JSON.parse(state.level.pieces);
  assert.ok(walker.type === '0' && near(walker.posx, 200), state.level.pieces);
  assert.equal(Number(walker.posy), Number(tile.posy) + 70);
  assert.ok(enemy.type === '5' && near(enemy.posx, 620), state.level.pieces);
  assert.equal(Number(enemy.posy), Number(tile.posy) + 72);
  assert.deepEqual(state.lint, []);
  state.walker = [Number(walker.posx), Number(walker.posy)];
  return state;
}

// The player's levels screen (web/editor_page.cpp), once it is on the screen.
async function ownLevelsState(page) {
  let state = null;
  await t.waitFor(async () => {
    state = await page.evaluate(() => JSON.parse(Module.ccall('kirno_own_levels_state', 'string', [], [])));
    return state !== null;
  }, 'the player\'s levels screen');
  return state;
}

// The page loaded afresh at `url` (only its fragment may differ from the page's address).
async function reopen(page, url) {
  await page.goto('about:blank');
  await page.goto(url);
  await t.waitForFrames(page, 3);
}

function shippedFilesInPage(page) {
  return page.evaluate(() => ['guanka1.json', 'map1.json'].map(
      (name) => Module.FS.readFile('/resources/' + name, { encoding: 'utf8' })));
}

describe('the editor in a phone context, by touch', () => {
  it('builds, judges, plays, saves, reopens and shares a level', async () => {
    const context = await t.newContext(site.browser, 'phone');
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.server.url });
    let page = await t.openGame(context, `${site.server.url}#edit`);
    let state = await buildLevel(page);
    const walker = state.walker;

    await press(page, 'solve');
    state = await waitForEditor(page, (s) => !s.solving && s.verdict, 'the solver', JUDGING_MS);
    assert.equal(state.verdict.won, true, state.status);
    assert.equal(state.verdict.stars, 3);
    assert.match(state.status, /won with 3 stars in frame \d+ by 1 touch/);
    // A verdict speaks of the level it judged: the next edit (here an undo, then its redo)
    // clears it, and the level is solved again.
    await press(page, 'undo');
    state = await editorState(page);
    assert.equal(state.status, '', 'the verdict line after an edit');
    assert.equal(state.verdict, null);
    await press(page, 'redo');
    await press(page, 'solve');
    state = await waitForEditor(page, (s) => !s.solving && s.verdict, 'the solver again', JUDGING_MS);
    assert.match(state.status, /won with 3 stars/);

    // Played by hand in the real play field: touch the walker, win, back to the editor.
    await press(page, 'play');
    await t.runFrames(page, 5);
    assert.equal(await editorState(page), null, 'the play field is on the screen');
    await t.tap(page, ...walker);
    await t.waitFor(async () => {
      await page.keyboard.press('Enter');
      await t.runFrames(page, 10);
      return (await editorState(page)) !== null;
    }, 'the editor back after the win');
    state = await editorState(page);
    assert.match(state.status, /^played: won with 3 stars/);

    // An empty field becomes a level of the player's own, one file beside the progress.
    await press(page, 'save');
    state = await editorState(page);
    assert.match(state.status, /^saved as "my level 1" in this browser's storage/);
    const built = state.level;
    const own = async () => (await t.storedFiles(page))['levels/own-1.json'] || '';
    await t.waitFor(async () => (await own()).includes('"name": "my level 1"'),
                    'the saved level in IndexedDB');
    assert.ok((await own()).includes('"guanka": ['), await own());
    assert.deepEqual(await shippedFilesInPage(page),
                     ['guanka1.json', 'map1.json'].map((n) => fs.readFileSync(path.join(RESOURCES, n), 'utf8')));

    // After a reload the player's levels list it, and "edit" opens it again.
    await reopen(page, site.server.url);
    await t.tap(page, 640, 144);
    await t.tap(page, 128, 648);
    const list = await ownLevelsState(page);
    assert.deepEqual(list.levels.map((l) => [l.id, l.name, l.broken]), [['own-1', 'my level 1', '']]);
    await t.tap(page, ...list.levels[0].buttons[1]);
    await t.runFrames(page, 3);
    state = await lintDone(page);
    assert.deepEqual(state.level, built);
    assert.equal(state.status, '"my level 1"');

    // Shared: the link is in the address bar and on the clipboard, and it plays the level.
    await press(page, 'share');
    state = await editorState(page);
    assert.equal(state.status, 'the link is in the address bar and on the clipboard');
    const link = await page.evaluate(() => location.href);
    assert.match(link, /#play=[A-Za-z0-9_-]+$/);
    await t.waitFor(async () => (await page.evaluate(() => navigator.clipboard.readText())) === link,
                    'the link on the clipboard');
    t.expectNoErrors(page);
    await page.close();

    const url = new URL(link);
    page = await t.openGame(context, `${url.origin}${url.pathname}?tap=0:${walker}${url.hash}`);
    await t.waitForFrames(page, 400);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kirno-built-'));
    try {
      fs.writeFileSync(path.join(dir, 'guanka1.json'), built.pieces);
      fs.writeFileSync(path.join(dir, 'map1.json'), built.tiles);
      const shot = await t.gameCells(page);
      t.expectSamePicture(shot, await t.desktopCells(page, [
        '--resources', dir, '--level', '1', '--tap', `0:${walker}`,
        '--frames', String(shot.frame + 1)]), { spare: 8 }, 'the shared level won');
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
    // The link opens the same level in the editor too.
    await reopen(page, link.replace('#play=', '#edit='));
    assert.deepEqual((await lintDone(page)).level, built);
    t.expectNoErrors(page);
    await context.close();
  });
});

describe('the editor on a phone\'s small screen', () => {
  it('has palette cells a fingertip grabs and no text under 12 CSS px', async () => {
    const context = await t.newContext(site.browser, 'phone');
    const page = await t.openGame(context, `${site.server.url}#edit`);
    let state = await lintDone(page);
    assert.equal(state.layout.compact, true, 'the strip made for fingers');
    const { width, height } = page.viewportSize();
    const cssPerPoint = t.designArea(width, height).scale;
    // The glyphs' cells of the linter's message, the buttons and the status line.
    assert.ok(state.smallestText * cssPerPoint >= 11.99, `text ${state.smallestText * cssPerPoint} CSS px`);
    // A fingertip's square around each cell's centre grabs that cell's piece or tile, on
    // both pages of the palette; a CSS pixel and a half inside it, as touches come in whole
    // CSS pixels.
    const reach = (24 - 1.5) / cssPerPoint;
    const misses = [];
    for (const page0 of [false, true]) {
      for (const item of state.palette.filter((p) => p.tile === page0)) {
        for (const [sx, sy] of [[-1, 1], [1, -1]]) {
          const cell = await paletteCell(page, item);
          const before = (await editorState(page)).level;
          await drag(page, [cell[0] + sx * reach, cell[1] + sy * reach], [640, 300]);
          const after = await lintDone(page);
          const entries = JSON.parse(item.tile ? after.level.tiles : after.level.pieces);
          const added = entries.length === JSON.parse(item.tile ? before.tiles : before.pieces).length + 1 &&
              Number(entries[entries.length - 1].type) === item.type;
          if (!added)
            misses.push(`${item.tile ? 'tile' : 'piece'} ${item.type} door ${item.door} from ${sx},${sy}`);
          else
            await press(page, 'undo');
        }
      }
      state = await editorState(page);
    }
    assert.deepEqual(misses, []);
    t.expectNoErrors(page);
    await context.close();
  });

  it('keeps the standard strip in a desktop page', async () => {
    const context = await t.newContext(site.browser, 'desktop');
    const page = await t.openGame(context, `${site.server.url}#edit`);
    const state = await lintDone(page);
    assert.equal(state.layout.compact, false);
    assert.equal(state.pageButton, null);
    assert.ok(state.palette.every((p) => p.shown));
    await context.close();
  });
});

describe('the editor in a desktop context, by mouse and keys', () => {
  it('undoes and redoes by buttons and keys', async () => {
    const context = await t.newContext(site.browser, 'desktop');
    const page = await t.openGame(context, `${site.server.url}#edit`);
    const built = (await buildLevel(page)).level;
    const count = (s) => (s.level.pieces.match(/"type"/g) || []).length;

    await press(page, 'undo');
    let state = await editorState(page);
    assert.equal(count(state), 1, 'the enemy is gone');
    await page.keyboard.press('Control+z');
    await t.runFrames(page, 3);
    state = await editorState(page);
    assert.equal(count(state), 0, 'the walker is gone');
    assert.equal(state.canRedo, true);
    await press(page, 'redo');
    await page.keyboard.press('Control+y');
    await t.runFrames(page, 3);
    state = await lintDone(page);
    assert.deepEqual(state.level, built);
    assert.equal(state.canRedo, false);
    assert.deepEqual(state.lint, []);
    t.expectNoErrors(page);
    await context.close();
  });

  it('exports a level as a download, refuses a broken import and imports the export', async () => {
    const context = await t.newContext(site.browser, 'desktop');
    const page = await t.openGame(context, `${site.server.url}#edit=5`);
    const shipped = (await lintDone(page)).level;

    const [download] = await Promise.all([page.waitForEvent('download'), press(page, 'export')]);
    assert.equal(download.suggestedFilename(), 'kirno-level-5.json');
    const exported = fs.readFileSync(await download.path(), 'utf8');
    assert.match((await editorState(page)).status, /exported as the download kirno-level-5.json/);

    // Something else first: the import must bring the level back.
    await drag(page, await paletteCell(page, { tile: true, type: 0 }), [1000, 100]);
    assert.notDeepEqual((await lintDone(page)).level, shipped);

    const importFile = async (name, text) => {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), press(page, 'import')]);
      assert.match((await editorState(page)).status, /choose the level file to import/);
      await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
      await t.waitFor(async () => !/choose the level file/.test((await editorState(page)).status),
                      `the editor's answer to ${name}`);
      return editorState(page);
    };
    const before = (await editorState(page)).level;
    let state = await importFile('broken.json', '{"level": "5", "guanka": [');
    assert.match(state.status, /^import refused: the file /);
    assert.deepEqual(state.level, before, 'a refused import changes nothing');

    state = await importFile('huge.json', ' '.repeat(5 * 1024 * 1024));
    assert.equal(state.status, 'nothing imported: the file is 5242880 bytes long, larger than any level');
    assert.deepEqual(state.level, before);

    state = await importFile('kirno-level-5.json', exported);
    assert.equal(state.status, 'imported level 5');
    assert.deepEqual(state.level, shipped);
    t.expectNoErrors(page);
    await context.close();
  });
});
