// The page as a whole: a bad address starts nothing and says why in one line, whole runs
// end as natively, a resized, unfocused or frozen page keeps its picture and its clock, and a
// waiting screen costs the renderer next to no processor time. No test lets the page fetch
// anything but itself.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';
import { closePage, difference, frameOf, launch, nativeShots, openPage, pagePath, untilStopped } from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

const badAddresses = [
  ['clock=fast', 'demo: clock=fast: must be "real" or "virtual"'],
  ['program=cube', 'korvelin: program=cube: must be demo, hexa or pyra'],
  ['program=hexa%00', 'korvelin: program=hexa\\x00: must be demo, hexa or pyra'],
  ['program=hexa&program=pyra', 'korvelin: program is given twice'],
  ['program=hexa&keys=100:zz', 'hexa: keys: key script event "100:zz": unknown key "zz"'],
  ['program=hexa&mode=build', 'hexa: mode=build: must be "lesson", "exercise" or "demo"'],
  ['mode=lesson%0Ax', 'demo: mode=lesson\\x0ax: must be "lesson", "exercise" or "demo"'],
  ['speed=3', 'demo: speed=3: must be 0.25, 0.5, 1, 2 or 4'],
  ['shots=out', 'demo: unknown parameter "shots" (known: program, mode, pace, speed, clock, keys, cycles, points, stop)'],
  ['stop=soon', 'demo: stop=soon: must be a whole number of milliseconds'],
  ['program=pyra&cycles=0', 'pyra: cycles=0: must be a positive whole number'],
  ['clock=virtual&clock=real', 'demo: clock is given twice'],
  ['clock=', 'demo: clock needs a value'],
  ['keys=1000:%zz', 'korvelin: malformed escape in "1000:%zz": % needs two hex digits'],
];

test('a bad address starts nothing and names its problem in one line', async () => {
  for (const [query, line] of badAddresses) {
    const page = await openPage(browser, query);
    await untilStopped(page);
    assert.equal(await page.textContent('#message'), line, query);
    assert.equal(await page.evaluate(() => window.korvelin.machineMs()), null, `${query}: no program runs`);
    assert.ok((await frameOf(page)).every((p) => p === 0), `${query}: nothing drawn`);
    await closePage(page, query, [`error: ${line}`]);
  }
});

test('whole runs under the virtual clock end as natively: a hexa lesson, a launcher cycle', async () => {
  for (const [query, line] of [
    ['program=hexa&clock=virtual', 'hexa has ended (status 0): reload the page to start it again.'],
    ['program=pyra&clock=virtual', 'pyra has ended (status 0): reload the page to start it again.'],
    // The launcher's children hexa and pyra run in the page; its cycle count ends it.
    ['program=demo&clock=virtual&cycles=1', 'demo has ended (status 0): reload the page to start it again.'],
  ]) {
    const page = await openPage(browser, query);
    await untilStopped(page);
    assert.equal(await page.textContent('#message'), line, query);
    await closePage(page, query);
  }
});

test('a launcher running for ever under the virtual clock leaves the page responsive', async () => {
  const query = 'program=demo&clock=virtual';
  const page = await openPage(browser, query);
  await page.evaluate(() => {
    window.titlesSeen = new Set();
    new MutationObserver(() => window.titlesSeen.add(document.title))
      .observe(document.querySelector('title'), { childList: true, characterData: true, subtree: true });
  });
  for (let i = 0; i < 10; ++i) {
    const asked = Date.now();
    await page.evaluate(() => document.title);
    // The page answers between the program's steps; a frozen tab would answer after it.
    assert.ok(Date.now() - asked < 2000, `answered after ${Date.now() - asked} ms`);
    await new Promise((r) => setTimeout(r, 200));
  }
  // Its children come and go meanwhile: the cycles go on in the one page.
  const seen = await page.evaluate(() => [...window.titlesSeen]);
  assert.ok(seen.includes('Корвелин — куб') && seen.includes('Корвелин — тетраэдр'), seen.join(', '));
  assert.equal(await page.evaluate(() => window.korvelin.stopped()), false);
  await closePage(page, query);
});

