// What the page's tests share: Debian's chromium through playwright-core, the page's address,
// the native programs' screenshots at given machine times, and a small PNG reader for them.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const pagePath = process.env.KORVELIN_PAGE ?? join(root, 'build-web/korvelin.html');
const binDir = process.env.KORVELIN_BIN_DIR ?? join(root, 'build/bin');

export const kWidth = 640, kHeight = 480;

export function launch() {
  return chromium.launch({
    executablePath: process.env.KORVELIN_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--no-first-run', '--disable-sync'],
  });
}

// The page's file:// address with these query parameters (a string, used as it is).
export function pageUrl(query = '') {
  return pathToFileURL(pagePath).href + (query ? `?${query}` : '');
}

// Opens the page in a fresh context (options: Playwright's, over a 1024x800 viewport); every
// request it makes is noted in page.requests, every page error in page.errors and every
// console error or warning in page.console.
export async function openPage(browser, query, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 }, ...options });
  const page = await context.newPage();
  page.requests = [];
  page.on('request', (r) => page.requests.push(r.url()));
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.console = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') page.console.push(`${m.type()}: ${m.text()}`);
  });
  await page.goto(pageUrl(query));
  await page.evaluate(() => window.korvelin.ready);
  return page;
}

// What every test checks as it closes its page: it fetched nothing but itself, it had no
// error, and it said nothing on the console as an error or a warning but `said`.
export async function closePage(page, query, said = []) {
  assert.deepEqual(page.requests, [pageUrl(query)], 'the page fetches nothing but itself');
  assert.deepEqual(page.errors, []);
  assert.deepEqual(page.console, said, 'console errors and warnings');
  await page.context().close();
}

// The page's CSS pixel at the middle of a screen pixel (x, y) of the picture.
export async function place(page, x, y) {
  const box = await page.evaluate(() => window.korvelin.picture());
  return { x: box.left + ((x + 0.5) * box.width) / kWidth, y: box.top + ((y + 0.5) * box.height) / kHeight };
}

// Waits until the page's program holds at its stop time or has ended.
export async function untilStopped(page, timeoutMs = 60000) {
  await page.waitForFunction(() => window.korvelin.stopped(), null, { timeout: timeoutMs, polling: 20 });
}

// The page's frame(), brought over as base64 (an array of numbers would take a second).
export async function frameOf(page) {
  const text = await page.evaluate(() => {
    const f = window.korvelin.frame();
    let s = '';
    for (let i = 0; i < f.length; i += 8192) s += String.fromCharCode(...f.subarray(i, i + 8192));
    return btoa(s);
  });
  return Buffer.from(text, 'base64');
}

// The native program's screenshots, headless under the virtual clock: one palette-index
// picture per machine time in times, taken by `MS:shot` events after the script's keys
// (which may end the program with any status, a Y in its exit box too).
export function nativeShots(program, keys, times, args = []) {
  const dir = mkdtempSync(join(tmpdir(), 'korvelin-web-'));
  try {
    const script = [keys, ...times.map((t) => `${t}:shot`)].filter(Boolean).join(' ');
    const cycles = program === 'demo' ? ['--cycles', '1'] : [];  // the launcher runs for ever else
    const r = spawnSync(join(binDir, program), ['--headless', '--fast', ...cycles, ...args, '--keys', script,
      '--shots', dir], { stdio: ['ignore', 'ignore', 'pipe'], timeout: 60000 });
    if (r.error || r.signal) throw new Error(`${program}: ${r.error || r.signal}`);
    const shots = new Map();
    for (const name of readdirSync(dir)) {
      const m = name.match(new RegExp(`^${program}-1-(\\d+)\\.png$`));
      if (m) shots.set(Number(m[1]), readPng(join(dir, name)));
    }
    return times.map((t) => {
      if (!shots.has(t)) throw new Error(`${program}: no screenshot at ${t} ms (status ${r.status}: ${r.stderr})`);
      return shots.get(t);
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The canvas's pixels as the page shows them: { width, height, data } in device pixels, RGBA.
// Read through a copy of the canvas (so that reading it often costs the page's canvas
// nothing) and brought over as base64.
export async function canvasPixels(page) {
  const { width, height, text } = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    const copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    const context = copy.getContext('2d', { willReadFrequently: true });
    context.drawImage(c, 0, 0);
    const d = context.getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode(...d.subarray(i, i + 8192));
    return { width: c.width, height: c.height, text: btoa(s) };
  });
  return { width, height, data: Buffer.from(text, 'base64') };
}

// The native program's pictures at its page marks (--shots-at pages), headless under the
// virtual clock with the key script keys and args: [{ ms, picture }] in order. A page's
// picture is the page as drawn, as its pause begins.
export function nativePages(program, keys, args = []) {
  const dir = mkdtempSync(join(tmpdir(), 'korvelin-web-'));
  try {
    execFileSync(join(binDir, program), ['--headless', '--fast', ...args, '--shots', dir, '--shots-at', 'pages',
      ...(keys ? ['--keys', keys] : [])], { stdio: ['ignore', 'ignore', 'pipe'], timeout: 60000 });
    const pages = [];
    for (const name of readdirSync(dir)) {
      const m = name.match(new RegExp(`^${program}-1-page-(\\d+)\\.png$`));
      if (m) pages.push({ ms: Number(m[1]), picture: readPng(join(dir, name)) });
    }
    return pages.sort((a, b) => a.ms - b.ms);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Waits until the page's frame() is the picture (compared in the page, polled every 20 ms).
export async function untilFrame(page, picture, timeoutMs = 20000) {
  await page.waitForFunction((text) => {
    if (!window.expectedFrame || window.expectedFrame.text !== text) {
      const s = atob(text), a = new Uint8Array(s.length);
      for (let i = 0; i < s.length; ++i) a[i] = s.charCodeAt(i);
      window.expectedFrame = { text, pixels: a };
    }
    const f = window.korvelin.frame(), e = window.expectedFrame.pixels;
    for (let i = 0; i < f.length; ++i) if (f[i] !== e[i]) return false;
    return true;
  }, Buffer.from(picture).toString('base64'), { timeout: timeoutMs, polling: 20 });
}

const kVgaPalette = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

// A PNG's header, palette and unfiltered rows (not interlaced; bit depths up to 8).
function decodePng(data, what) {
  let pos = 8, width = 0, height = 0, depth = 0, colourType = 0;
  const palette = [], idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos);
    const type = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
      if (depth > 8 || body[12] !== 0) throw new Error(`${what}: an interlaced or 16-bit PNG`);
    } else if (type === 'PLTE') {
      for (let i = 0; i < length / 3; ++i) palette.push((body[3 * i] << 16) | (body[3 * i + 1] << 8) | body[3 * i + 2]);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[colourType];
  const stride = Math.ceil((width * depth * channels) / 8);
  const rows = Buffer.alloc(stride * height);
  const bpp = Math.max(1, (depth * channels) / 8);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? rows[y * stride + x - bpp] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? rows[(y - 1) * stride + x - bpp] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 0xFF;
    }
  }
  return { width, height, depth, colourType, palette, rows, stride };
}

// A paletted PNG (bit depth 1-8, not interlaced) as palette indexes of the 16 VGA colours.
export function readPng(path) {
  const { width, height, depth, colourType, palette, rows, stride } = decodePng(readFileSync(path), path);
  if (colourType !== 3) throw new Error(`${path}: not a plain paletted PNG`);
  const toVga = palette.map((rgb) => kVgaPalette.indexOf(rgb));
  const out = Buffer.alloc(width * height);
  const perByte = 8 / depth, mask = (1 << depth) - 1;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const byte = rows[y * stride + Math.floor(x / perByte)];
      const index = (byte >> ((perByte - 1 - (x % perByte)) * depth)) & mask;
      out[y * width + x] = toVga[index];
    }
  }
  if (width !== kWidth || height !== kHeight) throw new Error(`${path}: ${width}x${height}`);
  return out;
}

