// A problem's link: points= starts a lesson or an exercise on that section at once, as the
// native --points does, and bad points stop the page with one line; an exercise in the page
// (steps by clicks, the pad's H and Tab) shows the native exercise's screens.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  closePage, difference, frameOf, launch, nativeShots, openPage, place, untilFrame,
} from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

// The screens of a native run at the times, checked to be as many different pictures: a
// test through them would see nothing happen otherwise.
function distinctShots(program, keys, times, args) {
  const shots = nativeShots(program, keys, times, args);
  for (let i = 1; i < shots.length; ++i) assert.notEqual(difference(shots[i - 1], shots[i]), null, `${program} at ${times[i]} ms`);
  return shots;
}

test('a shared points= link starts on that section at once, as the native --points does', async () => {
  for (const [program, mode, points] of [
    ['hexa', 'lesson', '3:304,160;1:284,247;5:364,270'],
    ['pyra', 'lesson', '3:353,172;1:304,205;2:361,223'],
  ]) {
    // The first pages of the construction as they wait, each turned by a Space.
    const turns = [10000, 20000, 30000];
    const shots = distinctShots(program, turns.map((t) => `${t}:space`).join(' '), turns.map((t) => t - 100),
      [`--${mode}`, '--points', points]);
    const query = `program=${program}&mode=${mode}&points=${points}&clock=virtual`;
    const page = await openPage(browser, query);
    for (const [k, picture] of shots.entries()) {
      await untilFrame(page, picture);
      if (k < shots.length - 1) await page.keyboard.press('Space');
    }
    assert.equal(await page.evaluate(() => location.search), `?program=${program}&mode=${mode}&points=${points}`);
    await closePage(page, query);
  }
});

test('bad points stop the page with one line, and nothing starts', async () => {
  const good = '3:304,160;1:284,247;5:364,270';
  for (const [query, line] of [
    ['program=hexa&mode=lesson&points=3:304,160;1:284,247',
      'hexa: points=3:304,160;1:284,247: must be three points F:X,Y;F:X,Y;F:X,Y'],
    ['program=hexa&mode=exercise&points=7:304,160;1:284,247;5:364,270',
      'hexa: points=7:304,160;1:284,247;5:364,270: point 1: there is no face 7 (the faces are 1-6)'],
    ['program=pyra&mode=lesson&points=1:10,400;2:300,200;3:350,170',
      'pyra: points=1:10,400;2:300,200;3:350,170: point 1 is outside the drawing (4,10)-(630,350)'],
    [`program=hexa&points=${good}`,
      `hexa: points=${good}: points are for a lesson or an exercise (--lesson, --exercise)`],
    [`program=demo&mode=lesson&points=${good}`, `demo: points=${good}: only hexa and pyra take points`],
    [`program=hexa&mode=lesson&points=${good}%0A`,
      `hexa: points=${good}\\x0a: point 3 "5:364,270\\x0a" is not F:X,Y (a face digit 1-9, a screen pixel X 0-639, Y 0-479)`],
  ]) {
    const page = await openPage(browser, query);
    await page.waitForFunction(() => window.korvelin.stopped());
    assert.equal(await page.textContent('#message'), line, query);
    assert.equal(await page.evaluate(() => window.korvelin.machineMs()), null, `${query}: nothing runs`);
    assert.ok((await frameOf(page)).every((p) => p === 0), `${query}: nothing is drawn`);
    await closePage(page, query, [`error: ${line}`]);
  }
});

test('an exercise in the page, stepped by clicks and the pad\'s H and Tab, shows the native exercise\'s screens', async () => {
  const points = '3:304,160;1:284,247;5:364,270';
  // Building on the given points: a click selects the first point, a click on the second
  // draws the line through both; H gives a hint and its step; Tab takes the next in its cycle.
  const clicks = [[304, 160], [284, 247]];
  const shots = distinctShots('hexa', '3000:click:304,160 5000:click:284,247 7000:h 10000:tab',
    [2900, 4900, 6900, 9900, 11900], ['--exercise', '--points', points]);
  const query = `program=hexa&mode=exercise&points=${points}&clock=virtual`;
  const page = await openPage(browser, query);
  await page.click('#keypad');
  await untilFrame(page, shots[0]);  // the building, at once on the given points
  for (const [i, [x, y]] of clicks.entries()) {
    const p = await place(page, x, y);
    await page.mouse.click(p.x, p.y);
    await untilFrame(page, shots[i + 1]);
  }
  await page.click('#pad [data-key="KeyH"]');
  await untilFrame(page, shots[3]);
  await page.click('#pad [data-key="Tab"]');
  await untilFrame(page, shots[4]);
  assert.equal(await page.evaluate(() => location.search), `?program=hexa&mode=exercise&points=${points}`);
  await closePage(page, query);
});
