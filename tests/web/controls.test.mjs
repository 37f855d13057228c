// The teacher's controls in the page: each bar button and its key do what the window's key
// does (pause, speed, pages, tasks, help; the screenshot key downloads the PNG), the program
// and mode buttons open their addresses, a hidden tab pauses the lesson, a key script may
// hold host events, and while a program runs the page's keys win over the browser's.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  canvasPixels, closePage, difference, frameOf, launch, nativePages, nativeShots, openPage, readPng, untilFrame,
  untilStopped,
} from './support.mjs';

let browser, pages, tasks;
before(async () => {
  browser = await launch();
  pages = nativePages('hexa', '');
  // Each task's picture as it begins: the figure drawn, its first pause begun.
  tasks = nativeShots('hexa', '', [1, 18909, 35739]);
});
after(() => browser.close());

const strip = (page) => page.evaluate(() => window.korvelin.strip());
const machineMs = (page) => page.evaluate(() => window.korvelin.machineMs());

// Under the virtual clock, paused by the key script at once: every seek lands on its target
// and stays there, paused, so that the picture can be read.
test('the page and task buttons and keys go where the window\'s keys go', async () => {
  const query = 'program=hexa&clock=virtual&keys=100:host:pause';
  const page = await openPage(browser, query);
  await page.waitForFunction(() => window.korvelin.strip() && window.korvelin.strip().paused);
  assert.equal(await machineMs(page), 100, 'paused where the script says');
  const at = (ms) => pages.find((p) => p.ms === ms).picture;
  const nextAfter = (ms) => pages.find((p) => p.ms > ms);
  const steps = [
    ['the next page button', () => page.click('#bar [data-host="next"]'), pages[0].ms, pages[0].picture],
    ['Alt+Right', () => page.keyboard.press('Alt+ArrowRight'), pages[1].ms, pages[1].picture],
    ['the previous page button', () => page.click('#bar [data-host="previous"]'), pages[0].ms, pages[0].picture],
    ['Alt+Left', () => page.keyboard.press('Alt+ArrowLeft'), 0, tasks[0]],
    ['the task 2 button', () => page.click('#bar [data-host="task2"]'), 18908, tasks[1]],
    ['Alt+3', () => page.keyboard.press('Alt+Digit3'), 35738, tasks[2]],
    ['Alt+Right in task 3', () => page.keyboard.press('Alt+ArrowRight'), nextAfter(35738).ms, at(nextAfter(35738).ms)],
    ['Alt+Home', () => page.keyboard.press('Alt+Home'), 35738, tasks[2]],
    ['Alt+2', () => page.keyboard.press('Alt+Digit2'), 18908, tasks[1]],
    ['the task 3 button', () => page.click('#bar [data-host="task3"]'), 35738, tasks[2]],
    ['the task 1 button', () => page.click('#bar [data-host="task1"]'), 0, tasks[0]],
    ['Alt+1', () => page.keyboard.press('Alt+Digit1'), 0, tasks[0]],
  ];
  for (const [what, press, ms, picture] of steps) {
    await press();
    await page.waitForFunction((t) => window.korvelin.machineMs() === t, ms, { timeout: 20000 }).catch(() => {});
    assert.equal(await machineMs(page), ms, what);
    await untilFrame(page, picture).catch(() => {});
    assert.equal(difference(await frameOf(page), picture), null, `${what}: the picture at ${ms} ms`);
    assert.equal((await strip(page)).paused, true, `${what}: still paused`);
  }
  await closePage(page, query);
});

