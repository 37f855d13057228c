// The page: runs the module's programs (a launcher's children each in a fresh instance),
// shows the pictures they paint into the canvas, hands them the page's events (input.js,
// bar.js), pauses them while the tab is hidden, and offers window.korvelin to tests and
// automation.
// Depends on: the module's script (createKorvelin) and its WebAssembly (korvelinWasm),
// png.js (downloadPng), input.js (readScanCodes), bar.js (showStripState); those come after
// it in the page's one script.

const kWidth = 640, kHeight = 480;
const canvas = document.getElementById('canvas');
const screen = document.getElementById('screen');
const stage = document.getElementById('stage');
const messageLine = document.getElementById('message');
const context = canvas.getContext('2d', { alpha: false });
const shown = new Uint8Array(kWidth * kHeight);  // palette indexes of the picture shown
const query = location.search;
const address = new URLSearchParams(query);

const say = (line) => { messageLine.textContent = line; };
let programName = 'The program';  // the page's program, as the module named it
const running = [];  // the instances running now: the page's program, then its child

// What the user did, until the running program takes it: scan codes, clicks as x, y pairs,
// host actions by their key script names.
const pending = { keys: [], clicks: [], host: [] };
let wake = null;  // ends the program's wait when an event comes
const eventCame = () => {
  if (wake) wake();
};
function send(codes) {
  if (!running.length) return;  // before the start or after the end: nobody to type to
  pending.keys.push(...codes);
  eventCame();
}
function click(x, y) {
  if (!running.length) return;
  pending.clicks.push(x, y);
  eventCame();
}
function sendHost(name) {
  if (!running.length) return;
  pending.host.push(name);
  eventCame();
}

let strip = null;  // the running program's strip, as it last told it
const stripShown = () => strip !== null && strip.visible;

// A turn of the page's event loop without the 4 ms that chained timers cost.
const channel = new MessageChannel();
const turns = [];
channel.port1.onmessage = () => turns.shift()();
const nextTurn = (f) => {
  turns.push(f);
  channel.port2.postMessage(0);
};
// A timer set in a timer's turn (a wait right after a wait) lasts this long at least.
const kTimerFloorMs = 4;

// The canvas covers the picture's area, in device pixels, as the window does; the picture
// fills its largest 4:3 rectangle, black around it. (Its CSS size is whole CSS pixels, so
// that at a whole device scale the canvas's pixels are the screen's.)
const dpr = () => window.devicePixelRatio || 1;
let areaSize = [screen.clientWidth, screen.clientHeight];  // read when it changes, not at every wait
const area = () => areaSize;
let picture = { left: 0, top: 0, width: kWidth, height: kHeight };  // in the canvas's pixels
let painter = 0;  // the display that painted the canvas last
function sizeCanvas(width, height) {
  const [w, h] = area().map((n) => `${n}px`);
  if (canvas.width === width && canvas.height === height && canvas.style.width === w && canvas.style.height === h)
    return;  // (styles set again would lay the page out again)
  canvas.width = width;
  canvas.height = height;
  canvas.style.width = w;
  canvas.style.height = h;
}
const resized = () => {
  areaSize = [screen.clientWidth, screen.clientHeight];
  if (running.length) eventCame();  // the program paints its picture at the new size
};
new ResizeObserver(resized).observe(screen);
window.addEventListener('resize', resized);  // a zoom changes the device pixels only

