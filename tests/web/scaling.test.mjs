// The picture on the screen, as the window scales it: the largest 4:3 rectangle of the page's
// area in device pixels, one canvas pixel a device pixel, each screen pixel blown up by the
// next whole factor and smoothed down once. So a 1-pixel line of the picture keeps at least
// half its brightness and its width on the screen varies by one device pixel at most, on a
// laptop, an old screen and a phone alike.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasPixels, closePage, kHeight, kWidth, launch, openPage, readRgbPng, untilStopped } from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser.close());

// The cube's drawing window is framed in RED (0xAA0000) by 1-pixel lines: x = 4 and x = 630
// from y = 10 to 350, y = 10 and y = 350 from x = 4 to 630; black on both sides.
const kRed = 0xAA;
const lines = [
  { what: 'the frame\'s left side', vertical: true, at: 4, from: 20, to: 340 },
  { what: 'the frame\'s right side', vertical: true, at: 630, from: 20, to: 340 },
  { what: 'the frame\'s top', vertical: false, at: 10, from: 20, to: 620 },
  { what: 'the frame\'s bottom', vertical: false, at: 350, from: 20, to: 620 },
];

const screens = [
  ['a laptop, 1366x768', { viewport: { width: 1366, height: 768 } }],
  ['an old screen, 1024x768', { viewport: { width: 1024, height: 768 } }],
  ['a phone at device scale 3', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true }],
];

for (const [name, options] of screens) {
  test(`${name}: the picture fills its place in device pixels with sharp 1-pixel lines`, async () => {
    const query = 'program=hexa&clock=virtual&stop=16000';
    const page = await openPage(browser, query, options);
    await untilStopped(page);
    const place = await page.evaluate(() => {
      const c = document.querySelector('canvas'), area = c.parentElement, dpr = devicePixelRatio;
      const p = window.korvelin.picture();
      return { pixels: [c.width, c.height], dpr, area: [area.clientWidth * dpr, area.clientHeight * dpr],
        picture: [p.left * dpr, p.top * dpr, p.width * dpr, p.height * dpr] };
    });
    const what = JSON.stringify(place);
    const [aw, ah] = place.area;
    assert.deepEqual(place.pixels, place.area, `${what}: the canvas covers the area in device pixels`);
    const fw = aw * 3 >= ah * 4 ? Math.floor((ah * 4) / 3) : aw, fh = aw * 3 >= ah * 4 ? ah : Math.floor((aw * 3) / 4);
    const [left, top] = [Math.floor((aw - fw) / 2), Math.floor((ah - fh) / 2)];
    assert.deepEqual(place.picture.map(Math.round), [left, top, fw, fh], `${what}: the largest 4:3 rectangle, centred`);

    // On the screen, a canvas pixel is a device pixel: the browser's picture of the page
    // holds the canvas's pixels as they are (the canvas is at the page's top left).
    const canvas = await canvasPixels(page);
    const shot = readRgbPng(await page.screenshot());
    let differ = 0;
    for (let y = 0; y < canvas.height; ++y) {
      for (let x = 0; x < canvas.width; ++x) {
        const i = 4 * (y * canvas.width + x), j = 4 * (y * shot.width + x);
        differ += canvas.data[i] !== shot.data[j] || canvas.data[i + 1] !== shot.data[j + 1] ||
          canvas.data[i + 2] !== shot.data[j + 2];
      }
    }
    assert.equal(differ, 0, `${name}: pixels of the canvas changed on the way to the screen`);

    // The picture's own pixels, out of the canvas.
    const width = fw, height = fh, data = Buffer.alloc(4 * fw * fh);
    for (let y = 0; y < fh; ++y) {
      canvas.data.copy(data, 4 * y * fw, 4 * ((top + y) * canvas.width + left), 4 * ((top + y) * canvas.width + left + fw));
    }
    for (const line of lines) {
      const widths = [];
      let dimmest = 255;
      for (let s = line.from; s <= line.to; ++s) {
        // Across the line at the middle of the screen pixel s along it: the device pixels of
        // the line's screen pixel and of its neighbours on both sides.
        const along = Math.floor(((s + 0.5) * (line.vertical ? height : width)) / (line.vertical ? kHeight : kWidth));
        const size = line.vertical ? width : height, screenSize = line.vertical ? kWidth : kHeight;
        const lo = Math.floor(((line.at - 1) * size) / screenSize), hi = Math.ceil(((line.at + 2) * size) / screenSize);
        let lit = 0, brightest = 0;
        for (let d = lo; d < hi; ++d) {
          const i = 4 * (line.vertical ? along * width + d : d * width + along);
          assert.equal(data[i + 1], 0, `${line.what}: red only`);
          if (data[i] > 0) ++lit;
          brightest = Math.max(brightest, data[i]);
        }
        widths.push(lit);
        dimmest = Math.min(dimmest, brightest);
      }
      assert.ok(dimmest >= kRed / 2, `${name}, ${line.what}: at its dimmest ${dimmest} of ${kRed}`);
      assert.ok(Math.max(...widths) - Math.min(...widths) <= 1,
        `${name}, ${line.what}: ${Math.min(...widths)} to ${Math.max(...widths)} device pixels wide`);
    }
    await closePage(page, query);
  });
}
