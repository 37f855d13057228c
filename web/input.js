// The page's input: keys typed while the page has the focus become PC scan codes (set 1) by
// the platform's table, or the teacher's controls by the window's keys; clicks and taps on
// the picture become pixels of the 640x480 screen. The page's keys win over the browser's
// (Alt+Left is never history), except its reload keys once no program runs; ENTER and Space
// on a focused button press the button.
// Depends on: page.js (send, sendHost, click, running, stripShown, toggleFullscreen, picture).

// KeyboardEvent.code to PC scan codes, [make code, extended], from the platform's table
// (the same as the window's), read from the first instance.
let scanCodes = null;
function readScanCodes(instance) {
  scanCodes = {};
  for (const line of instance.UTF8ToString(instance._korvelin_key_table()).split('\n')) {
    const [code, make, extended] = line.split(' ');
    if (code) scanCodes[code] = [Number(make), extended === '1'];
  }
}
// Pause and Ctrl+Break come at the press only, and do not repeat.
const kPause = [0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5];
const kCtrlBreak = [0xE0, 0x46, 0xE0, 0xC6];

function scanCodesOf(code, down) {
  const [make, extended] = scanCodes[code];
  return [...(extended ? [0xE0] : []), down ? make : make | 0x80];
}

// A key of the on-screen pad: its press and its release.
function typeKey(code) {
  if (scanCodes && scanCodes[code]) send([...scanCodesOf(code, true), ...scanCodesOf(code, false)]);
}

// The window's host keys (display_sdl.cpp), as the key script names their controls; '' for
// the window's GIF keys, which the page has not (taken all the same); null for the PC's keys.
function hostKey(e) {
  const alt = e.altKey, ctrl = e.ctrlKey;
  switch (e.code) {
    case 'Pause': return alt ? 'pause' : null;
    case 'KeyP': return alt && !ctrl ? 'pause' : null;
    case 'F11': return ctrl ? 'slower' : null;
    case 'F12': return ctrl ? 'faster' : null;
    case 'ArrowRight': return alt ? 'next' : null;
    case 'ArrowLeft': return alt ? 'previous' : null;
    case 'Home': return alt ? 'task-start' : null;
    case 'Digit1': case 'Digit2': case 'Digit3': return alt && !ctrl ? `task${e.code.slice(5)}` : null;
    case 'F5': return !ctrl ? null : alt || e.shiftKey ? '' : 'screenshot';
    // F1 and Esc are the programs' keys too: the host takes them only while its strip shows.
    case 'F1': return stripShown() ? 'help' : null;
    case 'Escape': return stripShown() ? 'hide' : null;
    default: return null;
  }
}

const held = new Set();       // codes pressed now, released when the page loses the focus
const hostTaken = new Set();  // codes pressed as host keys: their repeats and release are the host's too

const isEnter = (code) => code === 'Enter' || code === 'NumpadEnter';
const buttonKey = (e) => (isEnter(e.code) || e.code === 'Space') && document.activeElement instanceof HTMLButtonElement;
const reloadKey = (e) => e.code === 'F5' || (e.code === 'KeyR' && e.ctrlKey);

function onKey(e) {
  const down = e.type === 'keydown';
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
  if (e.code === 'F11' || (isEnter(e.code) && e.altKey)) {
    if (down && !e.repeat) toggleFullscreen();
    return;  // the page's, not the program's
  }
  if (e.code === 'Pause') {
    if (down && !e.repeat) send(e.ctrlKey ? kCtrlBreak : kPause);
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
