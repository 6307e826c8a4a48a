// Debian's Chromium under playwright-core: headless, never a downloaded browser, and quiet on
// a network that reaches nothing (no update checks, no sign-in, no field trials).
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');

process.env.PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD = '1';
const modules = process.env.KIRNO_NODE_MODULES ||
    path.resolve(__dirname, '../../build-web/npm/node_modules');
const { chromium } = require(path.join(modules, 'playwright-core'));

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh web installs it)');
}

const QUIET_FLAGS = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-domain-reliability',
  '--disable-sync',
  '--disable-breakpad',
  '--disable-crash-reporter',
  '--disable-features=Translate,OptimizationHints,MediaRouter,InterestFeedContentSuggestions',
  '--no-pings',
  '--no-first-run',
  '--no-default-browser-check',
  '--metrics-recording-only',
  '--password-store=basic',
  '--use-mock-keychain',
  '--autoplay-policy=no-user-gesture-required',
  // WebGL through the software GPU, which Chromium now offers only when asked.
  '--enable-unsafe-swiftshader',
];

// `extraArgs` are more Chromium flags (for example to turn WebGL off).
async function launch(extraArgs = []) {
  const args = [...QUIET_FLAGS, ...extraArgs];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const DESKTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };

module.exports = { launch, PHONE, DESKTOP };
