// Lesson mode in the page: a pupil picks the three points of a cube lesson with the mouse and
// the keys, or with taps on the picture and the on-screen pad, and every page the page shows
// is the native lesson's, pixel for pixel, turned by the pupil's key or by the teacher's
// controls; the address then holds the points; the launcher's chooser answers its keys.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  closePage, difference, frameOf, launch, nativePages, nativeShots, openPage, place, untilFrame,
} from './support.mjs';

// The cube's first task's points, as screen pixels, and their faces.
const points = [{ x: 304, y: 160, face: '3' }, { x: 284, y: 247, face: '1' }, { x: 364, y: 270, face: '5' }];
const last = 6200;  // the native lesson's last point is fixed then; its construction follows
const chosen = '3:304,160;1:284,247;5:364,270';
const choice = points.map((p, i) => `${2000 * (i + 1)}:click:${p.x},${p.y} ${2000 * (i + 1) + 100}:enter ` +
  `${2000 * (i + 1) + 200}:${p.face}`).join(' ');
// What the native lesson shows as it waits for the pupil: before the first point's click,
// after each click, after each point is fixed.
const choosing = [1900, 2050, 3900, 4050, 5900, 6050];
// Timed pages, so that the construction runs to its closing box by itself.
const timed = ['--lesson', '--pace', 'auto'];
// Paced by the pupil (the default): a Space every 10 s of machine time after the choice,
// each well after its page is drawn; the picture as each waits, 100 ms before.
const turns = Array.from({ length: 30 }, (_, i) => last + 10000 * (i + 1));

let browser, waiting, pages, keyed;
before(async () => {
  browser = await launch();
  waiting = nativeShots('hexa', `${choice} 150000:f10`, [...choosing, 140000], timed);
  pages = nativePages('hexa', `${choice} 150000:f10`, timed);
  const shots = nativeShots('hexa', `${choice} ${turns.map((t) => `${t}:space`).join(' ')}`,
    [...choosing, ...turns.map((t) => t - 100)], ['--lesson']);
  // The construction's pages as they wait, then the closing box, which the later Spaces leave.
  keyed = shots.slice(0, choosing.length);
  for (const s of shots.slice(choosing.length)) {
    if (difference(s, keyed[keyed.length - 1]) === null) break;
    keyed.push(s);
  }
});
after(() => browser.close());

// The pupil's three points, each screen of the choice the native lesson's. how: the pupil's
// hands.
async function choose(page, how, screens) {
  await untilFrame(page, screens[0]);  // the cube, waiting for the pupil
  for (const [i, p] of points.entries()) {
    await how.point(p.x, p.y);
    await untilFrame(page, screens[2 * i + 1]);  // the cursor is there
    await how.key('Enter');
    await how.key(`Digit${p.face}`);
    if (i < 2) await untilFrame(page, screens[2 * i + 2]);  // the point marked
  }
}

// The pupil's three points; the construction runs to its closing box; then, paused there,
// its pages one by one, back to the first and forward again to the last. how: the pupil's
// and the teacher's hands.
async function lesson(page, how) {
  await choose(page, how, waiting);
  await untilFrame(page, waiting[6]);  // the closing box
  await how.pause();
  await page.waitForFunction(() => window.korvelin.strip().paused);
  const construction = pages.filter((p) => p.ms > last);
  assert.ok(construction.length >= 10, `${construction.length} pages`);
  const step = async (press, k) => {
    const before = await page.evaluate(() => window.korvelin.strip().page);
    await press();
    await page.waitForFunction((n) => window.korvelin.strip().page !== n, before);
    assert.equal(difference(await frameOf(page), construction[k].picture), null,
      `the page at ${construction[k].ms} ms of the native lesson`);
  };
  for (let k = construction.length - 2; k >= 0; --k) await step(how.previous, k);
  for (let k = 1; k < construction.length; ++k) await step(how.next, k);
}

test('a lesson picked with the mouse and the keys shows the native lesson\'s pages', async () => {
  const query = 'program=hexa&mode=lesson&pace=auto&clock=virtual';
  const page = await openPage(browser, query, { viewport: { width: 1366, height: 768 } });
  await lesson(page, {
    point: async (x, y) => {
      const p = await place(page, x, y);
      await page.mouse.click(p.x, p.y);
    },
    key: (code) => page.keyboard.press(code),
    pause: () => page.keyboard.press('Alt+KeyP'),
    previous: () => page.keyboard.press('Alt+ArrowLeft'),
    next: () => page.keyboard.press('Alt+ArrowRight'),
  });
  await closePage(page, query);
});

test('a lesson picked with taps on the picture and the pad shows the native lesson\'s pages', async () => {
  const query = 'program=hexa&mode=lesson&pace=auto&clock=virtual';
  const page = await openPage(browser, query, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  assert.equal(await page.isVisible('#pad'), true, 'the pad shows on a touch screen');
  await lesson(page, {
    point: async (x, y) => {
      const p = await place(page, x, y);
      await page.touchscreen.tap(p.x, p.y);
    },
    key: (code) => page.tap(`#pad [data-key="${code}"]`),
    pause: () => page.tap('#pause'),
    previous: () => page.tap('#bar [data-host="previous"]'),
    next: () => page.tap('#bar [data-host="next"]'),
  });
  await closePage(page, query);
});

// The pupil's three points, then each page of the construction as it waits, turned by the
// pupil's Space, to the closing box; meanwhile the address has become the problem's link.
async function pacedLesson(page, how) {
  await choose(page, how, keyed);
  const construction = keyed.slice(choosing.length);
  assert.ok(construction.length >= 10, `${construction.length} pages`);
  for (const [k, picture] of construction.entries()) {
    await untilFrame(page, picture);
    if (k < construction.length - 1) await how.key('Space');
  }
  assert.equal(await page.evaluate(() => location.search), `?program=hexa&mode=lesson&points=${chosen}`);
}

test('a lesson picked and paged with the mouse and the keys shows the native lesson\'s pages', async () => {
  const query = 'program=hexa&mode=lesson&clock=virtual';
  const page = await openPage(browser, query, { viewport: { width: 1366, height: 768 } });
  await pacedLesson(page, {
    point: async (x, y) => {
      const p = await place(page, x, y);
      await page.mouse.click(p.x, p.y);
    },
    key: (code) => page.keyboard.press(code),
  });
  await closePage(page, query);
});

test('a lesson picked and paged with taps and the pad shows the native lesson\'s pages', async () => {
  const query = 'program=hexa&mode=lesson&clock=virtual';
  const page = await openPage(browser, query, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  await pacedLesson(page, {
    point: async (x, y) => {
      const p = await place(page, x, y);
      await page.touchscreen.tap(p.x, p.y);
    },
    key: (code) => page.tap(`#pad [data-key="${code}"]`),
  });
  await closePage(page, query);
});

test('in a lesson the launcher\'s chooser takes the arrows and ENTER, and comes back when the figure ends', async () => {
  const query = 'program=demo&mode=lesson&clock=virtual';
  const page = await openPage(browser, query);
  const titled = (title) => page.waitForFunction((t) => document.title === t, title, { timeout: 20000 });
  // Under the virtual clock the title and the introduction pass at once; the chooser waits.
  await page.waitForFunction(() => window.korvelin.strip() && window.korvelin.strip().page >= 3);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await titled('Корвелин — тетраэдр');
  await page.keyboard.press('Control+KeyC');  // the exit box; Y ends the tetrahedron
  await page.keyboard.press('KeyY');
  await titled('Корвелин');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Enter');
  await titled('Корвелин — куб');
  await closePage(page, query);
});
