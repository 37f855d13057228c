// The page's time: under the real clock each page of a lesson is painted at its machine time
// (the cursor's steps and the pages' drawing add up to no lateness), and under the virtual
// clock a program that waits for a key shows the picture it waits on.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closePage, kPageMarks, launch, nativeShots, openPage, pageLateness, untilFrame } from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

test('under the real clock the cube lesson\'s pages paint at their machine times', async () => {
  const late = await pageLateness(browser);
  console.log(`painted after their machine times: ${late.map((t) => t.toFixed(1)).join(', ')} ms`);
  // Pages run about 20 ms late at most on an idle machine; here several builds may run.
  for (const [i, t] of late.entries()) assert.ok(t > -2 && t < 60, `the page at ${kPageMarks[i]} ms: ${t.toFixed(1)} ms`);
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