test('pause, speed and help: each button and its keys', async () => {
  const query = 'program=hexa&keys=100:host:pause';
  const page = await openPage(browser, query);
  await page.waitForFunction(() => window.korvelin.strip() && window.korvelin.strip().paused);
  const paused = async (what, expected) => {
    await page.waitForFunction((p) => window.korvelin.strip().paused === p, expected).catch(() => {});
    assert.equal((await strip(page)).paused, expected, what);
    assert.equal(await page.textContent('#pause'), expected ? 'Пуск' : 'Пауза', what);
    const ms = await machineMs(page);
    await new Promise((r) => setTimeout(r, 300));
    assert.equal((await machineMs(page)) === ms, expected, `${what}: machine time ${expected ? 'holds' : 'goes on'}`);
  };
  await paused('the script\'s pause', true);
  for (const [what, press, expected] of [
    ['the pause button', () => page.click('#pause'), false],
    ['Alt+P', () => page.keyboard.press('Alt+KeyP'), true],
    ['Alt+P again', () => page.keyboard.press('Alt+KeyP'), false],
    ['Alt+Pause', () => page.keyboard.press('Alt+Pause'), true],
    ['the button again', () => page.click('#pause'), false],
  ]) {
    await press();
    await paused(what, expected);
  }

  for (const [what, press, quarters, shown] of [
    ['the faster button', () => page.click('#bar [data-host="faster"]'), 8, '×2'],
    ['Ctrl+F12', () => page.keyboard.press('Control+F12'), 16, '×4'],
    ['Ctrl+F12 at the top', () => page.keyboard.press('Control+F12'), 16, '×4'],
    ['the slower button', () => page.click('#bar [data-host="slower"]'), 8, '×2'],
    ['Ctrl+F11', () => page.keyboard.press('Control+F11'), 4, '×1'],
    ['Ctrl+F11 again', () => page.keyboard.press('Control+F11'), 2, '×0.5'],
  ]) {
    await press();
    await page.waitForFunction((q) => window.korvelin.strip().speed === q, quarters).catch(() => {});
    assert.equal((await strip(page)).speed, quarters, what);
    assert.equal(await page.textContent('#speed'), shown, what);
  }

  // The help: its button at any time, F1 while the strip shows; Esc hides both. The help's
  // box lies over the middle of the picture on the canvas, never in the PC's screen.
  await page.keyboard.press('Alt+KeyP');  // a picture that stands still
  await page.waitForFunction(() => window.korvelin.strip().paused);
  await page.waitForFunction(() => !window.korvelin.strip().visible);  // 2 s after the last host key
  const bare = await canvasPixels(page);
  const changedInTheMiddle = async () => {
    const { width, height, data } = await canvasPixels(page);
    let n = 0;
    for (let y = Math.floor(height * 0.3); y < height * 0.6; ++y) {
      for (let x = Math.floor(width * 0.2); x < width * 0.8; ++x) {
        const i = 4 * (y * width + x);
        n += data[i] !== bare.data[i] || data[i + 1] !== bare.data[i + 1] || data[i + 2] !== bare.data[i + 2];
      }
    }
    return n / (0.3 * height * 0.6 * width);
  };
  const frameBefore = await frameOf(page);
  for (const [what, press, help] of [
    ['the help button', () => page.click('#bar [data-host="help"]'), true],
    ['F1 while the strip shows', () => page.keyboard.press('F1'), false],
    ['the help button again', () => page.click('#bar [data-host="help"]'), true],
    ['Esc while the strip shows', () => page.keyboard.press('Escape'), false],
  ]) {
    await press();
    await page.waitForFunction((h) => window.korvelin.strip().help === h, help).catch(() => {});
    assert.equal((await strip(page)).help, help, what);
    const changed = await changedInTheMiddle();
    if (help) assert.ok(changed > 0.05, `${what}: the help box lies over the picture (${changed})`);
  }
  assert.equal((await strip(page)).visible, false, 'Esc hides the strip');
  assert.equal(await changedInTheMiddle(), 0, 'the picture as it was');
  assert.equal(difference(await frameOf(page), frameBefore), null, 'the PC\'s screen never had the strip');
  await closePage(page, query);
});

test('Ctrl+F5 downloads the screen as the native program names its PNG', async () => {
  const query = 'program=hexa&clock=virtual&keys=8000:ctrl%2Bc';
  const page = await openPage(browser, query);
  const [box] = nativeShots('hexa', '8000:ctrl+c 9000:n', [8500]);
  await untilFrame(page, box);
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+F5')]);
  assert.equal(download.suggestedFilename(), 'hexa-1-key-008000.png');
  assert.equal(difference(readPng(await download.path()), box), null, 'the PNG is the screen');
  assert.equal((await strip(page)).visible, true, 'a host key shows the strip');
  await closePage(page, query);
});

test('the program and mode buttons open their addresses, restart the same again; the pad\'s button', async () => {
  const query = 'program=hexa&mode=lesson&clock=virtual&stop=500';
  const page = await openPage(browser, query);
  await untilStopped(page);
  const pressed = () => page.$$eval('#bar [data-program][aria-pressed="true"]', (b) => b.map((e) => e.textContent));
  assert.deepEqual(await pressed(), ['Куб'], 'the cube shows');
  // The key pad's button shows and hides the pad, which a mouse's screen does not show at first.
  assert.equal(await page.isVisible('#pad'), false, 'no pad at first');
  for (const shown of [true, false]) {
    await page.click('#keypad');
    assert.equal(await page.isVisible('#pad'), shown, `the pad ${shown ? 'shows' : 'hides'}`);
    assert.equal(await page.getAttribute('#keypad', 'aria-pressed'), String(shown));
  }
  for (const [button, search, shown] of [
    ['Тетраэдр', '?program=pyra&mode=lesson', ['Тетраэдр']],
    ['Демонстрация', '?program=demo', ['Демонстрация']],
    ['Куб', '?program=hexa', ['Куб']],
    ['Урок', '?program=demo&mode=lesson', ['Урок']],
    ['Сначала', '?program=demo&mode=lesson', ['Урок']],
    ['Упражнение', '?program=demo&mode=exercise', ['Упражнение']],
    ['Куб', '?program=hexa&mode=exercise', ['Куб']],
  ]) {
    await Promise.all([page.waitForEvent('load'), page.click(`#bar button:text-is("${button}")`)]);
    assert.equal(await page.evaluate(() => location.search), search, button);
    await page.evaluate(() => window.korvelin.ready);
    assert.deepEqual(await pressed(), shown, `${button}: the bar shows where it is`);
  }
  assert.deepEqual(page.errors, []);
  assert.deepEqual(page.console, []);
  await page.context().close();
});

