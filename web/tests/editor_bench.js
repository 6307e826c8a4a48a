// The editor's solver in the browser, in headless Chromium on a local server: for every
// shipped level opened in the editor, "solve" pressed to the solver's verdict, the solver
// running in the editor's worker (already started by the linter's job, so its start-up is
// not counted). Prints each level and the slowest against its goal with PASS or FAIL, and
// exits with status 1 when the goal fails.
//   node web/tests/editor_bench.js     (make bench-web)
'use strict';
const t = require('./support.js');

const GOAL_S = 1;
const SOLVE_BUTTON = 2;  // the buttons' order in the strip: undo, redo, solve, ...

function editorState(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('kirno_editor_state', 'string', [], [])));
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
    for (let level = 1; level <= 24; ++level) {
      const page = await t.openGame(context, `${server.url}#edit=${level}`);
      await t.waitFor(async () => {
        const s = await editorState(page);
        return s !== null && !s.lintPending;
      }, `level ${level}: the linter`, 60000);
      const [x, y] = (await editorState(page)).buttons[SOLVE_BUTTON];
      const [result] = await Promise.all([timeSolve(page), t.tap(page, x, y, { frames: 0 })]);
      if (!result.verdict)
        throw new Error(`level ${level}: no verdict (${result.status})`);
      console.log(`    level ${String(level).padStart(2)}: ${result.seconds.toFixed(2)} s, ${result.verdict.text}`);
      if (result.seconds > slowest.seconds)
        slowest = { seconds: result.seconds, level };
      t.expectNoErrors(page);
      await page.close();
    }
    await context.close();
    failed = slowest.seconds >= GOAL_S;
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