test('served over http, the page runs the same and fetches only itself', async () => {
  const html = readFileSync(pagePath);
  const server = createServer((request, response) => {
    const found = request.url.startsWith('/korvelin.html');
    response.writeHead(found ? 200 : 404, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(found ? html : '');
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  try {
    const url = `http://127.0.0.1:${server.address().port}/korvelin.html?program=pyra&clock=virtual&stop=16000`;
    const [native] = nativeShots('pyra', '', [16000]);
    const context = await browser.newContext();
    const page = await context.newPage();
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await page.goto(url);
    await untilStopped(page);
    assert.equal(difference(await frameOf(page), native), null);
    assert.deepEqual(requests, [url]);
    await context.close();
  } finally {
    server.close();
  }
});

test('resizing, losing the focus and a frozen page keep the real clock and the picture', async () => {
  // Held inside a pause of a second of the lesson (3908-4908 ms), under the real clock.
  const query = 'program=hexa&stop=4700';
  const [native] = nativeShots('hexa', '', [4700]);
  const page = await openPage(browser, query);
  // The machine time the page has run already when the wall time is first read, read just
  // after it: a loaded machine may take a while to answer.
  const start = Date.now();
  const startMs = (await page.evaluate(() => window.korvelin.machineMs())) ?? 0;
  for (const [width, height] of [[400, 300], [1280, 500], [300, 900], [1024, 800]]) {
    await page.setViewportSize({ width, height });
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await new Promise((r) => setTimeout(r, 200));
    // The canvas covers the area in its device pixels; the picture fits it at 4:3, as large
    // as fits.
    const shown = await page.evaluate(() => {
      const c = document.querySelector('canvas'), area = c.parentElement;
      return { picture: window.korvelin.picture(), pixels: [c.width, c.height], area: [area.clientWidth, area.clientHeight] };
    });
    const what = `${width}x${height}: ${JSON.stringify(shown)}`;
    const { picture: p, area } = shown;
    assert.deepEqual(shown.pixels, area, `${what}: the canvas covers the area`);
    assert.ok(Math.abs(p.width * 3 - p.height * 4) <= 4 && p.left >= 0 && p.top >= 0 &&
      p.left + p.width <= area[0] && p.top + p.height <= area[1], `${what}: the picture at 4:3 in the area`);
    assert.ok(Math.min(area[0] - p.width, area[1] - p.height) < 1.5, `${what}: as large as fits`);
  }
  // A hidden tab's timers may not run for a while: the page frozen for 300 ms in the pause.
  await page.waitForFunction(() => window.korvelin.machineMs() >= 3950, null, { polling: 10, timeout: 30000 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await new Promise((r) => setTimeout(r, 300));
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  await untilStopped(page);
  assert.ok(Date.now() - start >= 4700 - startMs - 50, 'machine time follows the wall clock');
  assert.equal(difference(await frameOf(page), native), null);
  await closePage(page, query);
});

test('F11, Alt+Enter and the button toggle full screen, where the picture fills the screen at 4:3 and the pointer hides at rest', async () => {
  const query = 'program=hexa&clock=virtual&stop=3000';
  const page = await openPage(browser, query);
  await untilStopped(page);
  const state = () => page.evaluate(() => ({
    full: document.fullscreenElement ? document.fullscreenElement.id : null,
    width: window.korvelin.picture().width,
    height: window.korvelin.picture().height,
  }));
  const toggles = [() => page.keyboard.press('F11'), () => page.keyboard.press('Alt+Enter'), () => page.click('#fullscreen')];
  for (const [i, toggle] of toggles.entries()) {
    await toggle();
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(() => window.korvelin.picture().width === 1024);
    const full = await state();
    assert.deepEqual(full, { full: 'stage', width: 1024, height: 768 }, `toggle ${i}`);
    await (i === 2 ? page.keyboard.press('F11') : toggle());
    await page.waitForFunction(() => document.fullscreenElement === null);
  }
  // In full screen the pointer hides after 1.5 s at rest and comes back when it moves.
  const pointer = () => page.evaluate(() => getComputedStyle(document.querySelector('canvas')).cursor);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.mouse.move(500, 400);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(await pointer(), 'auto', 'shown while it has just moved');
  await new Promise((r) => setTimeout(r, 2000));
  assert.equal(await pointer(), 'none', 'hidden at rest');
  await page.mouse.move(510, 410);
  assert.equal(await pointer(), 'auto', 'back when it moves');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.mouse.move(500, 400);
  await new Promise((r) => setTimeout(r, 2000));
  assert.equal(await pointer(), 'auto', 'never hidden out of full screen');
  await closePage(page, query);
});

test('a waiting screen under the real clock costs the renderer next to no processor time', async () => {
  // The exit box waits for Y or N; the page's renderer process time over 10 s.
  const query = 'program=hexa&keys=2000:ctrl%2Bc';
  const page = await openPage(browser, query);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForFunction(() => window.korvelin.machineMs() > 2500, null, { timeout: 30000 });
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metrics();
  await new Promise((r) => setTimeout(r, 10000));
  const m1 = await metrics();
  const share = (m1.ProcessTime - m0.ProcessTime) / (m1.Timestamp - m0.Timestamp);
  console.log(`renderer: ${(100 * share).toFixed(2)} % of a core over ${(m1.Timestamp - m0.Timestamp).toFixed(1)} s`);
  // A program that spun while waiting would take a whole core; the target is far lower
  // (tests/web/measure.mjs reports it), this bound holds on a loaded machine.
  assert.ok(share < 0.25, `${(100 * share).toFixed(1)} % of a core`);
  await closePage(page, query);
});
