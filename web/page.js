// The page: runs the module's programs (a launcher's children each in a fresh instance),
// paints their pictures into the canvas, turns the page's keys into PC scan codes (set 1),
// and offers window.korvelin to tests and automation.
'use strict';
(() => {
  const kWidth = 640, kHeight = 480;

  // DOM key codes to PC scan codes: [make code, extended (E0 before make and release)].
  const kScanCodes = {
    Escape: [0x01], Digit1: [0x02], Digit2: [0x03], Digit3: [0x04], Digit4: [0x05], Digit5: [0x06],
    Digit6: [0x07], Digit7: [0x08], Digit8: [0x09], Digit9: [0x0A], Digit0: [0x0B], Minus: [0x0C],
    Equal: [0x0D], Backspace: [0x0E], Tab: [0x0F], KeyQ: [0x10], KeyW: [0x11], KeyE: [0x12],
    KeyR: [0x13], KeyT: [0x14], KeyY: [0x15], KeyU: [0x16], KeyI: [0x17], KeyO: [0x18], KeyP: [0x19],
    BracketLeft: [0x1A], BracketRight: [0x1B], Enter: [0x1C], ControlLeft: [0x1D], KeyA: [0x1E],
    KeyS: [0x1F], KeyD: [0x20], KeyF: [0x21], KeyG: [0x22], KeyH: [0x23], KeyJ: [0x24], KeyK: [0x25],
    KeyL: [0x26], Semicolon: [0x27], Quote: [0x28], Backquote: [0x29], ShiftLeft: [0x2A],
    Backslash: [0x2B], KeyZ: [0x2C], KeyX: [0x2D], KeyC: [0x2E], KeyV: [0x2F], KeyB: [0x30],
    KeyN: [0x31], KeyM: [0x32], Comma: [0x33], Period: [0x34], Slash: [0x35], ShiftRight: [0x36],
    NumpadMultiply: [0x37], AltLeft: [0x38], Space: [0x39], CapsLock: [0x3A], F1: [0x3B], F2: [0x3C],
    F3: [0x3D], F4: [0x3E], F5: [0x3F], F6: [0x40], F7: [0x41], F8: [0x42], F9: [0x43], F10: [0x44],
    NumLock: [0x45], ScrollLock: [0x46], Numpad7: [0x47], Numpad8: [0x48], Numpad9: [0x49],
    NumpadSubtract: [0x4A], Numpad4: [0x4B], Numpad5: [0x4C], Numpad6: [0x4D], NumpadAdd: [0x4E],
    Numpad1: [0x4F], Numpad2: [0x50], Numpad3: [0x51], Numpad0: [0x52], NumpadDecimal: [0x53],
    IntlBackslash: [0x56], F12: [0x58],
    NumpadEnter: [0x1C, true], ControlRight: [0x1D, true], NumpadDivide: [0x35, true],
    AltRight: [0x38, true], Home: [0x47, true], ArrowUp: [0x48, true], PageUp: [0x49, true],
    ArrowLeft: [0x4B, true], ArrowRight: [0x4D, true], End: [0x4F, true], ArrowDown: [0x50, true],
    PageDown: [0x51, true], Insert: [0x52, true], Delete: [0x53, true], MetaLeft: [0x5B, true],
    MetaRight: [0x5C, true], ContextMenu: [0x5D, true],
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
  let programName = 'The program';  // the page's program, as its display named it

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
    open(title, colours) {
      if (!running.length || running.length === 1) programName = title;
      document.title = `Korvelin — ${title}`;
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
    const code = kScanCodes[e.code];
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
      const [make, extended] = kScanCodes[c];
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
    machineMs: () => (running.length ? running[0]._korvelin_machine_ms() : null),
    stopped: () => ended || (running.length > 0 && running[0]._korvelin_held() === 1),
    frame: () => shown.slice(),
  };
  canvas.focus();
})();
