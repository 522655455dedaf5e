// A round played on the page the way a person plays it, on the page's own
// clock: the title, Space, aim and fire with the mouse, Esc, a click to go
// on, the right button to decline, a key to leave. Along the way: the canvas
// against the frame buffer, the tones against what the game asked for, a
// page that stays alive while the game waits, the mute button, and nothing
// but 127.0.0.1.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { busyshare, canvasmismatches, launch, openpage, runnative, screenpoint, site, until } from './browser.mjs';

const step = { timeout: 20000 };
let env, page, seen, title;

// The live frame buffer and colour table, as a shot file holds them.
async function machine(p) {
  return Buffer.from(await p.evaluate(() => Array.from(HEAPU8.slice(Module._web_framebuffer(),
    Module._web_framebuffer() + 64000)).concat(Array.from(HEAPU8.slice(Module._web_colourtable(),
    Module._web_colourtable() + 768)))));
}

const texts = p => p.evaluate(() => Module.skyplinkhost.record.trace.filter(e => e.ev === 'text').map(e => e.text));
const untiltext = (p, text) =>
  until(p, t => Module.skyplinkhost.record.trace.some(e => e.ev === 'text' && e.text.includes(t)), text);

// The pitches a note string plays, as the speaker's queue reads it (the
// note letters with sharps and flats, octave and tempo commands).
function notepitches(s) {
  const semis = { A: 9, B: 11, C: 0, D: 2, E: 4, F: 5, G: 7 };
  const out = [];
  let octave = 4;
  for (let i = 0; i < s.length; ++i) {
    const c = s[i].toUpperCase();
    const number = () => { let n = ''; while (/[0-9]/.test(s[i + 1] || '')) n += s[++i]; return n; };
    if (c in semis) {
      let semi = semis[c];
      if (s[i + 1] === '#' || s[i + 1] === '+') { ++semi; ++i; } else if (s[i + 1] === '-') { --semi; ++i; }
      number();
      while (s[i + 1] === '.') ++i;
      out.push(Math.round(440 * Math.pow(2, (12 * octave + semi - 57) / 12)));
    } else if (c === 'O') {
      octave = Math.min(6, Number(number()));
    } else if (c === '>' || c === '<') {
      octave = Math.max(0, Math.min(6, octave + (c === '>' ? 1 : -1)));
    } else if (c === 'T' || c === 'L' || c === 'P') {
      number();
    }
  }
  return out;
}

// Listens to what reaches the speakers: every 5 ms, the peak and the pitch
// (from zero crossings) of the last 512 samples.
function listen() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (to, ...rest) {
    if (to instanceof AudioDestinationNode) {
      const ear = this.context.createAnalyser();
      ear.fftSize = 512;
      connect.call(this, ear);
      const wave = new Float32Array(ear.fftSize);
      window.heard = [];
      setInterval(() => {
        ear.getFloatTimeDomainData(wave);
        let peak = 0, crossings = 0;
        for (let i = 0; i < wave.length; ++i) {
          peak = Math.max(peak, Math.abs(wave[i]));
          if (i > 0 && (wave[i - 1] < 0) !== (wave[i] < 0)) ++crossings;
        }
        window.heard.push({ t: performance.now(), peak, hz: crossings / 2 * ear.context.sampleRate / wave.length });
      }, 5);
    }
    return connect.call(this, to, ...rest);
  };
}

