// The browser build's figures, in headless Chromium on a local server: iterate() time per
// pass over 1000 frames of the busiest level (the one the native level benchmark picks,
// played by its recorded plan) against the desktop program's frame of the same level and plan
// in the same run; time from navigation to the first drawn frame, cold and warm; and the
// site's size, compressed. Then, as a phone on a slow line sees it (a server that compresses
// as hosts do, Chromium's network and CPU emulation): the compressed bytes that come before
// the first frame, the first frame on Fast 3G, the editor's judge's download, and a frame's
// work with the CPU slowed 4 times. Each phone figure is printed with its goal and verdict,
// and a missed one fails the run.
//   node web/tests/bench.js     (make bench-web)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const t = require('./support.js');

const ROOT = path.resolve(__dirname, '../..');
const LEVEL_BENCH = path.resolve(ROOT, process.env.KIRNO_LEVEL_BENCH || 'build/bench/kirno_benchmarks');
const FRAMES = 1000;
// Chromium's "Fast 3G": 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip.
const FAST_3G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;
const GOALS = {
  firstFrameBytes: 1.0e6,   // compressed bytes before the first frame
  firstFrameFast3gMs: 6000,
  judgeBytes: 0.3e6,        // the judge's download, compressed
  slowFrameP99Ms: 8,
};
// What the editor's judge downloads the first time it judges.
const JUDGE_FILES = ['judge_worker.js', 'kirno-judge.js', 'kirno-judge.wasm', 'kirno-judge.data'];

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// The busiest level's number and its recorded plan as --tap options.
function busiestLevel() {
  const out = execFileSync(LEVEL_BENCH, ['--benchmark_filter=BM_BusiestLevelFrames',
                                         '--benchmark_min_time=0.01', '--benchmark_format=json'],
                           { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
  const label = JSON.parse(out).benchmarks[0].label;
  const level = Number(/level (\d+)/.exec(label)[1]);
  const line = fs.readFileSync(path.join(ROOT, 'tests/levels/plans.txt'), 'utf8').split('\n')
      .find((l) => l.startsWith(`${level} `));
  const taps = [...line.matchAll(/--tap (\S+)/g)].map((m) => m[1]);
  return { level, taps };
}

// The desktop program's cost of a frame of the level: `frames` frames drawn without a window
// (SDL's software renderer, 1280 by 720), less the start-up measured alone.
function desktopFrameMs(level, taps) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kirno-bench-'));
  const run = (frames) => {
    const args = ['--level', String(level), '--frames', String(frames),
                  ...taps.flatMap((tap) => ['--tap', tap]), '--screenshot', path.join(dir, 'x.png')];
    const start = process.hrtime.bigint();
    execFileSync(t.DESKTOP_PROGRAM, args, { stdio: 'ignore' });
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const samples = [];
  for (let i = 0; i < 3; ++i)
    samples.push((run(FRAMES + 1) - run(1)) / FRAMES);
  fs.rmSync(dir, { recursive: true, force: true });
  return quantile(samples, 0.5);
}

// iterate() time per game frame, of each pass that ran any of the level's first FRAMES
// frames (a pass runs every frame that is due, so a slow display refresh gives passes of
// two or three frames).
async function browserFrameTimes(browser, kind, url, { cpuSlowdown = 1 } = {}) {
  const context = await t.newContext(browser, kind);
  let page;
  if (cpuSlowdown > 1) {
    // Slowed from the start, so that every frame counted runs on the slow CPU.
    page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await page.goto(url);
    await t.waitForFrames(page, 1, 120000);
  } else {
    page = await t.openGame(context, url);
  }
  await t.waitForFrames(page, FRAMES, 120000);
  const passes = await page.evaluate(() => {
    const out = [];
    for (let i = 0; i < Module._kirno_pass_count(); ++i) {
      const ms = Module._kirno_pass_ms(i), frames = Module._kirno_pass_frames(i);
      if (ms >= 0 && frames > 0)
        out.push({ ms, frames });
    }
    return out;
  });
  await context.close();
  // Each frame of a pass costs the pass's time shared out over its frames.
  const perFrame = [];
  let used = 0;
  for (const pass of passes) {
    if (perFrame.length >= FRAMES)
      break;
    ++used;
    for (let i = 0; i < pass.frames; ++i)
      perFrame.push(pass.ms / pass.frames);
  }
  return { perFrame, passes: used, frames: perFrame.length };
}

// Milliseconds from navigation to the first drawn frame: a first visit, then reloads served
// by the service worker.
// Also names the files the first visit fetched, the service worker's included.
async function firstFrame(browser, url) {
  const context = await t.newContext(browser, 'phone');
  const fetched = new Set();
  context.on('requestfinished', (request) => {
    const name = new URL(request.url()).pathname.replace(/^\//, '') || 'index.html';
    fetched.add(name);
  });
  const page = await context.newPage();
  const at = async () => {
    await page.waitForFunction(() => window.kirnoFirstFrameAt !== undefined, null, { timeout: 60000 });
    return page.evaluate(() => window.kirnoFirstFrameAt);
  };
  await page.goto(url);
  const cold = await at();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  // The worker and the manifest come through channels of their own.
  const firstVisit = [...fetched, 'sw.js', 'manifest.webmanifest'];
  const warm = [];
  for (let i = 0; i < 5; ++i) {
    await page.reload();
    warm.push(await at());
  }
  await context.close();
  return { cold, warm: quantile(warm, 0.5), firstVisit };
}

// A first visit as a phone on a slow line makes it, from a server that compresses: the
// compressed bytes that arrived before the first frame (every response that ended before it,
// headers included), and the time to the first frame.
async function phoneFirstVisit(browser, url, network) {
  const context = await t.newContext(browser, 'phone');
  const page = await context.newPage();
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  await page.goto(url);
  await page.waitForFunction(() => window.kirnoFirstFrameAt !== undefined, null, { timeout: 120000 });
  const figures = await page.evaluate(() => {
    const at = window.kirnoFirstFrameAt;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const before = entries.filter((e) => e.responseEnd > 0 && e.responseEnd <= at);
    return { at, bytes: before.reduce((sum, e) => sum + e.transferSize, 0),
             files: before.map((e) => `${new URL(e.name).pathname.replace(/^\//, '') || 'index.html'}` +
                                      ` ${(e.transferSize / 1e3).toFixed(0)} kB`) };
  });
  await context.close();
  return figures;
}

function verdict(met) {
  return met ? 'met' : 'NOT met';
}

// The files' size as they are and compressed as a web server sends them (gzip -9).
function transferSize(names) {
  let raw = 0, gzip = 0;
  const rows = [];
  for (const name of [...new Set(names)].sort()) {
    const body = fs.readFileSync(path.join(t.SITE, name));
    const packed = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gzip += packed;
    rows.push(`${name} ${(body.length / 1e6).toFixed(2)} MB (${(packed / 1e6).toFixed(2)} MB gzip)`);
  }
  return { raw, gzip, rows };
}

(async () => {
  const { level, taps } = busiestLevel();
  const query = `?level=${level}` + taps.map((tap) => `&tap=${encodeURIComponent(tap)}`).join('');
  const server = await t.serve(t.SITE);
  const packedServer = await t.serve(t.SITE, 0, { compress: true });
  const browser = await t.launch();
  const plain = await t.launch(['--disable-webgl', '--disable-3d-apis']);
  try {
    const native = desktopFrameMs(level, taps);
    console.log(`web build, level ${level} (the busiest) by its recorded plan, ${FRAMES} frames:`);
    console.log(`  desktop program's frame (software renderer, no window, 1280x720): ${native.toFixed(3)} ms`);
    const cases = [['WebGL, desktop page 1280x720', browser, 'desktop'],
                   ['WebGL, phone page 844x390 at 3x', browser, 'phone'],
                   ['software renderer, desktop page 1280x720', plain, 'desktop']];
    for (const [name, b, kind] of cases) {
      const { perFrame, passes, frames } = await browserFrameTimes(b, kind, server.url + query);
      const median = quantile(perFrame, 0.5), p99 = quantile(perFrame, 0.99);
      console.log(`  iterate() a frame, ${name}: median ${median.toFixed(2)} ms, p99 ${p99.toFixed(2)} ms` +
                  ` (${frames} frames in ${passes} passes); median/desktop ${(median / native).toFixed(2)}` +
                  (b === browser ? ` (goal: p99 under 4 ms: ${p99 < 4 ? 'met' : 'NOT met'})` : ''));
    }
    const { cold, warm, firstVisit } = await firstFrame(browser, server.url);
    console.log(`  first frame after navigation: cold ${(cold / 1000).toFixed(2)} s, warm ${(warm / 1000).toFixed(2)} s` +
                ` (goal: warm within 1 s: ${warm <= 1000 ? 'met' : 'NOT met'})`);
    const size = transferSize(firstVisit);
    console.log(`  first visit's transfer (${firstVisit.length} files, the offline copy's included):` +
                ` ${(size.raw / 1e6).toFixed(2)} MB, ${(size.gzip / 1e6).toFixed(2)} MB gzip` +
                ` (goal: under 1.6 MB: ${size.gzip < 1.6e6 ? 'met' : 'NOT met'})`);
    for (const row of size.rows)
      console.log(`    ${row}`);
    const site = transferSize(fs.readdirSync(t.SITE));
    console.log(`  whole site with the home screen's icons: ${(site.raw / 1e6).toFixed(2)} MB,` +
                ` ${(site.gzip / 1e6).toFixed(2)} MB gzip`);

    console.log('web build as a phone on a slow line sees it (a server that compresses with gzip):');
    const phone = await phoneFirstVisit(browser, packedServer.url, null);
    const bytesMet = phone.bytes <= GOALS.firstFrameBytes;
    console.log(`  compressed bytes before the first frame: ${(phone.bytes / 1e6).toFixed(2)} MB` +
                ` (goal: at most ${(GOALS.firstFrameBytes / 1e6).toFixed(1)} MB: ${verdict(bytesMet)}): ${phone.files.join(', ')}`);
    const slow = await phoneFirstVisit(browser, packedServer.url, FAST_3G);
    const slowMet = slow.at <= GOALS.firstFrameFast3gMs;
    console.log(`  first frame on Fast 3G (1.6 Mbit/s, 150 ms round trip): ${(slow.at / 1000).toFixed(2)} s` +
                ` (goal: within ${GOALS.firstFrameFast3gMs / 1000} s: ${verdict(slowMet)})`);
    const judge = transferSize(JUDGE_FILES);
    const judgeMet = judge.gzip <= GOALS.judgeBytes;
    console.log(`  the editor's judge's download: ${(judge.gzip / 1e6).toFixed(2)} MB gzip` +
                ` (${(judge.raw / 1e6).toFixed(2)} MB raw; goal: at most ${(GOALS.judgeBytes / 1e6).toFixed(1)} MB: ${verdict(judgeMet)})`);
    const { perFrame, passes, frames } = await browserFrameTimes(browser, 'phone', server.url + query,
                                                                 { cpuSlowdown: CPU_SLOWDOWN });
    const slowP99 = quantile(perFrame, 0.99);
    const frameMet = slowP99 < GOALS.slowFrameP99Ms;
    console.log(`  iterate() a frame of level ${level}, phone page, CPU slowed ${CPU_SLOWDOWN} times:` +
                ` median ${quantile(perFrame, 0.5).toFixed(2)} ms, p99 ${slowP99.toFixed(2)} ms` +
                ` (${frames} frames in ${passes} passes; goal: p99 under ${GOALS.slowFrameP99Ms} ms: ${verdict(frameMet)})`);
    if (!(bytesMet && slowMet && judgeMet && frameMet))
      process.exitCode = 1;
  } finally {
    await plain.close();
    await browser.close();
    server.close();
    packedServer.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
