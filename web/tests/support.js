// What the browser tests share: the site on a local server, Debian's Chromium, a page of the
// game that counts every uncaught error and console error, touches at design points, and
// pictures compared with the desktop program's at design positions.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../serve.js');
const { before, after } = require('node:test');
const { launch, PHONE, DESKTOP, SCREENS } = require('./browser.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.resolve(ROOT, process.env.KIRNO_SITE || 'build-web/site');
const DESKTOP_PROGRAM = path.resolve(ROOT, process.env.KIRNO_DESKTOP || 'build/desktop/kirno');
const DESIGN = { width: 1280, height: 720 };
// How long a page may take to show its first frame; generous for a loaded machine.
const START_TIMEOUT_MS = 30000;

// The game in a page of `context`, with `query` (?level=3) in its address. page.kirnoErrors
// collects every uncaught error and console error; expectNoErrors() checks it.
async function openGame(context, url, { wait = true } = {}) {
  const page = await context.newPage();
  page.kirnoErrors = [];
  page.kirnoLog = [];
  page.on('pageerror', (error) => page.kirnoErrors.push(`uncaught: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error')
      page.kirnoErrors.push(`console error: ${message.text()}`);
    else
      page.kirnoLog.push(message.text());
  });
  await page.goto(url);
  if (wait)
    await waitForFrames(page, 1);
  return page;
}

function expectNoErrors(page) {
  assert.deepEqual(page.kirnoErrors, [], 'the page logged errors');
}

function frameCount(page) {
  return page.evaluate(() => (window.Module && Module.calledRun ? Module._kirno_frame_count() : 0));
}

// Waits until the game has run `n` frames in all.
async function waitForFrames(page, n, timeout = START_TIMEOUT_MS) {
  await page.waitForFunction((want) => window.Module && Module.calledRun &&
      Module._kirno_frame_count() >= want, n, { timeout, polling: 'raf' });
}

// Waits until `n` more frames have run.
async function runFrames(page, n) {
  await waitForFrames(page, (await frameCount(page)) + n);
}

// Calls `check` (async) until it gives true, for at most `timeout` ms.
async function waitFor(check, what, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > end)
      throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// Where the design area lies in a page of `width` by `height` CSS px: at one scale, centred
// between black bars.
function designArea(width, height) {
  const scale = Math.min(width / DESIGN.width, height / DESIGN.height);
  return { scale, left: (width - DESIGN.width * scale) / 2, top: (height - DESIGN.height * scale) / 2 };
}

// The page point of a design point (origin at the bottom left).
function pagePoint(page, design) {
  const { width, height } = page.viewportSize();
  const area = designArea(width, height);
  return { x: area.left + design.x * area.scale, y: area.top + (DESIGN.height - design.y) * area.scale };
}

// Touches come at least this far apart, as a person's do: the game takes a second touch
// within a double-click's time of the one that opened a screen for part of a double-click.
const TOUCH_GAP_MS = 400;

// A touch in a touch context, a click elsewhere, at a design point; then `frames` frames so
// the game has seen it.
async function tap(page, x, y, { frames = 3 } = {}) {
  const wait = (page.kirnoLastTap || 0) + TOUCH_GAP_MS - Date.now();
  if (wait > 0)
    await page.waitForTimeout(wait);
  page.kirnoLastTap = Date.now();
  const p = pagePoint(page, { x, y });
  if (page.context().kirnoTouch)
    await page.touchscreen.tap(p.x, p.y);
  else
    await page.mouse.click(p.x, p.y);
  if (frames > 0)
    await runFrames(page, frames);
}

// Turns the cards that a new player's level shows before its play, `count` of them (level 1
// has two: its walker's and its enemy's); a card takes any touch.
async function passCards(page, count) {
  for (let i = 0; i < count; ++i)
    await tap(page, DESIGN.width / 2, DESIGN.height / 2);
}

// The save folder as IndexedDB holds it: { path below /save: text }.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve({});
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve({});
        return;
      }
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          resolve(files);
          return;
        }
        if (c.value.contents)
          files[String(c.key).replace(/^\/save\//, '')] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
    };
  }));
}

// A context of `kind`: 'phone', 'desktop' or one of SCREENS.
async function newContext(browser, kind) {
  const options = kind === 'phone' ? PHONE : kind === 'desktop' ? DESKTOP : SCREENS[kind];
  const context = await browser.newContext(options);
  context.kirnoTouch = !!options.hasTouch;
  return context;
}

// The mean colour of each cell of a `columns` by `rows` grid over a picture (RGBA rows from
// the top), as [r, g, b] triples row by row. Runs in the page as well as here.
function cellMeans(rgba, width, height, columns, rows) {
  const cells = [];
  for (let row = 0; row < rows; ++row) {
    for (let column = 0; column < columns; ++column) {
      const x0 = Math.floor(column * width / columns), x1 = Math.floor((column + 1) * width / columns);
      const y0 = Math.floor(row * height / rows), y1 = Math.floor((row + 1) * height / rows);
      let r = 0, g = 0, b = 0, n = 0;
      for (let y = y0; y < y1; y += 2) {
        for (let x = x0; x < x1; x += 2) {
          const i = (y * width + x) * 4;
          r += rgba[i]; g += rgba[i + 1]; b += rgba[i + 2]; ++n;
        }
      }
      cells.push([r / n, g / n, b / n]);
    }
  }
  return cells;
}

const GRID = { columns: 32, rows: 18 };  // cells of 40 by 40 design points

// The game's current picture as grid cells over its design area, read back from its
// renderer; `bars` gives the brightest channel's mean over the bars beside or above it.
function gameCells(page) {
  return page.evaluate(({ source, grid, design }) => {
    const cellMeans = eval(`(${source})`);
    const p = Module._kirno_read_pixels();
    if (!p)
      return null;
    const w = Module._kirno_pixels_width(), h = Module._kirno_pixels_height();
    const rgba = Module.HEAPU8.subarray(p, p + w * h * 4);
    const scale = Math.min(w / design.width, h / design.height);
    // Whole pixels only: a row or column that the area's edge crosses is left out.
    const x0 = (w - design.width * scale) / 2, y0 = (h - design.height * scale) / 2;
    const left = Math.ceil(x0 - 0.01), top = Math.ceil(y0 - 0.01);
    const aw = Math.floor(w - x0 + 0.01) - left, ah = Math.floor(h - y0 + 0.01) - top;
    const area = new Uint8Array(aw * ah * 4);
    for (let y = 0; y < ah; ++y)
      area.set(rgba.subarray(((top + y) * w + left) * 4, ((top + y) * w + left + aw) * 4), y * aw * 4);
    // The brightest pixel of the bars, leaving out the row or column at the picture's edge.
    let bars = 0;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        if ((x >= left - 1 && x <= left + aw) && (y >= top - 1 && y <= top + ah))
          continue;
        const i = (y * w + x) * 4;
        bars = Math.max(bars, rgba[i], rgba[i + 1], rgba[i + 2]);
      }
    }
    return { width: w, height: h, area: { left, top, width: aw, height: ah }, bars,
             frame: Module._kirno_frame_count(), cells: cellMeans(area, aw, ah, grid.columns, grid.rows) };
  }, { source: cellMeans.toString(), grid: GRID, design: DESIGN });
}

// The desktop program's picture (kirno --screenshot with `args`) as grid cells, decoded by
// the page's own PNG decoder.
async function desktopCells(page, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kirno-web-'));
  const file = path.join(dir, 'shot.png');
  try {
    execFileSync(DESKTOP_PROGRAM, [...args, '--screenshot', file], { stdio: ['ignore', 'ignore', 'inherit'] });
    const png = fs.readFileSync(file).toString('base64');
    return await page.evaluate(async ({ png, source, grid }) => {
      const cellMeans = eval(`(${source})`);
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      return cellMeans(data, bitmap.width, bitmap.height, grid.columns, grid.rows);
    }, { png, source: cellMeans.toString(), grid: GRID });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The picture matches the desktop's cell by cell: each channel's mean within `tolerance`,
// except for at most `spare` cells (parts that move).
function expectSamePicture(game, desktop, { tolerance = 16, spare = 0 } = {}, what = 'picture') {
  assert.ok(game, `${what}: the game's picture could not be read back`);
  const differing = [];
  game.cells.forEach((cell, i) => {
    const d = Math.max(...cell.map((v, c) => Math.abs(v - desktop[i][c])));
    if (d > tolerance)
      differing.push(`cell ${i % GRID.columns},${Math.floor(i / GRID.columns)} off by ${d.toFixed(0)}`);
  });
  assert.ok(differing.length <= spare,
      `${what} (${game.width}x${game.height}, frame ${game.frame}): ${differing.length} cells differ from the desktop's: ${differing.slice(0, 8).join('; ')}`);
}

// The save folder's files in the page's file system: { name: text }.
function saveFiles(page) {
  return page.evaluate(() => {
    const files = {};
    for (const name of Module.FS.readdir('/save')) {
      if (name !== '.' && name !== '..')
        files[name] = Module.FS.readFile('/save/' + name, { encoding: 'utf8' });
    }
    return files;
  });
}

// The values of a save file's text ("key=value" lines between the version and the check).
function saveValues(text) {
  const values = {};
  for (const line of (text || '').split('\n')) {
    const m = /^([A-Za-z0-9_]+)=(-?\d+)$/.exec(line);
    if (m)
      values[m[1]] = Number(m[2]);
  }
  return values;
}

// Serves the site and launches one browser for a test file's tests: both are set on the
// returned object before the first test runs, and closed after the last.
function siteAndBrowser() {
  const site = { server: null, browser: null };
  before(async () => {
    site.server = await serve(SITE);
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    site.server?.close();
  });
  return site;
}

module.exports = {
  siteAndBrowser, SCREENS, SITE, DESKTOP_PROGRAM, START_TIMEOUT_MS, serve, launch, newContext, openGame, expectNoErrors,
  frameCount, waitFor, waitForFrames, runFrames, tap, passCards, pagePoint, designArea, gameCells, desktopCells, expectSamePicture,
  saveFiles, saveValues, storedFiles,
};