// An 8-bit RGB or RGBA PNG (a browser's screenshot) as { width, height, data } in RGBA.
export function readRgbPng(data) {
  const { width, height, depth, colourType, rows, stride } = decodePng(data, 'screenshot');
  if (depth !== 8 || (colourType !== 2 && colourType !== 6)) throw new Error('screenshot: not 8-bit RGB(A)');
  const channels = colourType === 6 ? 4 : 3;
  const out = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = y * stride + x * channels, to = 4 * (y * width + x);
      out[to] = rows[from];
      out[to + 1] = rows[from + 1];
      out[to + 2] = rows[from + 2];
      out[to + 3] = channels === 4 ? rows[from + 3] : 255;
    }
  }
  return { width, height, data: out };
}

// How many pixels differ, and the first that does, for a message that says where.
export function difference(a, b) {
  let count = 0, first = -1;
  for (let i = 0; i < a.length; ++i) {
    if (a[i] !== b[i]) {
      if (first < 0) first = i;
      ++count;
    }
  }
  return count === 0 ? null : `${count} pixels differ, first at (${first % kWidth}, ${Math.floor(first / kWidth)})`;
}

// Five page marks of the cube's first two tasks, each after the cursor's walks to three points.
export const kPageMarks = [3408, 8708, 18308, 22528, 27138];

// How late the cube's lesson under the real clock paints its pages at kPageMarks, in ms
// after their machine times: each paint is seen as the canvas takes it, as the wall time
// since machine time 0 at which the page's picture first is the next mark's.
export async function pageLateness(browser) {
  const native = nativeShots('hexa', '', kPageMarks.map((m) => m + 1));
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  await context.addInitScript((pictures) => {
    const expected = pictures.map((text) => {
      const s = atob(text), a = new Uint8Array(s.length);
      for (let i = 0; i < s.length; ++i) a[i] = s.charCodeAt(i);
      return a;
    });
    window.painted = [];
    let start = Infinity;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      put.apply(this, args);
      const now = performance.now(), ms = window.korvelin.machineMs();
      if (ms !== null) start = Math.min(start, now - ms);
      const next = expected[window.painted.length];
      if (!next) return;
      const f = window.korvelin.frame();
      for (let i = 0; i < f.length; ++i) if (f[i] !== next[i]) return;
      window.painted.push(now - start);
    };
  }, native.map((p) => Buffer.from(p).toString('base64')));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(pageUrl('program=hexa'));
  await page.waitForFunction((n) => window.painted.length === n, kPageMarks.length, { timeout: 60000 });
  const late = (await page.evaluate(() => window.painted)).map((t, i) => t - kPageMarks[i]);
  assert.deepEqual(errors, []);
  await context.close();
  return late;
}

export function fileSize(path) {
  return statSync(path).size;
}
