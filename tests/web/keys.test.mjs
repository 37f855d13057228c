// Real keys typed into the page under the real clock: Ctrl+C opens the exit box, N puts the
// lesson back as it was, Y ends the program and the page says so in one line.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closePage, frameOf, kWidth, launch, openPage, untilStopped } from './support.mjs';

// The exit box over the cube lesson's text panel, and its colour.
const box = { left: 178, top: 366, right: 480, bottom: 422 };
const LIGHTMAGENTA = 13;

// Run in the page (no frame copied out): whether the box is up or not, as `up` asks.
function boxIs({ up, box, colour, width }) {
  const f = window.korvelin.frame();
  let magenta = 0, all = 0;
  for (let y = box.top; y <= box.bottom; ++y) {
    for (let x = box.left; x <= box.right; ++x) {
      magenta += f[y * width + x] === colour ? 1 : 0;
      ++all;
    }
  }
  return magenta > 0.5 * all === up;
}
const boxUp = { up: true, box, colour: LIGHTMAGENTA, width: kWidth };
const boxGone = { ...boxUp, up: false };

// What the box covers, as its own picture.
function underBox(frame) {
  const rows = [];
  for (let y = box.top; y <= box.bottom; ++y) rows.push(frame.subarray(y * kWidth + box.left, y * kWidth + box.right + 1));
  return Buffer.concat(rows);
}

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

async function ctrlC(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
}

test('Ctrl+C opens the exit box, N puts the lesson back, Y ends the program', async () => {
  const query = 'program=hexa';
  const page = await openPage(browser, query);
  // The text panel under the box stays as it is from 1600 ms to 4908 ms of the lesson.
  await page.waitForFunction(() => window.korvelin.machineMs() >= 3000, null, { polling: 10, timeout: 30000 });
  const before = await frameOf(page);
  assert.ok(await page.evaluate(boxIs, boxGone), 'no box yet');

  await ctrlC(page);
  await page.waitForFunction(boxIs, boxUp, { polling: 10, timeout: 10000 });
  const up = await frameOf(page);
  // The program waits for Y or N: the picture stands still.
  await new Promise((r) => setTimeout(r, 500));
  assert.deepEqual(await frameOf(page), up, 'the box waits');

  await page.keyboard.press('KeyN');
  await page.waitForFunction(boxIs, boxGone, { polling: 10, timeout: 10000 });
  assert.ok(underBox(await frameOf(page)).equals(underBox(before)), 'N puts back what the box covered');

  // The lesson goes on after N.
  await page.waitForFunction(() => window.korvelin.machineMs() >= 5500, null, { polling: 20, timeout: 30000 });
  assert.ok(!(await frameOf(page)).equals(before), 'the lesson went on');

  await ctrlC(page);
  await page.waitForFunction(boxIs, boxUp, { polling: 10, timeout: 10000 });
  await page.keyboard.press('KeyY');
  await untilStopped(page, 10000);
  assert.equal(await page.evaluate(() => window.korvelin.machineMs()), null, 'the program has ended');
  assert.match(await page.textContent('#message'), /^hexa has ended \(status 1\): reload the page to start it again\.$/);
  await closePage(page, query);
});
