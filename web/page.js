// The page: runs the module's programs (a launcher's children each in a fresh instance),
// paints their pictures into the canvas, turns the page's keys into PC scan codes (set 1),
// and offers window.korvelin to tests and automation.
'use strict';
(() => {
  const kWidth = 640, kHeight = 480;

  // KeyboardEvent.code to PC scan codes, [make code, extended], from the platform's table
  // (the same as the window's), read from the first instance.
  let scanCodes = null;
  const readScanCodes = (instance) => {
    scanCodes = {};
    for (const line of instance.UTF8ToString(instance._korvelin_key_table()).split('\n')) {
      const [code, make, extended] = line.split(' ');
      if (code) scanCodes[code] = [Number(make), extended === '1'];
    }
  };
  // Pause and Ctrl+Break come at the press only, and do not repeat.
  const kPause = [0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5];
  const kCtrlBreak = [0xE0, 0x46, 0xE0, 0xC6];

  const canvas = document.getElementById('canvas');
  const screen = document.getElementById('screen');
  const messageLine = document.getElementById('message');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(kWidth, kHeight);
  const imageWords = new Uint32Array(image.data.buffer);
  const shown = new Uint8Array(kWidth * kHeight);  // palette indexes on the canvas now
  const palette = new Uint32Array(16);               // as RGBA words of the image
  const query = location.search;

  const say = (line) => { messageLine.textContent = line; };
  let programName = 'The program';  // the page's program, as the module named it

  // Keys typed, as scan codes, until the running program takes them.
  const keys = [];
  const held = new Set();  // DOM codes pressed now, released when the page loses the focus
  let wake = null;         // ends the program's wait when a key comes
  const keysCame = () => {
    if (wake) wake();
  };

  // A wait of 0 lets the page paint and take keys without the 4 ms that chained timers cost.
  const channel = new MessageChannel();
  const yields = [];
  channel.port1.onmessage = () => yields.shift()();

  const page = {
    started(name) {
      if (running.length === 1) programName = name;
    },
    setTitle(title) {
      document.title = title;
    },
    open(title, colours) {
      document.title = title;
      colours.forEach((rgb, i) => {
        palette[i] = 0xFF000000 | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
      });
    },
    paint(pixels) {
      shown.set(pixels);
      for (let i = 0; i < shown.length; ++i) imageWords[i] = palette[shown[i]];
      context.putImageData(image, 0, 0);
    },
    takeKeys(out) {
      const n = Math.min(out.length, keys.length);
      for (let i = 0; i < n; ++i) out[i] = keys[i];
      keys.splice(0, n);
      return n;
    },
    wait(ms) {
      return new Promise((resolve) => {
        if (ms <= 0) {
          yields.push(resolve);
          channel.port2.postMessage(0);
          return;
        }
        if (keys.length) {
          resolve();
          return;
        }
        const timer = setTimeout(() => {
          wake = null;
          resolve();
        }, ms);
        wake = () => {
          wake = null;
          clearTimeout(timer);
          resolve();
        };
      });
    },
    async runChild(name, env) {
      const status = await run(name, env);
      keys.length = 0;  // keys typed to the child end with it
      return status;
    },
  };

  // The largest 4:3 picture the screen's area holds.
  const fit = () => {
    const scale = Math.min(screen.clientWidth / kWidth, screen.clientHeight / kHeight);
    canvas.style.width = `${Math.floor(kWidth * scale)}px`;
    canvas.style.height = `${Math.floor(kHeight * scale)}px`;
    canvas.classList.toggle('small', scale < 1);
  };
  new ResizeObserver(fit).observe(screen);

  const toggleFullscreen = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else screen.requestFullscreen().catch(() => {});
  };
  document.getElementById('fullscreen').addEventListener('click', () => {
    toggleFullscreen();
    canvas.focus();
  });

  const send = (codes) => {
    if (!running.length) return;  // before the start or after the end: nobody to type to
    keys.push(...codes);
    keysCame();
  };
  const onKey = (e) => {
    const down = e.type === 'keydown';
    if (e.code === 'F11' || (e.code === 'Enter' || e.code === 'NumpadEnter') && e.altKey) {
      e.preventDefault();
      if (down && !e.repeat) toggleFullscreen();
      return;  // the page's, not the program's
    }
    if (e.code === 'Pause') {
      e.preventDefault();
      if (down && !e.repeat) send(e.ctrlKey ? kCtrlBreak : kPause);
      return;
    }
    const code = scanCodes && scanCodes[e.code];
    if (!code) return;
    e.preventDefault();
    if (down) held.add(e.code);
    else held.delete(e.code);
    const [make, extended] = code;
    send([...(extended ? [0xE0] : []), down ? make : make | 0x80]);
  };
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  window.addEventListener('blur', () => {
    for (const c of held) {
      const [make, extended] = scanCodes[c];
      send([...(extended ? [0xE0] : []), make | 0x80]);
    }
    held.clear();
  });

  const bytes = Uint8Array.from(atob(korvelinWasm), (c) => c.charCodeAt(0));
  const compiled = WebAssembly.compile(bytes);
  const running = [];  // the instances running now: the page's program, then its child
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
  };
  canvas.focus();
})();