test('a hidden tab pauses the lesson and the tab shown again resumes it where it was', async () => {
  const query = 'program=hexa';
  const page = await openPage(browser, query);
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await page.waitForFunction(() => window.korvelin.machineMs() > 1000);
  await hide(true);
  await page.waitForFunction(() => window.korvelin.strip().paused);
  const heldAt = await machineMs(page);
  await new Promise((r) => setTimeout(r, 1500));
  assert.equal(await machineMs(page), heldAt, 'machine time holds while hidden');
  await hide(false);
  await page.waitForFunction(() => !window.korvelin.strip().paused);
  const shownAt = Date.now(), resumedAt = await machineMs(page);
  assert.ok(resumedAt - heldAt < 200, `resumed where it was: ${heldAt} then ${resumedAt}`);
  await new Promise((r) => setTimeout(r, 1000));
  const went = (await machineMs(page)) - resumedAt, wall = Date.now() - shownAt;
  assert.ok(went > 0.8 * wall && went < 1.2 * wall, `the clock goes on at the wall's pace: ${went} ms in ${wall}`);

  // A pause of the teacher's stays when the tab comes back.
  await page.keyboard.press('Alt+KeyP');
  await page.waitForFunction(() => window.korvelin.strip().paused);
  await hide(true);
  await hide(false);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal((await strip(page)).paused, true, 'still paused');
  await closePage(page, query);
});

test('while a program runs the page\'s keys win over the browser\'s, but for reloading once it has ended', async () => {
  const keys = ['F5', 'Control+KeyR', 'Control+Shift+KeyR', 'Alt+ArrowLeft', 'Alt+ArrowRight', 'F1', 'Tab', 'F3'];
  const reload = ['F5', 'Control+KeyR', 'Control+Shift+KeyR'];
  // Held at its stop (the program runs, and host keys leave it there), and ended by Y.
  for (const [query, running] of [['program=hexa&clock=virtual&stop=3000', true],
    ['program=hexa&clock=virtual&keys=100:ctrl%2Bc%20200:y', false]]) {
    const page = await openPage(browser, query);
    await untilStopped(page);
    await page.evaluate(() => {
      window.taken = {};
      window.addEventListener('keydown', (e) => {
        if (['Control', 'Shift', 'Alt'].includes(e.key)) return;
        const name = [e.ctrlKey && 'Control', e.shiftKey && 'Shift', e.altKey && 'Alt', e.code].filter(Boolean).join('+');
        window.taken[name] = e.defaultPrevented;
      });
    });
    for (const k of keys) await page.keyboard.press(k);
    const expected = Object.fromEntries(keys.map((k) => [k, running || !reload.includes(k)]));
    assert.deepEqual(await page.evaluate(() => window.taken), expected, running ? 'a program runs' : 'it has ended');
    await closePage(page, query);
  }
});

test('on a focused bar button ENTER and Space press it and reach no program', async () => {
  const query = 'program=hexa&keys=100:host:pause';
  const page = await openPage(browser, query);
  await page.waitForFunction(() => window.korvelin.strip() && window.korvelin.strip().paused);
  await page.evaluate(() => {
    window.taken = [];
    window.addEventListener('keydown', (e) => window.taken.push(e.defaultPrevented));
  });
  await page.focus('#pause');
  for (const [key, expected] of [['Enter', false], ['Space', true], ['Enter', false]]) {
    await page.keyboard.press(key);
    await page.waitForFunction((p) => window.korvelin.strip().paused === p, expected).catch(() => {});
    assert.equal((await strip(page)).paused, expected, key);
  }
  assert.deepEqual(await page.evaluate(() => window.taken), [false, false, false], 'left to the button');
  await closePage(page, query);
});

test('a key script\'s pause holds the page until the pause key', async () => {
  const query = 'program=hexa&keys=1000:host:pause';
  const page = await openPage(browser, query);
  await page.waitForFunction(() => window.korvelin.strip() && window.korvelin.strip().paused, null, { timeout: 10000 });
  const held = await machineMs(page);
  assert.ok(held >= 1000 && held < 1100, `held at ${held}`);
  assert.equal(await page.textContent('#pause'), 'Пуск', 'the bar says so');
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(await machineMs(page), held);
  await page.keyboard.press('Alt+KeyP');
  await page.waitForFunction((h) => window.korvelin.machineMs() > h + 200, held);
  await closePage(page, query);
});
