// The settings dialog and the languages in the browser build, in headless Chromium: the
// dialog from the title screen as the desktop program draws it, a volume step kept in the
// save file, the page and the game in the browser's language, and the language chosen in the
// settings kept for the page's next load.
'use strict';
const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const t = require('./support.js');
const { DESKTOP } = require('./browser.js');

const GEAR = [1184, 640];
const MUSIC_DOWN = [560, 510];
const LANGUAGE = [640, 226];

const site = t.siteAndBrowser();

describe('settings and languages', () => {
  it('opens the settings from the title as the desktop does and keeps a volume step', async () => {
    const context = await t.newContext(site.browser, 'desktop');
    const page = await t.openGame(context, site.server.url);
    await t.waitForFrames(page, 5);
    await t.tap(page, ...GEAR);
    await t.runFrames(page, 3);
    // The title stands still under the dialog: the desktop's frame shows the same picture.
    const shown = await t.gameCells(page);
    t.expectSamePicture(shown, await t.desktopCells(page, ['--tap', `0:${GEAR}`, '--frames', '4']),
        {}, 'settings');
    await t.tap(page, ...MUSIC_DOWN);
    await t.waitFor(async () => t.saveValues((await t.saveFiles(page))['save.txt']).yinyue === 9,
        'the music volume in the save file');
    t.expectNoErrors(page);
    await context.close();
  });

  it('speaks the browser\'s language, page and game, and keeps the one chosen', async () => {
    const context = await site.browser.newContext({ ...DESKTOP, locale: 'zh-CN' });
    let page = await t.openGame(context, site.server.url);
    await t.waitForFrames(page, 5);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'zh-Hans');
    assert.equal(await page.evaluate(() => document.getElementById('message').textContent),
        '正在载入 KIRNO…');
    const title = await t.gameCells(page);
    t.expectSamePicture(title,
        await t.desktopCells(page, ['--locale', 'zh-CN', '--frames', String(title.frame)]), {},
        'the Chinese title');

    // English chosen in the settings: the game and, from the next load on, the page.
    await t.tap(page, ...GEAR);
    await t.tap(page, ...LANGUAGE);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    await t.waitFor(async () => t.saveValues((await t.saveFiles(page))['save.txt']).yuyan === 1,
        'the language in the save file');
    await page.reload();
    await t.waitForFrames(page, 5);
    assert.equal(await page.evaluate(() => document.getElementById('message').textContent),
        'Loading KIRNO…');
    const english = await t.gameCells(page);
    t.expectSamePicture(english, await t.desktopCells(page, ['--frames', String(english.frame)]),
        {}, 'the English title');
    t.expectNoErrors(page);
    await context.close();
  });
});