describe('a round on the page', () => {
  before(async () => {
    title = runnative('title.script', 0).shots['title.bin'];
    env = await launch();
    ({ page, seen } = await openpage(env.browser, env.server.url, listen));
  });
  after(async () => { await env.close(); });

  it('shows the title, pixel for pixel through the palette on a 4:3 canvas', step, async t => {
    await until(page, () => window.Module && Module._web_framebuffer && Module.skyplinkhost.record.presents > 0);
    const want = Array.from(title);
    await page.waitForFunction(w => {
      const fb = HEAPU8.subarray(Module._web_framebuffer(), Module._web_framebuffer() + 64000);
      const dac = HEAPU8.subarray(Module._web_colourtable(), Module._web_colourtable() + 768);
      for (let i = 0; i < 64000; ++i) if (fb[i] !== w[i]) return false;
      for (let i = 0; i < 768; ++i) if (dac[i] !== w[64000 + i]) return false;
      return true;
    }, want, { timeout: 15000, polling: 20 });
    await page.waitForTimeout(100); // the frame after the last drawing is presented
    assert.ok((await machine(page)).equals(title));
    const { bad, fx, fy } = await canvasmismatches(page);
    assert.equal(bad, 0);
    assert.ok(Number.isInteger(fx) && Number.isInteger(fy) && fx >= 1 && fy >= 1);
    const box = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `4:3, not ${box.width} x ${box.height}`);
    const loadtotitle = await page.evaluate(() => Module.skyplinkhost.record.lastpresent);
    const idle = await busyshare(page, 500);
    assert.ok(idle < 0.25, `waiting for a key keeps the page busy ${(100 * idle).toFixed(0)} % of the time`);
    const files = ['index.html', 'page.js', 'skyplink.js', 'skyplink.wasm', 'skyplink.data'];
    const gzip = files.reduce((n, f) => n + gzipSync(readFileSync(join(site, f)), { level: 9 }).length, 0);
    t.diagnostic(`load to title: ${loadtotitle.toFixed(0)} ms; the page is ${(gzip / 1024).toFixed(1)} KiB gzipped`);
  });

  it('goes full screen and back, 4:3 and pixel for pixel in both', step, async () => {
    await page.click('#fullscreen');
    await until(page, () => document.fullscreenElement && document.fullscreenElement.id === 'stage');
    await page.waitForTimeout(100); // the canvas follows its new size
    const box = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    const viewport = page.viewportSize();
    assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `4:3, not ${box.width} x ${box.height}`);
    assert.ok(box.width >= viewport.width - 1 || box.height >= viewport.height - 1, 'as large as it fits');
    const { bad, fx, fy } = await canvasmismatches(page);
    assert.equal(bad, 0);
    assert.ok(fx * 320 <= box.width + 1 && fy * 200 <= box.height + 1 && fx >= 2, `factors ${fx} x ${fy}`);
    await page.evaluate(() => document.exitFullscreen());
    await until(page, () => !document.fullscreenElement);
    await page.waitForTimeout(100);
    assert.equal((await canvasmismatches(page)).bad, 0);
  });

  it('starts on Space, with the status line and the tones the game asks for', step, async () => {
    await page.keyboard.press('Space');
    await untiltext(page, 'Level  5  --   64 Shots -     0 Score');
    // The 33 targets each chirp as they are placed; then the round is on.
    await until(page, () => Module.skyplinkhost.record.trace.filter(e => e.ev === 'notes').length >= 33);
    await page.waitForTimeout(300);
    const [x, y] = await screenpoint(page, 60, 180);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.waitForTimeout(80);
    await page.mouse.up();
    await until(page, () => Module.skyplinkhost.record.trace.some(e => e.ev === 'text' && /6[0-3] Shots/.test(e.text)));
    await page.waitForTimeout(600); // the shot's notes (and an explosion's rumbles) are queued

    const { trace, tones, skippedtones } = await page.evaluate(() => Module.skyplinkhost.record);
    const asked = trace.flatMap(e => e.ev === 'tone' ? [Math.min(32767, Math.max(37, e.hz))]
                                   : e.ev === 'notes' ? notepitches(e.s) : e.ev === 'beep' ? [800] : []);
    assert.equal(asked[0], 1200, 'the start tone');
    assert.equal(skippedtones, 0);
    assert.deepEqual(tones.map(t => t.hz), asked.slice(0, tones.length));
    assert.ok(tones.length >= asked.length - 3, `${tones.length} of ${asked.length} tones scheduled`);
    const tick = 65536e3 / 1193182;
    assert.ok(Math.abs(tones[0].end - tones[0].start - 2 * tick) < 0.5, 'two ticks of 1200 Hz');
    for (let i = 1; i < tones.length; ++i) assert.ok(tones[i].start >= tones[i - 1].end - 1e-6, 'one voice');
    // The start tone reaches the speakers as a square wave at about -12 dBFS.
    const heard = await page.evaluate(() => window.heard);
    assert.ok(heard.some(h => Math.abs(h.hz - 1200) < 60 && h.peak > 0.2 && h.peak < 0.3),
              'a 1200 Hz window at a quarter of full scale');
  });

  it('stays responsive while the game waits for a button after Esc', step, async () => {
    await page.keyboard.press('Escape');
    await untiltext(page, 'Esc hit.  Game aborted!');
    const ticks = await page.evaluate(() => new Promise(done => {
      let timer = 0, frames = 0, running = true;
      const id = setInterval(() => ++timer, 10);
      const frame = () => { ++frames; if (running) requestAnimationFrame(frame); };
      requestAnimationFrame(frame);
      setTimeout(() => { clearInterval(id); running = false; done({ timer, frames }); }, 500);
    }));
    assert.ok(ticks.timer >= 25, `a 10 ms timer fired ${ticks.timer} times in 500 ms`);
    assert.ok(ticks.frames >= 10, `${ticks.frames} animation frames in 500 ms`);
    // The game polls the button every 5 ms, each poll a sleep of the page's.
    const idle = await busyshare(page, 500);
    assert.ok(idle < 0.5, `waiting for a button keeps the page busy ${(100 * idle).toFixed(0)} % of the time`);
    assert.ok(!(await texts(page)).some(t => t.startsWith('Play again')), 'the game still waits');
  });

  it('goes on after a click, and ends on the right button at the prompt', step, async () => {
    const [x, y] = await screenpoint(page, 160, 100);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.waitForTimeout(60);
    await page.mouse.up();
    await untiltext(page, 'Play again (L=Y,R=N)');
    await page.click('#mute');
    assert.equal(await page.textContent('#mute'), 'Sound: off');
    const muted = await page.evaluate(() => performance.now());
    await page.mouse.move(x, y);
    await page.mouse.down({ button: 'right' });
    await page.waitForTimeout(60);
    await page.mouse.up({ button: 'right' });
    await untiltext(page, " Thank's for playing:    Skyplink!");
    await page.waitForTimeout(300);
    assert.equal((await canvasmismatches(page)).bad, 0, 'the end screen in its own palette');
    // The beep that answers the button was scheduled, but muted.
    const { tones } = await page.evaluate(() => Module.skyplinkhost.record);
    assert.equal(tones[tones.length - 1].hz, 800);
    const after = await page.evaluate(t => window.heard.filter(h => h.t > t + 50), muted);
    assert.ok(after.length > 20 && after.every(h => h.peak < 0.01), 'silence once muted');
  });

  it('leaves on a key, with no error and no request beyond 127.0.0.1', step, async () => {
    await page.keyboard.press('Enter');
    await until(page, () => Module.skyplinkhost.record.exit !== null);
    assert.equal(await page.evaluate(() => Module.skyplinkhost.record.exit), 0);
    assert.match(await page.textContent('#status'), /ended/);
    assert.deepEqual(seen.errors, []);
    const origin = env.server.url;
    assert.ok(seen.requests.length >= 4);
    for (const url of seen.requests) assert.ok(url.startsWith(origin) || url.startsWith('data:'), url);
    assert.ok(env.server.requests.includes('/skyplink.wasm'));
  });
});
