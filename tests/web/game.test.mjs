// The browser build played in headless Chromium, against the native headless game it must look and behave
// like. Run by tests/web/run (which builds what is missing): MYSTERY_WEB_DIR is the page's folder,
// MYSTERY_NATIVE the native game program.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { FIRST_SCREEN, clearFirstStage } from './scripts.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const pageDir = process.env.MYSTERY_WEB_DIR ?? join(root, 'build/web/game');
const native = process.env.MYSTERY_NATIVE ?? join(root, 'build/test/mystery');
const content = join(root, 'assets/content/standard.json');
const work = mkdtempSync(join(tmpdir(), 'mystery-web-'));
// The design canvas: the page is this size, so the game draws at the native headless size.
const VIEWPORT = { width: 750, height: 1334 };
// Where the top screen's start button is on that canvas (the standard layout's btn_start).
const START_BUTTON = { x: 375, y: 887 };
// Mean difference per colour channel (0..255) still taken as the same picture: the browser's WebGL and the
// native software renderer blend and scale a little differently.
const SAME_PICTURE = 4;

// --- the native side: a headless run of a script, its last frame as PNG ---
function nativeShot(name, lines, options = []) {
  const script = join(work, `${name}.txt`);
  const shot = join(work, `${name}.png`);
  writeFileSync(script, [...lines, `screenshot ${shot}`].join('\n') + '\n');
  const run = spawnSync(native, ['--headless', '--data-dir', mkdtempSync(join(work, 'native-')), '--script', script,
    ...options],
    { encoding: 'utf8', timeout: 60_000 });
  assert.equal(run.status, 0, `native ${name}: ${run.stderr.slice(-2000)}`);
  return readFileSync(shot);
}

// --- the server: web/serve.py on a free port, with or without the isolation headers ---
function serve(extra = []) {
  return new Promise((done, fail) => {
    const server = spawn('python3', [join(root, 'web/serve.py'), '--dir', pageDir, '--port', '0', ...extra],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const port = /127\.0\.0\.1:(\d+)/.exec(text);
      if (port) done({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => fail(new Error(`web/serve.py ended (${code})`)));
  });
}

let browser;
let isolated;
let plain;
let failed = false;
before(async () => {
  browser = await chromium.launch({
    executablePath: process.env.MYSTERY_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
  isolated = await serve();
  plain = await serve(['--no-isolation']);
});
after(async () => {
  await browser?.close();
  isolated?.stop();
  plain?.stop();
  // The pictures stay for a look when a case failed.
  if (!failed) rmSync(work, { recursive: true, force: true });
});

// --- the page ---
async function open(query = '', context) {
  const ctx = context ?? (await browser.newContext({ viewport: VIEWPORT }));
  const page = await ctx.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'error') page.errors.push(m.text()); });
  await page.goto(isolated.url + query);
  return page;
}
const game = (page, kind, what) =>
  page.evaluate(([k, w]) => Module.mysteryApp !== undefined &&
    Module.ccall('mystery_web_expect', 'number', ['number', 'string', 'string'], [Module.mysteryApp, k, w]) === 1,
  [kind, what]);
async function until(page, kind, what, seconds) {
  await page.waitForFunction(([k, w]) => typeof Module !== 'undefined' && Module.mysteryApp !== undefined &&
    Module.ccall('mystery_web_expect', 'number', ['number', 'string', 'string'], [Module.mysteryApp, k, w]) === 1,
  [kind, what], { timeout: seconds * 1000, polling: 50 });
}
async function runScript(page, lines) {
  return page.evaluate((text) => {
    Module.FS.writeFile('/tmp/case.txt', text);
    return Module.ccall('mystery_web_script', 'number', ['number', 'string'], [Module.mysteryApp, '/tmp/case.txt']);
  }, lines.join('\n') + '\n');
}
const canvasShot = (page) => page.locator('#canvas').screenshot();
const readData = (page, file) => page.evaluate((f) => {
  try { return new TextDecoder().decode(Module.FS.readFile('/data/' + f)); } catch (e) { return null; }
}, file);

// The mean difference per channel of two PNGs of one size, measured in a page.
async function difference(page, a, b) {
  return page.evaluate(async ([x, y]) => {
    const pixels = async (base64) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const c = new OffscreenCanvas(image.width, image.height);
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, d: g.getImageData(0, 0, image.width, image.height).data };
    };
    const [p, q] = [await pixels(x), await pixels(y)];
    if (p.w !== q.w || p.h !== q.h) return { size: `${p.w}x${p.h} against ${q.w}x${q.h}` };
    let sum = 0;
    for (let i = 0; i < p.d.length; i += 4) {
      sum += Math.abs(p.d[i] - q.d[i]) + Math.abs(p.d[i + 1] - q.d[i + 1]) + Math.abs(p.d[i + 2] - q.d[i + 2]);
    }
    return { mean: sum / (p.w * p.h * 3) };
  }, [a.toString('base64'), b.toString('base64')]);
}
async function assertSamePicture(page, browserShot, nativeShotPng, what) {
  const d = await difference(page, browserShot, nativeShotPng);
  assert.equal(d.size, undefined, `${what}: ${d.size}`);
  writeFileSync(join(work, `${what}-browser.png`), browserShot);
  if (d.mean > SAME_PICTURE) failed = true;
  assert.ok(d.mean <= SAME_PICTURE, `${what}: mean difference ${d.mean.toFixed(2)} per channel (pictures in ${work})`);
  return d.mean;
}

