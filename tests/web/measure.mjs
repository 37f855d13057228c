// The page's targets, measured: node tests/web/measure.mjs (after bash tools/web).
// Prints the file's size (plain and gzip -9), the time from navigation to the title's first
// picture, the wall time of a whole hexa lesson under the virtual clock, how late five of its
// pages paint under the real clock, and the renderer process's processor time while a
// real-clock screen waits (the exit box over the cube lesson, and the launcher's title), next
// to what bare timers cost in the same browser.
// Each over five runs, with their median.
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import { kPageMarks, launch, openPage, pageLateness, pagePath, pageUrl, untilStopped } from './support.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const runs = (values, digits, unit) =>
  `${values.map((v) => v.toFixed(digits)).join(', ')} ${unit} (median ${median(values).toFixed(digits)} ${unit})`;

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
  console.log(`navigation to the title's first picture: ${runs(times, 0, 'ms')}`);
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
  console.log(`whole hexa lesson, virtual clock: ${runs(walls, 0, 'ms')} wall`);
}

// How late the cube lesson's pages paint under the real clock, at each of its five marks.
{
  const lateness = kPageMarks.map(() => []);
  for (let i = 0; i < 5; ++i) (await pageLateness(browser)).forEach((t, k) => lateness[k].push(t));
  for (const [k, values] of lateness.entries()) console.log(`the page at ${kPageMarks[k]} ms painted ${runs(values, 1, 'ms')} late`);
}

// The page's renderer process's processor time over 10 s of a waiting screen.
for (const [what, query] of [
  ['the exit box over the cube lesson (waits for Y or N)', 'program=hexa&keys=2000:ctrl%2Bc'],
  ['the launcher\'s title (blinks, polls for a key)', 'program=demo'],
]) {
  const shares = [];
  for (let i = 0; i < 5; ++i) {
    const page = await openPage(browser, query);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.waitForFunction(() => window.korvelin.machineMs() > 3000);
    const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const m0 = await metrics();
    await new Promise((r) => setTimeout(r, 10000));
    const m1 = await metrics();
    shares.push((100 * (m1.ProcessTime - m0.ProcessTime)) / (m1.Timestamp - m0.Timestamp));
    await page.context().close();
  }
  console.log(`${what}: ${runs(shares, 2, '% of one core')} for the renderer over 10 s`);
}

// For comparison: what this browser's renderer spends on timers alone, at the rates of a
// program polling for a key (a 5 ms step) and of a frame (16 ms).
for (const ms of [5, 16]) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto('about:blank');
  await page.evaluate((step) => {
    window.wakes = 0;
    const f = () => {
      ++window.wakes;
      setTimeout(f, step);
    };
    f();
  }, ms);
  await new Promise((r) => setTimeout(r, 1000));
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metrics(), n0 = await page.evaluate(() => window.wakes);
  await new Promise((r) => setTimeout(r, 5000));
  const m1 = await metrics(), n1 = await page.evaluate(() => window.wakes);
  const wall = m1.Timestamp - m0.Timestamp;
  console.log(`an empty page's setTimeout(${ms}) loop: ${((n1 - n0) / wall).toFixed(0)} wakes/s, ` +
    `${((100 * (m1.ProcessTime - m0.ProcessTime)) / wall).toFixed(2)} % of one core`);
  await context.close();
}
await browser.close();
