// A hidden page is silent, and a level in play comes back with its pause dialog open,
// whichever of the window's blur and the page's visibilitychange the browser sends, and in
// whichever order.
'use strict';
const assert = require('node:assert/strict');
const { it } = require('node:test');
const t = require('./support.js');

const PAUSE = [1152, 648];
const site = t.siteAndBrowser();

// What a browser may send when its tab goes to the background, and back.
const WAYS = {
  'the page hidden only': { away: ['hidden'], back: ['visible'] },
  'blur, then the page hidden': { away: ['blur', 'hidden'], back: ['visible', 'focus'] },
  'the page hidden, then blur': { away: ['hidden', 'blur'], back: ['focus', 'visible'] },
};

function send(page, events) {
  return page.evaluate((list) => {
    for (const e of list) {
      if (e === 'blur' || e === 'focus') {
        window.dispatchEvent(new FocusEvent(e));
        continue;
      }
      const hidden = e === 'hidden';
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                           get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }
  }, events);
}

const soundState = (page) => page.evaluate(() => {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  return context ? context.state : 'none';
});

for (const [way, events] of Object.entries(WAYS)) {
  it(`is silent while hidden and comes back paused: ${way}`, async () => {
    const context = await t.newContext(site.browser, 'phone');
    const page = await t.openGame(context, site.server.url + '?level=1');
    await t.runFrames(page, 20);
    await t.waitFor(async () => (await soundState(page)) === 'running', 'the sound playing');
    await send(page, events.away);
    await t.waitFor(async () => (await soundState(page)) === 'suspended', 'silence while hidden', 5000);
    await page.waitForTimeout(300);
    assert.equal(await soundState(page), 'suspended', 'still silent while hidden');
    await send(page, events.back);
    await t.waitFor(async () => (await soundState(page)) === 'running', 'the sound back', 5000);
    await t.runFrames(page, 40);
    // The pause dialog over the level, as the desktop shows it once its pause button was pressed.
    const game = await t.gameCells(page);
    t.expectSamePicture(game, await t.desktopCells(page,
        ['--level', '1', '--tap', `1:${PAUSE}`, '--frames', '60']), { spare: 12 }, 'level 1 paused');
    t.expectNoErrors(page);
    await context.close();
  });
}