describe('the game in a browser', () => {
  // The edition comes from the page's address, as --edition natively.
  for (const edition of ['standard', 'word', 'quiz']) {
    test(`first screen of the ${edition} edition within 10 s, drawn as the native headless run draws it`, async () => {
      const started = Date.now();
      const page = await open(edition === 'standard' ? '' : `?edition=${edition}`);
      await until(page, 'layer', 'TopLayer', 10);
      const seconds = (Date.now() - started) / 1000;
      await page.waitForTimeout(1000);
      const expected = nativeShot(`first-${edition}`, FIRST_SCREEN, ['--edition', edition]);
      const mean = await assertSamePicture(page, await canvasShot(page), expected, `first-${edition}`);
      console.log(`${edition}: first screen after ${seconds.toFixed(2)} s, mean difference ${mean.toFixed(2)}`);
      assert.deepEqual(page.errors.filter((e) => !/ScriptProcessorNode|GL Driver/.test(e)), []);
      await page.context().close();
    });
  }

  test('a tap on the start button gives the frame native gives', async () => {
    const page = await open();
    await until(page, 'layer', 'TopLayer', 10);
    await page.waitForTimeout(1000);
    await page.mouse.click(START_BUTTON.x, START_BUTTON.y);
    await until(page, 'log', 'Data Check', 3);
    await page.waitForTimeout(1500);
    assert.ok(await game(page, 'visible', 'OpeningLayer'));
    const expected = nativeShot('tap', [...FIRST_SCREEN, 'tap btn_start', 'until log "Data Check" 3', 'wait 1.5',
      'expect visible OpeningLayer']);
    await assertSamePicture(page, await canvasShot(page), expected, 'tap');
    await page.context().close();
  });

  test('the first case played to its clear, and the save back after the page was hidden and reloaded', async () => {
    const context = await browser.newContext({ viewport: VIEWPORT });
    const page = await open('', context);
    await until(page, 'layer', 'TopLayer', 10);
    assert.equal(await runScript(page, clearFirstStage(content)), 0, page.errors.join('\n'));
    assert.ok(await game(page, 'layer', 'ClearLayer'));
    const synced = await page.evaluate(() => Module.mysterySynced ?? 0);
    // The page goes to the background: the game pauses and saves, and the page stores what it wrote.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction((n) => (Module.mysterySynced ?? 0) > n, synced, { timeout: 5000 });
    const saved = JSON.parse(await readData(page, 'save.json'));
    const sections = JSON.parse(readFileSync(content, 'utf8')).data[0].section.length;
    assert.equal(saved.game_manager.last_section_completed, sections - 1);

    await page.reload();
    await until(page, 'layer', 'TopLayer', 10);
    const restored = JSON.parse(await readData(page, 'save.json'));
    assert.deepEqual(restored.game_manager.level_save_data, saved.game_manager.level_save_data);
    assert.equal(restored.game_manager.last_section_completed, sections - 1);
    await context.close();
  });

  // The content document at an address on the page's server that answers it, answers 404, refuses the
  // connection, or takes it and never answers.
  const CONTENT_CASES = [
    { name: 'answered', answer: (route) => route.fulfill({ status: 200, body: readFileSync(content) }),
      expect: async (page) => until(page, 'layer', 'TopLayer', 10) },
    { name: 'not found', answer: (route) => route.fulfill({ status: 404, body: 'no such document' }),
      expect: async (page) => until(page, 'dialog', 'OffLineDialog', 20) },
    { name: 'refused', answer: (route) => route.abort('connectionrefused'),
      expect: async (page) => until(page, 'dialog', 'OffLineDialog', 20) },
    { name: 'never answered', answer: () => {},
      expect: async (page) => until(page, 'dialog', 'OffLineDialog', 20) },
  ];
  for (const c of CONTENT_CASES) {
    test(`content address ${c.name}`, async () => {
      const context = await browser.newContext({ viewport: VIEWPORT });
      await context.route('**/remote/content.json', c.answer);
      const page = await open('?content=remote/content.json', context);
      await c.expect(page);
      // The page keeps running: a failed download is the game's notice, never a crashed page.
      assert.deepEqual(page.errors.filter((e) => /Aborted|RuntimeError|uncaught/i.test(e)), []);
      assert.ok(await page.evaluate(() => Module.mysteryApp !== undefined));
      await context.close();
    });
  }

  test('served without the isolation headers, the page says so instead of hanging', async () => {
    const context = await browser.newContext({ viewport: VIEWPORT });
    const page = await context.newPage();
    await page.goto(plain.url);
    const problem = page.locator('#problem');
    await problem.waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await problem.textContent(), /Cross-Origin-Opener-Policy/);
    assert.match(await problem.textContent(), /\.\/play --web/);
    await context.close();
  });
});
