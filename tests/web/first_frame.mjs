// Start to first frame, the browser build against the native game, side by side in one run:
//   node tests/web/first_frame.mjs [runs]     (tests/web/run's environment: MYSTERY_WEB_DIR, MYSTERY_NATIVE)
// Native: the headless program from its start to the end of its first frame (--frames 1). Browser: headless
// Chromium from navigation to the first frame after the game booted, on a fresh profile each run (so the wasm and
// data package are fetched and compiled every time, as on a first visit).
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = process.env.MYSTERY_WEB_DIR ?? join(root, 'build/web/game');
const native = process.env.MYSTERY_NATIVE ?? join(root, 'build/test/mystery');
const runs = Number(process.argv[2] ?? 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const nativeMs = [];
for (let i = 0; i < runs; i++) {
  const start = process.hrtime.bigint();
  const run = spawnSync(native, ['--headless', '--frames', '1', '--data-dir', mkdtempSync(join(tmpdir(), 'ff-'))]);
  if (run.status !== 0) throw new Error(`native run failed: ${run.stderr}`);
  nativeMs.push(Number(process.hrtime.bigint() - start) / 1e6);
}

const server = spawn('python3', [join(root, 'web/serve.py'), '--dir', pageDir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((done) => server.stdout.on('data', (t) => {
  const m = /127\.0\.0\.1:(\d+)/.exec(String(t));
  if (m) done(`http://127.0.0.1:${m[1]}/`);
}));
const browser = await chromium.launch({ executablePath: process.env.MYSTERY_CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox'] });
const browserMs = [];
const topMs = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext({ viewport: { width: 750, height: 1334 } });
  const page = await context.newPage();
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.mysteryApp !== undefined, null, { timeout: 30000, polling: 10 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  browserMs.push(Date.now() - start);
  await page.waitForFunction(() => Module.ccall('mystery_web_expect', 'number', ['number', 'string', 'string'],
    [Module.mysteryApp, 'layer', 'TopLayer']) === 1, null, { timeout: 30000, polling: 20 });
  topMs.push(Date.now() - start);
  await context.close();
}
await browser.close();
server.kill();
const n = median(nativeMs);
const b = median(browserMs);
console.log(`start to first frame, median of ${runs}: native ${n.toFixed(0)} ms, browser ${b.toFixed(0)} ms, ` +
  `ratio ${(b / n).toFixed(2)}; browser to the top screen ${median(topMs).toFixed(0)} ms (goal 2000 ms)`);
