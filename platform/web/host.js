// The page side of the browser backend: the canvas, the queue of input
// events, the waits that give the page its turn, the speaker and a record of
// what the program printed and sounded. Bundled ahead of the program
// (--pre-js); the C++ side reaches it through platform/web/page.cpp.
// Event handlers only queue; nothing here ever calls into the program.
Module.skyplinkhost = (function () {
  'use strict';

  const width = 320, height = 200;
  const origin = performance.now();
  const now = () => performance.now() - origin;

  // --- Input ----------------------------------------------------------------
  const kind = { none: 0, key: 1, pointer: 2, buttons: 3, pad: 4 };
  const queuemax = 256;
  const queue = [];
  let wake = null; // ends the wait that input should end
  let held = 0;    // mouse buttons held, as the driver numbers them

  function push(ev) {
    const last = queue[queue.length - 1];
    if (ev.kind === kind.pointer && last && last.kind === kind.pointer) {
      queue[queue.length - 1] = ev; // only the latest position matters
    } else if (queue.length < queuemax) {
      queue.push(ev);
    }
    if (wake) wake();
  }

  // Keys the browser keeps: its shortcuts, reload, full screen and tools.
  // A page may claim some shortcuts for its program (Module.programkeys).
  const browserkeys = new Set(['F5', 'F11', 'F12']);
  const claimed = e => typeof Module.programkeys === 'function' && Module.programkeys(e);

  const keyflags = (shift, ctrl, alt) => (shift ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0);

  function onkey(e) {
    unlock();
    if (typeof e.key !== 'string' || e.key.length > 15 || /[^\x20-\x7e]/.test(e.key)) return;
    push({ kind: kind.key, key: e.key, flags: keyflags(e.shiftKey, e.ctrlKey, e.altKey) });
    if (!(e.ctrlKey || e.metaKey || e.altKey || browserkeys.has(e.key)) || claimed(e)) e.preventDefault();
  }

  // A key the page types for the person, from a button of its own.
  function press(key, mods) {
    unlock();
    const m = mods || {};
    push({ kind: kind.key, key, flags: keyflags(m.shift, m.ctrl, m.alt) });
  }

  // e: a mouse event or a touch (both have clientX and clientY).
  function pointer(e) {
    const r = screen.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    const clamp = (v, hi) => Math.min(hi, Math.max(0, Math.floor(v)));
    push({ kind: kind.pointer,
           x: clamp((e.clientX - r.left) * 640 / r.width, 639),
           y: clamp((e.clientY - r.top) * 200 / r.height, 199) });
  }

  function buttons(bits) {
    if (bits !== held) {
      held = bits;
      push({ kind: kind.buttons, buttons: bits });
    }
  }

  // DOM button bits are the driver's: 1 left, 2 right, 4 middle.
  function onmousedown(e) {
    unlock();
    e.preventDefault();
    pointer(e);
    buttons(e.buttons & 7);
  }
  function onmouseup(e) {
    if (held === 0) return;
    pointer(e);
    buttons(e.buttons & 7);
  }
  function onmousemove(e) {
    // Outside the canvas only while a button pressed on it is held.
    if (e.target === screen || held !== 0) pointer(e);
  }

  // --- Touch ----------------------------------------------------------------
  // One finger on the canvas is the left button held where it is, two are
  // the right button. The press waits a moment for a second finger, so a
  // two-finger touch is never a left press first; a finger that moves, or
  // lifts, presses at once (a tap is a click). The game port's buttons A
  // and B follow the same press, so a tap also goes on where the program
  // waits for a controller's button (the game's end screen).
  const chordms = 60;
  let finger = null;   // the identifier of the finger that points
  let chord = null;    // the timer of a press that waits for a second finger
  let touchport = 0;   // game-port buttons a touch holds: 1 A, 2 B

  function touchpress(bits) {
    if (chord !== null) {
      clearTimeout(chord);
      chord = null;
    }
    buttons(bits);
    if ((bits & 3) !== touchport) {
      touchport = bits & 3;
      lookatpad(true);
    }
  }

  const pointing = list => Array.from(list).find(t => t.identifier === finger);

  function ontouchstart(e) {
    unlock();
    e.preventDefault(); // no scrolling, zooming or mouse events made from the touch
    if (finger === null) {
      finger = e.changedTouches[0].identifier;
      pointer(e.changedTouches[0]);
    }
    if (e.targetTouches.length >= 2) touchpress(2);
    else if (held === 0 && chord === null) chord = setTimeout(() => touchpress(1), chordms);
  }

  function ontouchmove(e) {
    e.preventDefault();
    const t = pointing(e.changedTouches);
    if (!t) return;
    pointer(t);
    if (chord !== null) touchpress(1);
  }

  function ontouchend(e) {
    unlock();
    e.preventDefault();
    const t = pointing(e.changedTouches);
    if (t) pointer(t);
    if (e.targetTouches.length > 0) {
      if (t) finger = e.targetTouches[0].identifier;
      return;
    }
    if (chord !== null) touchpress(1); // a tap: pressed and let go in one go
    finger = null;
    touchpress(0);
  }

  // The first gamepad, looked at now and then: the Gamepad API has no
  // events for sticks and buttons, so a change is queued when it is seen.
  const padevery = 8;
  let padlooked = -padevery, lastpad = '';

  const gamepad = () =>
    navigator.getGamepads ? Array.from(navigator.getGamepads()).find(p => p && p.connected) : undefined;

  // atonce: for a change of the page's own (touchport), not a look now and then.
  function lookatpad(atonce) {
    const t = now();
    if (!atonce && t - padlooked < padevery) return;
    padlooked = t;
    const pad = gamepad();
    const ev = { kind: kind.pad, x: 0, y: 0, flags: 0 };
    if (pad) {
      const axis = i => Math.round(Math.max(-1, Math.min(1, pad.axes[i] || 0)) * 32767);
      const down = i => (pad.buttons[i] && pad.buttons[i].pressed ? 1 : 0);
      ev.x = axis(0);
      ev.y = axis(1);
      ev.flags = down(0) << 3 | down(1) << 4 | 1 << 9;
      if (pad.mapping === 'standard') ev.flags |= down(14) << 5 | down(15) << 6 | down(12) << 7 | down(13) << 8;
    }
    ev.flags |= (touchport & 1) << 3 | (touchport & 2) << 3;
    const state = ev.x + ',' + ev.y + ',' + ev.flags;
    if (state !== lastpad) {
      lastpad = state;
      push(ev);
    }
  }

  function nextevent(fields, key, keysize) {
    if (queue.length === 0) lookatpad();
    const ev = queue.shift();
    if (!ev) return kind.none;
    const f = fields >> 2;
    HEAP32[f] = ev.x || 0;
    HEAP32[f + 1] = ev.y || 0;
    HEAP32[f + 2] = ev.buttons || 0;
    HEAP32[f + 3] = ev.flags || 0;
    const name = ev.key || '';
    const n = Math.min(name.length, keysize - 1);
    for (let i = 0; i < n; ++i) HEAPU8[key + i] = name.charCodeAt(i);
    HEAPU8[key + n] = 0;
    return ev.kind;
  }

  // --- Waits ----------------------------------------------------------------
  // A message is a fresh task: a timer set from it is not nested in other
  // timers, so the browser does not stretch it to 4 ms.
  const channel = new MessageChannel();
  const turns = [];
  channel.port1.onmessage = () => turns.shift()();
  const nextturn = f => { turns.push(f); channel.port2.postMessage(0); };

  function wait(ms, oninput) {
    return new Promise(resolve => {
      let timer = null, padtimer = null, done = false;
      const finish = () => {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        if (padtimer !== null) clearInterval(padtimer);
        if (wake === finish) wake = null;
        resolve();
      };
      if (oninput) {
        if (queue.length > 0) ms = 0;
        else wake = finish;
        if (gamepad()) padtimer = setInterval(lookatpad, 2 * padevery);
      }
      nextturn(() => {
        if (ms <= 0) finish();
        else if (!done) timer = setTimeout(finish, Math.ceil(ms));
      });
    });
  }

  // --- Picture --------------------------------------------------------------
  let screen = null, view = null, picture = null, image = null;
  // What the page and its tests can read back: trace points and tones on the
  // backend's clock (now()), the last present on the page's own
  // (performance.now(), from navigation), the exit status once there is one.
  const record = { trace: [], tones: [], skippedtones: 0, presents: 0, lastpresent: 0, exit: null };

  // The canvas holds the picture at whole multiples of 320 x 200 (nearest
  // neighbour, so every pixel is a sharp block); the page scales that to
  // its 4:3 box with smoothing, which only softens the block edges.
  function fit() {
    const r = screen.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const fx = Math.max(1, Math.floor(r.width * dpr / width));
    const fy = Math.max(1, Math.floor(r.height * dpr / height));
    if (screen.width !== fx * width || screen.height !== fy * height) {
      screen.width = fx * width;
      screen.height = fy * height;
      draw();
    }
  }

  function draw() {
    view.imageSmoothingEnabled = false;
    view.drawImage(picture, 0, 0, screen.width, screen.height);
  }

  function opencanvas() {
    if (screen) return true;
    const canvas = Module.canvas;
    const ctx = canvas && canvas.getContext('2d', { alpha: false });
    if (!ctx) return false;
    screen = canvas;
    view = ctx;
    picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    image = new ImageData(width, height);
    new ResizeObserver(fit).observe(screen);
    fit();
    window.addEventListener('keydown', onkey);
    screen.addEventListener('mousedown', onmousedown);
    screen.addEventListener('contextmenu', e => e.preventDefault());
    window.addEventListener('mouseup', onmouseup);
    window.addEventListener('mousemove', onmousemove);
    window.addEventListener('blur', () => buttons(0));
    screen.addEventListener('touchstart', ontouchstart, { passive: false });
    screen.addEventListener('touchmove', ontouchmove, { passive: false });
    screen.addEventListener('touchend', ontouchend, { passive: false });
    screen.addEventListener('touchcancel', ontouchend, { passive: false });
    return true;
  }

  function show(rgba) {
    image.data.set(HEAPU8.subarray(rgba, rgba + 4 * width * height));
    picture.getContext('2d').putImageData(image, 0, 0);
    draw();
    record.presents++;
    record.lastpresent = performance.now();
  }

  // --- Speaker --------------------------------------------------------------
  // One square-wave oscillator, like the PC speaker's one voice; each tone
  // sets its pitch and opens its gain, with short ramps against clicks.
  const level = 0.25;   // about -12 dBFS, as the native build plays it
  const lead = 0.03;    // seconds the speaker runs behind the program's clock
  let audio = null, osc = null, gate = null, master = null;
  let offset = null;    // audio time minus host time, in seconds
  let lastend = -1, lastfade = 0;
  let muted = false;
  let waiting = [];     // tones issued while the context was still starting

  // Browsers start audio only from a user gesture: the first key or click.
  function unlock() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) {
      audio = new Context();
      osc = audio.createOscillator();
      osc.type = 'square';
      gate = audio.createGain();
      gate.gain.value = 0;
      master = audio.createGain();
      master.gain.value = muted ? 0 : level;
      osc.connect(gate).connect(master).connect(audio.destination);
      osc.start();
    }
    if (audio && audio.state !== 'running') {
      audio.resume().then(() => {
        const held = waiting;
        waiting = [];
        held.forEach(t => schedule(t.startms, t.endms, t.hz));
      });
    }
  }

  function sound(startms, endms, hz) {
    if (hz <= 0) return; // silence: the gate is already shut between tones
    if (!audio) {
      record.skippedtones++;
      return;
    }
    if (audio.state !== 'running') waiting.push({ startms, endms, hz });
    else schedule(startms, endms, hz);
  }

  function schedule(startms, endms, hz) {
    const t = now() / 1000;
    // The audio clock stops while the tab sleeps: start over when it strays.
    if (offset === null || Math.abs(t + offset - (audio.currentTime + lead)) > 0.1) {
      offset = audio.currentTime + lead - t;
      lastend = -1;
    }
    const t0 = Math.max(startms / 1000 + offset, audio.currentTime);
    const t1 = endms / 1000 + offset;
    if (t1 <= t0) {
      record.skippedtones++;
      return;
    }
    const ramp = Math.min(0.0015, (t1 - t0) / 4);
    const g = gate.gain;
    if (Math.abs(t0 - lastend) < 0.0005) {
      g.cancelScheduledValues(lastfade); // the tone before runs straight on
    } else {
      g.setValueAtTime(0, t0);
      g.linearRampToValueAtTime(1, t0 + ramp);
    }
    osc.frequency.setValueAtTime(hz, t0);
    g.setValueAtTime(1, t1 - ramp);
    g.linearRampToValueAtTime(0, t1);
    lastend = t1;
    lastfade = t1 - ramp;
    keep(record.tones, { hz, start: startms, end: endms });
  }

  function mute(on) {
    muted = on;
    if (master) master.gain.setValueAtTime(on ? 0 : level, audio.currentTime);
  }

  // --- Files ----------------------------------------------------------------
  // The page hears of every file the program finishes in its file system,
  // by its absolute path: one closed after it was written to, or one renamed
  // into place. What to do with it (offer it as a download, say) is the
  // page's to decide; the event comes while the program runs, so a listener
  // only takes note.
  function watchfiles() {
    const fs = Module.FS;
    const write = fs.write, close = fs.close, rename = fs.rename;
    const finished = path => window.dispatchEvent(new CustomEvent('skyplinkfile', { detail: path }));
    fs.write = function (stream) {
      stream.skyplinkwritten = true;
      return write.apply(fs, arguments);
    };
    fs.close = function (stream) {
      const result = close.apply(fs, arguments);
      if (stream.skyplinkwritten && stream.path) finished(stream.path);
      return result;
    };
    fs.rename = function (from, to) {
      const result = rename.apply(fs, arguments);
      finished(fs.lookupPath(to).path); // the name may be relative
      return result;
    };
  }
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun = (Module.preRun || []).concat(watchfiles);

  // --- Record ---------------------------------------------------------------
  const keepmax = 20000;
  function keep(list, item) {
    if (list.length >= keepmax) list.shift();
    list.push(item);
  }

  function latin1(p, len) {
    let s = '';
    for (let i = 0; i < len; ++i) s += String.fromCharCode(HEAPU8[p + i]);
    return s;
  }

  function trace(k, a, b, c, d, p, len) {
    const t = now();
    switch (k) {
      case 1: keep(record.trace, { t, ev: 'text', row: a, col: b, colour: c, text: latin1(p, len) }); break;
      case 2: keep(record.trace, { t, ev: 'tone', hz: a, ticks: d }); break;
      case 3: keep(record.trace, { t, ev: 'beep' }); break;
      case 4: keep(record.trace, { t, ev: 'notes', s: latin1(p, len) }); break;
      case 5:
        record.exit = a;
        keep(record.trace, { t, ev: 'exit', status: a });
        window.dispatchEvent(new CustomEvent('skyplinkexit', { detail: a }));
        break;
    }
  }

  function midnight() {
    const d = new Date(Date.now() - (performance.now() - origin));
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
  }

  return { now, midnight, opencanvas, show, nextevent, wait, sound, trace, mute, press, record };
})();
