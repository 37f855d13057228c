// The page's time: under the real clock each page of a lesson is painted at its machine time
// (the cursor's steps and the pages' drawing add up to no lateness), and under the virtual
// clock a program that waits for a key shows the picture it waits on.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closePage, launch, nativeShots, openPage, pageUrl, untilFrame } from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

test('under the real clock the cube lesson\'s pages paint at their machine times', async () => {
  // Five page marks of the first two tasks, each after the cursor's walks to three points.
  const marks = [3408, 8708, 18308, 22528, 27138];
  const native = nativeShots('hexa', '', marks.map((m) => m + 1));
  const query = 'program=hexa';
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  // Each paint is seen as the canvas takes it: the wall time since machine time 0 at which
  // the page's picture first is the next mark's.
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
  await page.goto(pageUrl(query));
  await page.waitForFunction((n) => window.painted.length === n, marks.length, { timeout: 60000 });
  const late = (await page.evaluate(() => window.painted)).map((t, i) => t - marks[i]);
  console.log(`painted after their machine times: ${late.map((t) => t.toFixed(1)).join(', ')} ms`);
  // Pages run about 20 ms late at most on an idle machine; here several builds may run.
  for (const [i, t] of late.entries()) assert.ok(t > -2 && t < 60, `the page at ${marks[i]} ms: ${t.toFixed(1)} ms`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('under the virtual clock a program waiting for a key shows the picture it waits on', async () => {
  for (const [program, at] of [['hexa', 8000], ['demo', 1000]]) {
    const [box] = nativeShots(program, `${at}:ctrl+c ${at + 1000}:n`, [at + 500]);
    const query = `program=${program}&clock=virtual&keys=${at}:ctrl%2Bc`;
    const page = await openPage(browser, query);
    await page.waitForFunction((t) => window.korvelin.machineMs() === t, at, { timeout: 20000 });
    await untilFrame(page, box, 2000);
    await closePage(page, query);
  }
});

test('Ctrl+C typed into the launcher under the virtual clock shows its box at once, each time', async () => {
  // The lesson's chooser waits for the pupil for as long as it takes (its machine time runs
  // on meanwhile), so that each Ctrl+C finds the launcher in the same state.
  const [chooser, box] = nativeShots('demo', '60000:ctrl+c 61000:n 62000:ctrl+c 62001:y', [59000, 60500], ['--lesson']);
  const query = 'program=demo&mode=lesson&clock=virtual';
  const page = await openPage(browser, query);
  await untilFrame(page, chooser);
  for (let i = 0; i < 5; ++i) {
    await new Promise((r) => setTimeout(r, 100 + 150 * i));
    await page.keyboard.press('Control+KeyC');
    await untilFrame(page, box, 2000);
    const ms = await page.evaluate(() => window.korvelin.machineMs());
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(await page.evaluate(() => window.korvelin.machineMs()), ms, `try ${i + 1}: the box waits`);
    await page.keyboard.press('KeyN');
    await untilFrame(page, chooser, 2000);
  }
  await closePage(page, query);
});
