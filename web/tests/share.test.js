// Share links in the browser: a link carries a level of its own that the page plays in the
// place of the level whose time it takes, as the desktop program plays the same two files,
// without touching the player's progress; a broken link opens nothing and says why.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { describe, it } = require('node:test');
const t = require('./support.js');

const RESOURCES = path.resolve(__dirname, '../../resources');
// Level 3's doors, played in the place of level 1, won by touching its walker.
const SHARED = {
  slot: 1,
  pieces: fs.readFileSync(path.join(RESOURCES, 'guanka3.json'), 'utf8'),
  tiles: fs.readFileSync(path.join(RESOURCES, 'map3.json'), 'utf8'),
  walker: [100, 270],
};
// Long after the win (frame 131), when the win dialog stands still.
const SETTLED_FRAME = 400;

const site = t.siteAndBrowser();

// The code the page makes of a level.
async function shareCode(page, level) {
  return page.evaluate(({ slot, pieces, tiles }) => {
    const code = Module.ccall('kirno_share_code', 'string', ['number', 'string', 'string'],
                              [slot, pieces, tiles]);
    return code || `refused: ${Module.ccall('kirno_share_error', 'string', [], [])}`;
  }, level);
}

for (const kind of ['phone', 'desktop']) {
  describe(`share links in a ${kind} context`, () => {
    it('plays the level a link carries, as the desktop plays its files, and saves nothing', async () => {
      const context = await t.newContext(site.browser, kind);
      const home = await t.openGame(context, site.server.url);
      const code = await shareCode(home, SHARED);
      assert.match(code, /^[A-Za-z0-9_-]{20,100}$/);
      const progress = await t.saveFiles(home);
      await home.close();

      const page = await t.openGame(context, `${site.server.url}?tap=0:${SHARED.walker}#play=${code}`);
      await t.waitForFrames(page, SETTLED_FRAME);
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kirno-shared-'));
      try {
        fs.writeFileSync(path.join(dir, 'guanka1.json'), SHARED.pieces);
        fs.writeFileSync(path.join(dir, 'map1.json'), SHARED.tiles);
        const shot = await t.gameCells(page);
        t.expectSamePicture(shot, await t.desktopCells(page, [
          '--resources', dir, '--level', '1', '--tap', `0:${SHARED.walker}`,
          '--frames', String(shot.frame + 1)]), { spare: 8 }, 'the shared level won');
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
      // The win belongs to the shared level, not to the player's level 1.
      assert.deepEqual(await t.saveFiles(page), progress);
      assert.equal(t.saveValues(progress['save.txt']).gkdata0, undefined);
      t.expectNoErrors(page);
      await context.close();
    });

    it('refuses a broken link with its reason, runs nothing, and offers the game', async () => {
      const context = await t.newContext(site.browser, kind);
      const home = await t.openGame(context, site.server.url);
      const code = await shareCode(home, SHARED);
      await home.close();
      const broken = code.slice(0, 12) + (code[12] === 'A' ? 'B' : 'A') + code.slice(13);
      const cases = [
        [`#play=${broken}`, /cannot open this link: this level link is broken: its checksum does not match/],
        [`#edit=${code.slice(0, -5)}`, /cannot open this link: this level link is broken/],
        ['#play=k!rno', /character 2 cannot be part of a level link/],
        ['#edit=25', /there is no level 25: the levels are 1 to 24/],
      ];
      for (const [fragment, message] of cases) {
        const page = await t.openGame(context, site.server.url + fragment, { wait: false });
        await page.waitForFunction(() => document.getElementById('again').hidden === false);
        assert.match(await page.textContent('#message'), message);
        assert.equal(await page.evaluate(() => document.getElementById('canvas').hidden), true);
        assert.equal(await t.frameCount(page), 0, `${fragment}: the game ran`);
        t.expectNoErrors(page);
        if (fragment === cases[0][0]) {
          await page.click('#again');
          await t.waitForFrames(page, 5);
          assert.equal(await page.evaluate(() => location.hash), '');
        }
        await page.close();
      }
      await context.close();
    });
  });
}
