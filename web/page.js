// The page around the game: its buttons, its status line, and the choice
// between playing and replaying a headless script (?script=FILE&clock=S,
// FILE served beside the page). The program itself is skyplink.js.
'use strict';

const params = new URLSearchParams(location.search);
const status = document.getElementById('status');
const screen = document.getElementById('screen');

var Module = {
  canvas: screen,
  arguments: [],
  print: text => console.log(text),
  printErr: text => console.error(text),
  onRuntimeInitialized: () => { status.textContent = ''; },
};

const mute = document.getElementById('mute');
mute.addEventListener('click', () => {
  const on = mute.textContent.endsWith('on');
  Module.skyplinkhost.mute(on);
  mute.textContent = on ? 'Sound: off' : 'Sound: on';
  mute.blur(); // keys go to the game, not to the button
});

const full = document.getElementById('fullscreen');
full.addEventListener('click', () => {
  document.getElementById('stage').requestFullscreen().catch(() => {});
  full.blur();
});

// A touch screen gets the keys of the options screen (and Esc) as buttons.
if (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) document.body.classList.add('touch');
for (const key of document.querySelectorAll('#keys button')) {
  key.addEventListener('click', () => {
    if (Module.skyplinkhost) Module.skyplinkhost.press(key.dataset.key);
    key.blur();
  });
}

window.addEventListener('skyplinkexit', e => {
  status.textContent = e.detail === 0 ? 'The game has ended; reload the page to play again.'
                                      : 'The game stopped (status ' + e.detail + ').';
});

function start() {
  const program = document.createElement('script');
  program.src = 'skyplink.js';
  document.body.appendChild(program);
}

// Only a script served from the page's own origin is replayed: a relative
// path of plain names, with no scheme, no host, no '..' and no backslash.
function beside(path) {
  if (!/^[A-Za-z0-9_.\-]+(\/[A-Za-z0-9_.\-]+)*$/.test(path)) return false;
  if (path.split('/').some(part => part === '..')) return false;
  return new URL(path, location.href).origin === location.origin;
}

const script = params.get('script');
if (script && !beside(script)) {
  status.textContent = 'Cannot load the script: only a file beside the page can be replayed';
} else if (script) {
  const name = '/' + script.split('/').pop();
  Module.arguments = ['--script', name, '--clock', params.get('clock') || '0'];
  fetch(script)
    .then(r => { if (!r.ok) throw new Error(script + ': ' + r.status); return r.arrayBuffer(); })
    .then(bytes => {
      Module.preRun = [() => Module.FS.writeFile(name, new Uint8Array(bytes))];
      start();
    })
    .catch(e => { status.textContent = 'Cannot load the script: ' + e.message; });
} else {
  start();
}