// The module's side (display_web.cpp, png_web.cpp, child_web.cpp, entry.cpp).
let displays = 0;
const page = {
  started(name) {
    if (running.length === 1) programName = name;
  },
  open(title) {
    document.title = title;
    return ++displays;
  },
  setTitle(title) {
    document.title = title;
  },
  area(display) {
    const [w, h] = area(), r = dpr();
    return { width: Math.round(w * r), height: Math.round(h * r), foreign: painter !== display };
  },
  paint(display, words, areaWidth, areaHeight, width, height, left, top, x, y, w, h, rows, at) {
    painter = display;
    sizeCanvas(areaWidth, areaHeight);
    picture = { left, top, width, height };
    shown.set(rows, at);  // frame() has the picture by the time the canvas does
    if (w > 0 && h > 0) context.putImageData(new ImageData(words, width, height), left, top, x, y, w, h);
  },
  takeKeys(out) {
    const n = Math.min(out.length, pending.keys.length);
    out.set(pending.keys.splice(0, n));
    return n;
  },
  takeClicks(out) {
    const n = Math.min(out.length, pending.clicks.length);
    out.set(pending.clicks.splice(0, n - (n % 2)));
    return (n - (n % 2)) / 2;
  },
  takeHost(out) {
    const name = pending.host.shift();
    if (!name) return 0;
    for (let i = 0; i < name.length; ++i) out[i] = name.charCodeAt(i);
    return name.length;
  },
  strip(state) {
    strip = state;
    showStripState(state);
  },
  downloadPng,
  wait(ms) {
    return new Promise((resolve) => {
      if (ms <= 0) {
        nextTurn(resolve);
        return;
      }
      if (pending.keys.length || pending.clicks.length || pending.host.length) {
        resolve();
        return;
      }
      const end = performance.now() + ms;
      let timer = 0, over = false;
      const done = () => {
        if (over) return;
        over = true;
        wake = null;
        clearTimeout(timer);
        resolve();
      };
      wake = done;
      // A shorter wait's timer is set in a turn of its own, so that a cursor step's short
      // wait is as short as asked.
      if (ms >= kTimerFloorMs) timer = setTimeout(done, ms);
      else nextTurn(() => {
        if (!over) timer = setTimeout(done, end - performance.now());
      });
    });
  },
  // The pupil has fixed three points: the address becomes that problem's link (the program,
  // its mode, the points, the pace and the speed; a key script or a stop belongs to this run).
  pointsChosen(program, mode, points) {
    const link = [`program=${program}`, `mode=${mode}`, `points=${points}`];
    for (const name of ['pace', 'speed']) {
      if (address.has(name)) link.push(`${name}=${encodeURIComponent(address.get(name))}`);
    }
    history.replaceState(null, '', `?${link.join('&')}`);
  },
  async runChild(name, env) {
    const status = await run(name, env);
    // What was typed to the child ends with it.
    pending.keys.length = pending.clicks.length = pending.host.length = 0;
    return status;
  },
};

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch(() => {});
}
// In full screen the pointer hides after 1.5 s at rest, as in the window.
let pointerTimer = 0;
const pointerMoved = () => {
  stage.classList.remove('still');
  clearTimeout(pointerTimer);
  if (document.fullscreenElement) pointerTimer = setTimeout(() => stage.classList.add('still'), 1500);
};
stage.addEventListener('pointermove', pointerMoved);
document.addEventListener('fullscreenchange', pointerMoved);

// A hidden tab pauses the machine and the tab shown again resumes it where it was (the
// machine re-bases its clock); a pause the teacher made stays.
let pausedWhileHidden = false;
document.addEventListener('visibilitychange', () => {
  if (document.hidden && running.length && !(strip && strip.paused) && !pausedWhileHidden) {
    pausedWhileHidden = true;
    sendHost('pause');
  } else if (!document.hidden && pausedWhileHidden) {
    pausedWhileHidden = false;
    sendHost('pause');
  }
});

// The WebAssembly, from its base64 (a plain loop: Uint8Array.from with a function costs
// several times as long).
const wasmText = atob(korvelinWasm);
const wasmBytes = new Uint8Array(wasmText.length);
for (let i = 0; i < wasmText.length; ++i) wasmBytes[i] = wasmText.charCodeAt(i);
const compiled = WebAssembly.compile(wasmBytes);
let markReady, markFailed;
const ready = new Promise((resolve, reject) => {
  markReady = resolve;
  markFailed = reject;
});

async function run(program, env) {
  const wasm = await compiled;
  const instance = await createKorvelin({
    page,
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(wasm, imports).then((i) => done(i));
      return {};
    },
    print: (line) => console.log(line),
    printErr: (line) => {
      console.error(line);
      say(line);
    },
    preRun: [(m) => {
      for (const line of env.split('\n')) {
        const eq = line.indexOf('=');
        if (eq > 0) m.ENV[line.slice(0, eq)] = line.slice(eq + 1);
      }
    }],
  });
  if (!scanCodes) readScanCodes(instance);
  running.push(instance);
  if (running.length === 1) markReady();
  try {
    return await instance.ccall('korvelin_run', 'number', ['string', 'string'], [program, query], { async: true });
  } finally {
    running.pop();
  }
}

let ended = false;
sizeCanvas(...area().map((n) => Math.round(n * dpr())));
run('', '').then((status) => {
  ended = true;
  // A bad address has said what is wrong already.
  if (status !== 2) say(`${programName} has ended (status ${status}): reload the page to start it again.`);
}, (error) => {
  ended = true;
  say(`The page failed: ${error}`);
  markFailed(error);
});

window.korvelin = {
  ready,
  machineMs: () => {
    const ms = running.length ? running[0]._korvelin_machine_ms() : -1;
    return ms < 0 ? null : ms;  // no machine yet, or no more
  },
  stopped: () => ended || (running.length > 0 && running[0]._korvelin_held() === 1),
  frame: () => shown.slice(),
  // The picture's place on the page, in CSS pixels.
  picture: () => {
    const box = canvas.getBoundingClientRect(), scale = box.width / canvas.width;
    return { left: box.left + picture.left * scale, top: box.top + picture.top * scale,
      width: picture.width * scale, height: picture.height * scale };
  },
  // The running program's strip as it last told it: visible, help, paused, speed (quarters),
  // page, task; null before it has told any.
  strip: () => (strip ? { ...strip } : null),
};
canvas.focus();
