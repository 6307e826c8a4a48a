// The page on screens of every shape: the design keeps its shape between black bars, the
// canvas has as many pixels as the screen shows and no more, touches land through the bars
// where they are seen, a phone held upright shows the game paused under a request to turn
// it, and only a phone or tablet goes to the whole screen by itself.
'use strict';
const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const t = require('./support.js');

const START = [640, 144];
// The title's start button: 280 by 96 design points around START.
const START_LEFT = 500;
const PAUSE = [1152, 648];

const site = t.siteAndBrowser();

// The canvas' backing size, its CSS size, the device pixel ratio and the screen's size.
function canvasSizes(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height,
             ratio: devicePixelRatio, screenWidth: screen.width, screenHeight: screen.height };
  });
}

function expectBackingSize(sizes, what) {
  const s = sizes;
  assert.ok(Math.abs(s.width - s.cssWidth * s.ratio) <= 1 && Math.abs(s.height - s.cssHeight * s.ratio) <= 1,
      `${what}: backing ${s.width}x${s.height} is the CSS size ${s.cssWidth}x${s.cssHeight} times ${s.ratio}`);
  assert.ok(s.width <= Math.ceil(s.screenWidth * s.ratio) && s.height <= Math.ceil(s.screenHeight * s.ratio),
      `${what}: backing ${s.width}x${s.height} within the screen's ${s.screenWidth}x${s.screenHeight} times ${s.ratio}`);
}

// The picture's design area is unstretched between black bars and shows what the desktop
// program shows at the same frame.
async function expectLetterboxed(page, desktopArgs, options, what) {
  const game = await t.gameCells(page);
  assert.ok(game, `${what}: the picture could not be read back`);
  const scaleX = game.area.width / 1280, scaleY = game.area.height / 720;
  assert.ok(Math.abs(scaleX - scaleY) < 0.01, `${what}: one scale, ${scaleX} by ${scaleY}`);
  assert.ok(game.bars <= 8, `${what}: the bars are black (${game.bars})`);
  const args = typeof desktopArgs === 'function' ? desktopArgs(game.frame) : desktopArgs;
  t.expectSamePicture(game, await t.desktopCells(page, args), options, what);
}

const visible = (page, selector) => page.isVisible(selector);

describe('in every window shape', () => {
  for (const kind of Object.keys(t.SCREENS)) {
    it(`keeps the design's shape and the canvas at the screen's pixels: ${kind}`, async () => {
      const context = await t.newContext(site.browser, kind);
      const page = await t.openGame(context, site.server.url);
      await t.waitForFrames(page, 5);
      const { width, height } = page.viewportSize();
      const upright = context.kirnoTouch && height > width;
      expectBackingSize(await canvasSizes(page), kind);
      await expectLetterboxed(page, (frame) => ['--frames', String(frame)], {}, `${kind} title`);
      assert.equal(await visible(page, '#turn'), upright, 'the request to turn the phone');
      if (upright)
        assert.match(await page.textContent('#turn'), /Turn your phone/);
      assert.equal(await visible(page, '#fullscreen'), !context.kirnoTouch,
          'a fullscreen button on a desktop page only');
      t.expectNoErrors(page);
      await context.close();
    });
  }
});

describe('touches through the bars', () => {
  // The first whole CSS pixel either side of the start button's left edge (a page's touches
  // come in whole CSS pixels); the button is far larger than a fingertip, so its touch area
  // is its picture.
  for (const kind of ['phone 915x412', 'tablet 1024x768', 'desktop 1000x800']) {
    it(`land where they are seen: ${kind}`, async () => {
      const context = await t.newContext(site.browser, kind);
      const page = await t.openGame(context, site.server.url);
      await t.waitForFrames(page, 5);
      const edge = t.pagePoint(page, { x: START_LEFT, y: START[1] });
      const press = async (x) => {
        if (context.kirnoTouch)
          await page.touchscreen.tap(x, edge.y);
        else
          await page.mouse.click(x, edge.y);
        await t.runFrames(page, 6);
      };
      await press(Math.ceil(edge.x) - 1);
      await expectLetterboxed(page, (frame) => ['--frames', String(frame)], {}, 'title after a touch beside the button');
      await page.waitForTimeout(400);
      await press(Math.ceil(edge.x));
      await expectLetterboxed(page, ['--tap', `0:${START}`, '--frames', '7'], {}, 'level select');
      t.expectNoErrors(page);
      await context.close();
    });
  }
});

