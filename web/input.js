// The page's input: keys typed while the page has the focus become PC scan codes (set 1), or
// the teacher's controls, by the platform's key table (the window's); clicks and taps on the
// picture become pixels of the 640x480 screen. The page's keys win over the browser's
// (Alt+Left is never history), except its reload keys once no program runs, and every key
// while the table is still loading; ENTER and Space on a focused button press the button.
// Depends on: page.js (send, sendHost, click, running, stripShown, toggleFullscreen, picture).

// The platform's key table (the same as the window's), read from the first instance:
// KeyboardEvent.code to PC scan codes, [make code, extended]; the Pause key's sequences; the
// page's bindings, in the table's order.
let scanCodes = null;
const keySequences = {};
const bindings = [];
function readScanCodes(instance) {
  scanCodes = {};
  for (const line of instance.UTF8ToString(instance._korvelin_key_table()).split('\n')) {
    const [kind, ...f] = line.split(' ');
    if (kind === 'key') scanCodes[f[0]] = [Number(f[1]), f[2] === '1'];
    else if (kind === 'pause' || kind === 'break') keySequences[kind] = f.map(Number);
    else if (kind === 'bind') {
      bindings.push({ code: f[0], need: Number(f[1]), refuse: Number(f[2]), stripOnly: f[3] === '1', does: f[4], action: f[5] });
    }
  }
}

function scanCodesOf(code, down) {
  const [make, extended] = scanCodes[code];
  return [...(extended ? [0xE0] : []), down ? make : make | 0x80];
}

// A key of the on-screen pad: its press and its release.
function typeKey(code) {
  if (scanCodes && scanCodes[code]) send([...scanCodesOf(code, true), ...scanCodesOf(code, false)]);
}

// The page's binding a key takes, as the window's (pc_keys.h): the first that matches, of
// what it does (host, full-screen or reload).
const kCtrl = 1, kShift = 2, kAlt = 4;
function bindingOf(e, does) {
  const mods = (e.ctrlKey ? kCtrl : 0) | (e.shiftKey ? kShift : 0) | (e.altKey ? kAlt : 0);
  return bindings.find((b) => b.code === e.code && (mods & b.need) === b.need && (mods & b.refuse) === 0 &&
    (!b.stripOnly || stripShown()) && (does === undefined || b.does === does));
}

// A host key's control by its key script name; '' for the window's GIF keys, which the page
// has not (taken all the same); null for the PC's keys.
function hostKey(e) {
  const b = bindingOf(e, 'host');
  if (!b) return null;
  return b.action === 'record' ? '' : b.action;
}

const held = new Set();       // codes pressed now, released when the page loses the focus
const hostTaken = new Set();  // codes pressed as host keys: their repeats and release are the host's too

const isEnter = (code) => code === 'Enter' || code === 'NumpadEnter';
const buttonKey = (e) => (isEnter(e.code) || e.code === 'Space') && document.activeElement instanceof HTMLButtonElement;
const reloadKey = (e) => bindingOf(e, 'reload') !== undefined;

function onKey(e) {
  const down = e.type === 'keydown';
  if (!scanCodes) return;  // still loading, with no table of keys: the browser's
  if (buttonKey(e) || (!running.length && reloadKey(e))) return;  // the button's, the browser's
  e.preventDefault();
  if (hostTaken.has(e.code)) {
    if (!down) hostTaken.delete(e.code);
    return;
  }
  if (down && !e.repeat) {
    const action = hostKey(e);
    if (action !== null) {
      hostTaken.add(e.code);
      if (action) sendHost(action);
      return;
    }
  }
  if (bindingOf(e, 'full-screen')) {
    if (down && !e.repeat) toggleFullscreen();
    return;  // the page's, not the program's
  }
  if (e.code === 'Pause') {
    if (down && !e.repeat) send(keySequences[e.ctrlKey ? 'break' : 'pause']);
    return;
  }
  if (!scanCodes || !scanCodes[e.code]) return;
  if (down) held.add(e.code);
  else held.delete(e.code);
  send(scanCodesOf(e.code, down));
}
window.addEventListener('keydown', onKey);
window.addEventListener('keyup', onKey);
window.addEventListener('blur', () => {
  for (const code of held) send(scanCodesOf(code, false));
  held.clear();
  hostTaken.clear();
});

// A press of the mouse's left button or a tap on the picture: mapped through the picture's
// place in the canvas, as the window maps it; the black around it is no click.
canvas.addEventListener('pointerdown', (e) => {
  if (e.button !== 0 || !e.isPrimary) return;
  e.preventDefault();  // a tap neither scrolls nor zooms nor moves the focus elsewhere
  canvas.focus();
  const box = canvas.getBoundingClientRect();
  const cx = ((e.clientX - box.left) * canvas.width) / box.width, cy = ((e.clientY - box.top) * canvas.height) / box.height;
  const x = Math.floor(((cx - picture.left) * kWidth) / picture.width);
  const y = Math.floor(((cy - picture.top) * kHeight) / picture.height);
  if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) click(x, y);
});
