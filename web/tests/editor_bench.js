// The editor's solver in the browser, in headless Chromium on a local server: for every
// shipped level opened in the editor, "solve" pressed to the solver's verdict, the solver
// running in the editor's worker. The worker was started by the linter's job when the editor
// opened, so its start-up (fetching and compiling the judge, its files, the first lint) is
// not in a level's figure; it is printed on its own. Beside each level, the desktop solver's
// time for it (kirno-solve, when built), whose result the browser's must equal. Prints each
// level and the slowest against its goal with PASS or FAIL, and exits with status 1 when the
// goal fails or a result differs.
//   node web/tests/editor_bench.js     (make bench-web)
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const t = require('./support.js');

const SOLVE_PROGRAM = path.resolve(__dirname, '../..',
                                   process.env.KIRNO_SOLVE || 'build/tools/solve/kirno-solve');

const GOAL_S = 1;
const SOLVE_BUTTON = 2;  // the buttons' order in the strip: undo, redo, solve, ...

function editorState(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('kirno_editor_state', 'string', [], [])));
}

// A solver's result in a line, for comparing the browser's with the desktop's.
function resultLine({ won, stars, endFrame, plays, slack, taps }) {
  return won ? `${stars} stars in frame ${endFrame}, ${plays} plays, ${taps.join(' ')}, slack to frame ${slack}`
             : `no win, ${plays} plays`;
}

// The desktop solver on a level: its time and its result, read from its report ("level 5: won
// with 3 stars in frame 372 by 2 touches (4904 plays, 3341592 frames, 0.89 s)", "slack:
// starts as late as frame 334 ...", "kirno-sim ... --tap 5:430,270"); null without the program.
function desktopSolve(level) {
  if (!fs.existsSync(SOLVE_PROGRAM))
    return null;
  const out = spawnSync(SOLVE_PROGRAM, ['--level', String(level)], { encoding: 'utf8' }).stdout || '';
  const time = /\((\d+) plays, \d+ frames, ([0-9.]+) s\)/.exec(out);
  if (!time)
    throw new Error(`level ${level}: kirno-solve said: ${out}`);
  const won = /won with (\d+) stars? in frame (\d+)/.exec(out);
  const slack = /starts as late as frame (\d+)/.exec(out);
  return {
    seconds: Number(time[2]),
    result: resultLine({ won: won !== null, stars: won && Number(won[1]), endFrame: won && Number(won[2]),
                         plays: Number(time[1]), slack: slack ? Number(slack[1]) : -1,
                         taps: [...out.matchAll(/--tap (\d+:\d+,\d+)/g)].map((m) => m[1]) }),
  };
}

function browserResult(verdict) {
  return resultLine({ ...verdict, taps: verdict.plan.map((p) => `${p.frame}:${Math.round(p.x)},${Math.round(p.y)}`) });
}

// Seconds from the page's navigation to the first frame in which the linter has answered.
function timeFirstLint(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const tick = () => {
      const s = JSON.parse(Module.ccall('kirno_editor_state', 'string', [], []));
      if (s && !s.lintPending) {
        resolve(performance.now() / 1000);
        return;
      }
      requestAnimationFrame(tick);
    };
    tick();
  }));
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Seconds from the frame the editor starts solving to the frame it has the verdict, timed in
// the page at every display refresh.
function timeSolve(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let start = null;
    const tick = () => {
      const s = JSON.parse(Module.ccall('kirno_editor_state', 'string', [], []));
      if (s && s.solving && start === null)
        start = performance.now();
      if (s && start !== null && !s.solving) {
        resolve({ seconds: (performance.now() - start) / 1000, verdict: s.verdict, status: s.status });
        return;
      }
      requestAnimationFrame(tick);
    };
    tick();
  }));
}

(async () => {
  const server = await t.serve(t.SITE);
  const browser = await t.launch();
  let failed = false;
  try {
    const context = await t.newContext(browser, 'desktop');
    console.log('editor in the browser (headless Chromium), the solver in its worker:');
    let slowest = { seconds: 0, level: 0 };
    const startUps = [];
    let differs = false;
    for (let level = 1; level <= 24; ++level) {
      const desktop = desktopSolve(level);
      const page = await t.openGame(context, `${server.url}#edit=${level}`);
      await t.waitFor(async () => (await editorState(page)) !== null, `level ${level}: the editor`, 60000);
      startUps.push(await timeFirstLint(page));
      const [x, y] = (await editorState(page)).buttons[SOLVE_BUTTON];
      const [result] = await Promise.all([timeSolve(page), t.tap(page, x, y, { frames: 0 })]);
      if (!result.verdict)
        throw new Error(`level ${level}: no verdict (${result.status})`);
      const beside = desktop === null ? '' : ` (desktop ${desktop.seconds.toFixed(2)} s)`;
      console.log(`    level ${String(level).padStart(2)}: ${result.seconds.toFixed(2)} s${beside}, ${result.verdict.text}`);
      if (desktop !== null && browserResult(result.verdict) !== desktop.result) {
        console.log(`      FAIL: the browser's result is not the desktop's:\n        browser: ${browserResult(result.verdict)}` +
                    `\n        desktop: ${desktop.result}`);
        differs = true;
      }
      if (result.seconds > slowest.seconds)
        slowest = { seconds: result.seconds, level };
      t.expectNoErrors(page);
      await page.close();
    }
    await context.close();
    console.log(`  navigation to the first lint's verdict (the page, the worker's start-up): median` +
                ` ${median(startUps).toFixed(2)} s, slowest ${Math.max(...startUps).toFixed(2)} s`);
    failed = slowest.seconds >= GOAL_S || differs;
    console.log(`  ${`every shipped level: solve to the solver's verdict, the slowest (level ${slowest.level})`.padEnd(66)}` +
                ` ${slowest.seconds.toFixed(2).padStart(8)} s   goal under ${GOAL_S} s ${failed ? 'FAIL' : 'PASS'}`);
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(failed ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
