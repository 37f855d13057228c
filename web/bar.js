// The bar under the picture and the pad of keys: a teacher's controls without the keyboard.
// The program and mode buttons open the page's address for them (the mode kept by the
// figures), the controls send the host actions their keys send, and the bar shows the
// running program's state as its strip tells it. The pad types the keys the screens need;
// it shows by itself on a touch screen.
// Depends on: page.js (address, sendHost, toggleFullscreen), input.js (typeKey).

const shownProgram = address.get('program') || 'demo';
const shownMode = address.get('mode') || 'demo';

for (const button of document.querySelectorAll('#bar [data-program]')) {
  const mode = button.dataset.mode || shownMode;
  const shown = button.dataset.program === shownProgram && (!button.dataset.mode || button.dataset.mode === shownMode);
  button.setAttribute('aria-pressed', String(shown));
  button.addEventListener('click', () => {
    location.search = `?program=${button.dataset.program}` + (mode === 'demo' ? '' : `&mode=${mode}`);
  });
}
document.getElementById('restart').addEventListener('click', () => location.reload());
for (const button of document.querySelectorAll('#bar [data-host]')) {
  button.addEventListener('click', () => sendHost(button.dataset.host));
}
document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

const pad = document.getElementById('pad');
const padButton = document.getElementById('keypad');
const showPad = (shown) => {
  pad.hidden = !shown;
  padButton.setAttribute('aria-pressed', String(shown));
};
showPad(matchMedia('(pointer: coarse)').matches);
padButton.addEventListener('click', () => showPad(pad.hidden));
for (const button of pad.querySelectorAll('button')) {
  // The focus stays where it was (the picture): a pad key is typed, not a button focused.
  button.addEventListener('pointerdown', (e) => e.preventDefault());
  button.addEventListener('click', () => typeKey(button.dataset.key));
}

// The strip's state: paused or playing, the speed.
function showStripState(state) {
  const pause = document.getElementById('pause');
  pause.textContent = state.paused ? 'Пуск' : 'Пауза';
  pause.setAttribute('aria-pressed', String(state.paused));
  document.getElementById('speed').textContent = `×${state.speed / 4}`;
}
