// The page around the workbench: its buttons, its status line, the pictures
// the person adds and the files the program saves, offered as downloads.
// The program itself is workbench.js; it works in the folder below.
'use strict';

const folder = '/pictures';
const own = 'pixola-workbench: ';
const status = document.getElementById('status');
const screen = document.getElementById('screen');
const pick = document.getElementById('pick'); // usable once the folder is there
pick.disabled = true;

var Module = {
  canvas: screen,
  arguments: [],
  print: text => console.log(text),
  // The workbench logs each message of its bar on standard error: shown on
  // the status line too, and not taken for an error.
  printErr: text => {
    if (text.startsWith(own)) {
      console.info(text);
      status.textContent = text.slice(own.length);
    } else {
      console.error(text);
    }
  },
  preRun: [() => {
    Module.FS.mkdir(folder);
    Module.FS.chdir(folder);
  }],
  onRuntimeInitialized: () => {
    status.textContent = '';
    pick.disabled = false;
    // The same pages as F1, from the program's own table.
    document.getElementById('help').textContent = Module.UTF8ToString(Module._web_help());
  },
  // Its own keys rather than the browser's: Ctrl with undo, redo, save,
  // export and open, the text tool's font and size keys (F5 among them).
  // Ctrl+W and Ctrl+N stay the browser's whatever a page does.
  programkeys: e => !e.altKey && !e.metaKey && (e.key === 'F5' || e.ctrlKey && /^([zyseo]|F[1-8])$/i.test(e.key)),
};

const host = () => Module.skyplinkhost;

function button(id, action) {
  const b = document.getElementById(id);
  b.addEventListener('click', () => {
    action(b);
    b.blur(); // keys go to the program, not to the button
  });
}

button('mute', b => {
  const on = b.textContent.endsWith('on');
  host().mute(on);
  b.textContent = on ? 'Sound: off' : 'Sound: on';
});
button('fullscreen', () => document.getElementById('stage').requestFullscreen().catch(() => {}));
button('saveas', () => host().press('w', { ctrl: true }));
button('blank', () => host().press('n', { ctrl: true }));

// --- Downloads ----------------------------------------------------------
// A file the program finished is looked at once the program has handed the
// page its turn: a save's file in the making is renamed into place by then.
let adding = false; // the page's own writes are not downloads
const finished = new Set();

window.addEventListener('skyplinkfile', e => {
  if (adding || !e.detail.startsWith(folder + '/')) return;
  if (finished.size === 0) setTimeout(offer, 0);
  finished.add(e.detail);
});

function offer() {
  const paths = [...finished];
  finished.clear();
  for (const path of paths) {
    if (!Module.FS.analyzePath(path).exists) continue;
    const name = path.slice(folder.length + 1);
    const bytes = Module.FS.readFile(path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    status.textContent = name + ' is offered as a download.';
  }
}

// --- Pictures added -----------------------------------------------------
pick.addEventListener('change', () => {
  const file = pick.files[0];
  pick.value = '';
  if (!file) return;
  const name = file.name.replace(/[^A-Za-z0-9._-]/g, '_');
  file.arrayBuffer().then(buffer => {
    adding = true;
    try {
      Module.FS.writeFile(folder + '/' + name, new Uint8Array(buffer));
    } finally {
      adding = false;
    }
    status.textContent = name + ' is in the folder: Ctrl+O opens it.';
  }).catch(e => { status.textContent = 'Cannot add ' + file.name + ': ' + e.message; });
});

// The person is asked before the tab closes, a Ctrl+W among them.
window.addEventListener('beforeunload', e => {
  if (Module.skyplinkhost && Module.skyplinkhost.record.exit === null) {
    e.preventDefault();
    e.returnValue = '';
  }
});

window.addEventListener('skyplinkexit', e => {
  status.textContent = e.detail === 0 ? 'The workbench has ended; reload the page to start again.'
                                      : 'The workbench stopped (status ' + e.detail + ').';
});

const program = document.createElement('script');
program.src = 'workbench.js';
document.body.appendChild(program);
