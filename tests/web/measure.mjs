// The page's targets, measured: node tests/web/measure.mjs (after bash tools/web).
// Prints the file's size (plain and gzip -9), the time from navigation to the title's first
// picture, the wall time of a whole hexa lesson under the virtual clock, and the renderer
// process's processor time while a real-clock screen waits (the exit box over the cube
// lesson, and the launcher's title).
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import { launch, openPage, pagePath, pageUrl, untilStopped } from './support.mjs';

const browser = await launch();
const html = readFileSync(pagePath);
console.log(`korvelin.html: ${html.length} bytes, ${gzipSync(html, { level: 9 }).length} bytes gzip -9`);

// Navigation to the first picture with anything drawn: the title, under the real clock.
{
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pageUrl('program=demo'));
    const ms = await page.waitForFunction(() => {
      const f = window.korvelin && window.korvelin.frame();
      return f && f.some((p) => p !== 0) ? performance.now() : null;
    }, null, { polling: 'raf' });
    times.push(await ms.jsonValue());
    await context.close();
  }
  console.log(`navigation to the title's first picture: ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
}

// A whole hexa lesson under the virtual clock, from the program's start to its end.
{
  const walls = [];
  for (let i = 0; i < 5; ++i) {
    const page = await openPage(browser, 'program=hexa&clock=virtual');
    const start = await page.evaluate(() => performance.now());
    await untilStopped(page);
    walls.push((await page.evaluate(() => performance.now())) - start);
    await page.context().close();
  }
  console.log(`whole hexa lesson, virtual clock: ${walls.map((t) => t.toFixed(0)).join(', ')} ms wall`);
}

// The page's renderer process's processor time over 10 s of a waiting screen.
for (const [what, query] of [
  ['the exit box over the cube lesson (waits for Y or N)', 'program=hexa&keys=2000:ctrl%2Bc'],
  ['the launcher\'s title (blinks, polls for a key)', 'program=demo'],
]) {
  const page = await openPage(browser, query);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForFunction(() => window.korvelin.machineMs() > 3000);
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metrics();
  await new Promise((r) => setTimeout(r, 10000));
  const m1 = await metrics();
  const wall = m1.Timestamp - m0.Timestamp;
  console.log(`${what}: ${((100 * (m1.ProcessTime - m0.ProcessTime)) / wall).toFixed(2)} % of one core for the renderer over ${wall.toFixed(1)} s`);
  await page.context().close();
}
await browser.close();
