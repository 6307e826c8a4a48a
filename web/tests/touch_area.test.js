// On a phone of 844 by 390 CSS px every button takes a fingertip's touch (48 by 48 CSS px
// around its centre) on every screen, unless another button's picture is nearer; the
// pictures themselves are as the desktop draws them.
'use strict';
const assert = require('node:assert/strict');
const { it } = require('node:test');
const t = require('./support.js');

const FINGER = 48;  // CSS px
const START = [640, 144];
const EXIT = [320, 144];
const LEVEL_1 = [230.4, 504];
const PAUSE = [1152, 648];
const LEVEL_1_WALKER = [240, 230];

const site = t.siteAndBrowser();

// Each button a touch could press now: [left, bottom, width, height, held] in design points.
const buttons = (page) => page.evaluate(() => JSON.parse(Module.ccall('kirno_buttons', 'string', [], [])));

function distance([left, bottom, width, height], [x, y]) {
  const dx = Math.max(left - x, 0, x - (left + width));
  const dy = Math.max(bottom - y, 0, y - (bottom + height));
  return Math.hypot(dx, dy);
}

// Which button (an index into `list`) a finger put down at design point `p` holds, or -1.
// The finger then slides off the design area into the bar beside it and lifts, so that
// nothing fires.
async function heldBy(page, cdp, p) {
  const at = t.pagePoint(page, { x: p[0], y: p[1] });
  const touch = (type, point) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }] });
  await touch('touchStart', at);
  await t.runFrames(page, 2);
  const held = (await buttons(page)).findIndex((b) => b[4]);
  await touch('touchMove', { x: 2, y: at.y });
  await t.runFrames(page, 1);
  await touch('touchEnd', { x: 2, y: at.y });
  await t.runFrames(page, 2);
  return held;
}

// Every button of the screen on show: a finger anywhere in the 48 by 48 CSS px square around
// its centre holds it, where no other button's picture is nearer.
async function expectFingertipAreas(page, cdp, screen) {
  const list = await buttons(page);
  const { width, height } = page.viewportSize();
  const perCss = 1 / t.designArea(width, height).scale;  // design points per CSS px
  // Probes stay a CSS pixel and a half inside the square and inside a larger picture: a
  // page's touches come in whole CSS pixels.
  const inset = 1.5 * perCss;
  const half = FINGER / 2 * perCss - inset;
  const centreOf = ([left, bottom, w, h]) => [left + w / 2, bottom + h / 2];
  // A button under a dialog takes no touch at all: it is left out.
  const open = [];
  for (let i = 0; i < list.length; ++i)
    open.push(await heldBy(page, cdp, centreOf(list[i])) === i);
  assert.ok(open.some((o) => o), `${screen}: no button to check`);
  const misses = [];
  for (let i = 0; i < list.length; ++i) {
    if (!open[i])
      continue;
    const [, , w, h] = list[i];
    const centre = centreOf(list[i]);
    for (const [sx, sy] of [[-1, 0], [1, 0], [0, -1], [0, 1], [-1, -1], [1, -1], [-1, 1], [1, 1]]) {
      const p = [centre[0] + sx * Math.max(half, w / 2 - inset), centre[1] + sy * Math.max(half, h / 2 - inset)];
      if (p[1] < 0 || p[1] > 720)
        continue;  // off the page
      const mine = distance(list[i], p);
      const others = list.map((b, j) => (j === i || !open[j] ? Infinity : distance(b, p)));
      const nearest = Math.min(...others);
      if (Math.abs(nearest - mine) < 1)
        continue;  // as near to another button: either may take it
      const want = nearest < mine ? others.indexOf(nearest) : i;
      const got = await heldBy(page, cdp, p);
      if (got !== want)
        misses.push(`button ${i} (${w.toFixed(0)}x${h.toFixed(0)} at ${centre.map((v) => v.toFixed(0))}): ` +
                    `a finger at ${p.map((v) => v.toFixed(0))} holds ${got}, not ${want}`);
    }
  }
  assert.deepEqual(misses, [], `${screen}: touch areas`);
}

it('gives every button a fingertip\'s touch area on an 844x390 phone', async () => {
  const context = await t.newContext(site.browser, 'phone');
  const page = await t.openGame(context, site.server.url);
  const cdp = await context.newCDPSession(page);
  await t.runFrames(page, 30);
  await expectFingertipAreas(page, cdp, 'title');

  await t.tap(page, ...EXIT);
  await t.runFrames(page, 30);
  await expectFingertipAreas(page, cdp, 'quit dialog');
  await page.keyboard.press('Escape');
  await t.runFrames(page, 30);

  await t.tap(page, ...START);
  await t.runFrames(page, 30);
  await expectFingertipAreas(page, cdp, 'level select');

  await t.tap(page, ...LEVEL_1);
  await t.passCards(page, 2);
  await t.runFrames(page, 30);
  await expectFingertipAreas(page, cdp, 'level 1');
  await t.tap(page, ...PAUSE);
  await t.runFrames(page, 30);
  await expectFingertipAreas(page, cdp, 'pause dialog');
  await page.keyboard.press('Escape');
  await t.runFrames(page, 30);

  await t.tap(page, ...LEVEL_1_WALKER);
  await t.waitFor(async () => (await buttons(page)).length >= 2, 'the win dialog');
  await t.runFrames(page, 60);
  await expectFingertipAreas(page, cdp, 'win dialog');
  t.expectNoErrors(page);
  await context.close();
});

it('gives the editor\'s buttons a fingertip\'s touch area on an 844x390 phone', async () => {
  const context = await t.newContext(site.browser, 'phone');
  const page = await t.openGame(context, `${site.server.url}#edit`);
  const cdp = await context.newCDPSession(page);
  await t.runFrames(page, 30);
  await expectFingertipAreas(page, cdp, 'editor');
  t.expectNoErrors(page);
  await context.close();
});