// The pause dialog over level 1, as the desktop program shows it `frames` frames after its
// pause button was pressed.
const pausedLevel = (frames) => ['--level', '1', '--tap', `1:${PAUSE}`, '--frames', String(frames)];

describe('a phone turned', () => {
  it('held upright shows the level paused under a request to turn it, and plays on turned', async () => {
    const context = await t.newContext(site.browser, 'phone 390x844');
    const page = await t.openGame(context, site.server.url + '?level=1');
    await t.runFrames(page, 40);
    assert.equal(await visible(page, '#turn'), true);
    // The request is over the game: a touch reaches it, not the game.
    await page.touchscreen.tap(195, 422);
    await t.runFrames(page, 5);
    await page.setViewportSize({ width: 844, height: 390 });
    await t.runFrames(page, 40);
    assert.equal(await visible(page, '#turn'), false);
    const sizes = await canvasSizes(page);
    expectBackingSize(sizes, 'turned');
    assert.deepEqual([sizes.width, sizes.height], [2532, 1170]);
    await expectLetterboxed(page, pausedLevel(60), { spare: 12 }, 'level 1 paused, turned');

    // Turned upright again in the middle of play: the level pauses again.
    await t.tap(page, 640, 324);  // the dialog's resume button
    await t.runFrames(page, 20);
    await page.setViewportSize({ width: 390, height: 844 });
    await t.runFrames(page, 5);
    assert.equal(await visible(page, '#turn'), true);
    expectBackingSize(await canvasSizes(page), 'upright again');
    await page.setViewportSize({ width: 844, height: 390 });
    await t.runFrames(page, 40);
    await expectLetterboxed(page, pausedLevel(60), { spare: 12 }, 'level 1 paused again');
    t.expectNoErrors(page);
    await context.close();
  });
});

describe('the whole screen', () => {
  const fullscreen = (page) => page.evaluate(() => document.fullscreenElement !== null);

  it('is asked for by the first touch on a phone or tablet', async () => {
    for (const kind of ['phone 844x390', 'tablet 1024x768']) {
      const context = await t.newContext(site.browser, kind);
      const page = await t.openGame(context, site.server.url);
      await t.tap(page, 640, 600);
      await t.waitFor(() => fullscreen(page), `${kind} in the whole screen`, 5000);
      t.expectNoErrors(page);
      await context.close();
    }
  });

  it('on a desktop page, comes with its button or F11 and not with the first click', async () => {
    const context = await t.newContext(site.browser, 'desktop');
    const page = await t.openGame(context, site.server.url);
    await t.tap(page, 640, 600);
    await page.waitForTimeout(300);
    assert.equal(await fullscreen(page), false, 'a click plays, it does not go to the whole screen');
    await page.click('#fullscreen');
    await t.waitFor(() => fullscreen(page), 'the button\'s whole screen', 5000);
    await t.waitFor(async () => !(await visible(page, '#fullscreen')), 'no button in the whole screen', 5000);
    await page.keyboard.press('F11');
    await t.waitFor(async () => !(await fullscreen(page)), 'F11 back to the window', 5000);
    await page.keyboard.press('F11');
    await t.waitFor(() => fullscreen(page), 'F11 to the whole screen', 5000);
    // The game did not take F11 for a key of its own: it still runs its title.
    await t.runFrames(page, 5);
    t.expectNoErrors(page);
    await context.close();
  });
});
