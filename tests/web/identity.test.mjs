// The page's picture equals the native program's, pixel for pixel, at the same machine
// times under the virtual clock: the page holds at stop=MS, the native run takes a
// screenshot at MS:shot with the same key script.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closePage, difference, frameOf, launch, nativeShots, openPage, untilStopped } from './support.mjs';

const cases = [
  { program: 'hexa', keys: '', times: [1000, 16000, 40000] },
  // The exit box up after a scripted Ctrl+C, and the lesson put back after N.
  { program: 'hexa', keys: '8000:ctrl+c 9000:n', times: [8500, 9500, 20000] },
  { program: 'pyra', keys: '', times: [1000, 16000, 30000] },
  { program: 'pyra', keys: '8000:ctrl+c 9000:n', times: [8500, 9500] },
  // The title, the introduction, the chooser, and the chooser again after hexa ran as the
  // launcher's child in the page.
  { program: 'demo', keys: '', times: [500, 20000, 44000, 48000] },
];

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

for (const { program, keys, times } of cases) {
  test(`${program} ${keys || 'without keys'}: the page's picture is the native one at ${times.join(', ')} ms`, async () => {
    const native = nativeShots(program, keys, times);
    for (const [i, ms] of times.entries()) {
      const query = `program=${program}&clock=virtual&stop=${ms}` + (keys ? `&keys=${encodeURIComponent(keys)}` : '');
      const page = await openPage(browser, query);
      await untilStopped(page);
      assert.equal(await page.evaluate(() => window.korvelin.machineMs()), ms, `${query}: held at its stop`);
      assert.equal(difference(await frameOf(page), native[i]), null, `${query} against the native screenshot`);
      await closePage(page, query);
    }
  });
}
