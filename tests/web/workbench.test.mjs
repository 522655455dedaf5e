// The workbench's page used the way a person uses it: a box drawn with the
// mouse, saved with Ctrl+S and offered as a download that holds the frame
// buffer as a PCX file; the PNG export declined; a picture added from disk
// opened with Ctrl+O; the page's own Save as button; the keys on F1. Along the way: the
// canvas against the frame buffer, no page errors, nothing but 127.0.0.1.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { busyshare, canvasmismatches, launch, openpage, screenpoint, site, until } from './browser.mjs';

const step = { timeout: 20000 };
const scene = fileURLToPath(new URL('../workbench/data/scene.pcx', import.meta.url));
let env, page, seen;
const downloads = [];
let mouse = { x: 300, y: 20 }; // where the mouse cursor is: the canvas differs there

// The frame buffer and colour table as they are now.
const machine = p => p.evaluate(() => ({
  fb: Array.from(HEAPU8.slice(Module._web_framebuffer(), Module._web_framebuffer() + 64000)),
  dac: Array.from(HEAPU8.slice(Module._web_colourtable(), Module._web_colourtable() + 768)),
}));

// A 320 x 200 PCX file of 8 bits in one plane: its pixels and palette, after
// the checks of its header, its run-length code and its palette block.
function readpcx(bytes) {
  const word = at => bytes[at] | bytes[at + 1] << 8;
  assert.deepEqual([...bytes.subarray(0, 4)], [10, 5, 1, 8], 'maker, version, run-length code, 8 bits');
  assert.deepEqual([word(4), word(6), word(8), word(10)], [0, 0, 319, 199], 'the window');
  assert.equal(bytes[65], 1, 'one plane');
  assert.equal(word(66), 320, 'bytes a line');
  const end = bytes.length - 769;
  assert.equal(bytes[end], 12, 'the palette block');
  const pixels = [];
  for (let at = 128; at < end && pixels.length < 64000;) {
    const b = bytes[at++];
    const run = b >= 0xc0 ? b & 0x3f : 1;
    const v = b >= 0xc0 ? bytes[at++] : b;
    for (let i = 0; i < run; ++i) pixels.push(v);
  }
  assert.equal(pixels.length, 64000, 'the pixels of 200 lines of 320');
  return { pixels, palette: [...bytes.subarray(end + 1)] };
}

const untilstatus = (p, text) =>
  until(p, t => document.getElementById('status').textContent.includes(t), text);
const shown = (p, text) =>
  until(p, t => Module.skyplinkhost.record.trace.some(e => e.ev === 'text' && e.text.includes(t)), text);

async function at(x, y) {
  mouse = { x, y };
  const [px, py] = await screenpoint(page, x, y);
  await page.mouse.move(px, py, { steps: 4 });
  await page.waitForTimeout(60);
}
async function button(which, down) {
  await (down ? page.mouse.down({ button: which }) : page.mouse.up({ button: which }));
  await page.waitForTimeout(60);
}
// A tool started with its key, one click at (x, y), and Esc.
async function oneclick(key, x, y, which) {
  await page.keyboard.press(key);
  await at(x, y);
  await button(which, true);
  await button(which, false);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(200);
}

describe('the workbench on its page', () => {
  before(async () => {
    env = await launch();
    ({ page, seen } = await openpage(env.browser, env.server.url + 'workbench.html'));
    page.on('download', d => downloads.push(d));
  });
  after(async () => { await env.close(); });

  it('opens with its bar, pixel for pixel through the palette, linked with the game', step, async t => {
    await until(page, () => window.Module && Module.skyplinkhost && Module.skyplinkhost.record.presents > 0);
    await shown(page, 'both');
    await at(mouse.x, mouse.y);
    await page.waitForTimeout(100); // the frame after the last drawing is presented
    assert.equal((await canvasmismatches(page, mouse)).bad, 0);
    const busy = await busyshare(page, 500);
    assert.ok(busy < 0.25, `waiting for a command keeps the page busy ${(100 * busy).toFixed(0)} % of the time`);
    assert.equal(await page.getAttribute('a[href="index.html"]', 'href'), 'index.html');
    const game = await page.evaluate(() => fetch('index.html').then(r => r.text()));
    assert.match(game, /href="workbench.html"/);
    const files = ['workbench.html', 'workbench-page.js', 'workbench.js', 'workbench.wasm'];
    const gzip = files.reduce((n, f) => n + gzipSync(readFileSync(join(site, f)), { level: 9 }).length, 0);
    t.diagnostic(`the workbench's page is ${(gzip / 1024).toFixed(1)} KiB gzipped`);
  });

  it('draws a box and offers what Ctrl+S saves as a download: a PCX of the screen', step, async () => {
    await page.keyboard.press('Tab'); // the bar down: the screen is the picture
    await page.keyboard.press('b');
    await at(60, 50);
    await button('right', true); // sizes the box from its corner
    await at(140, 120);
    await button('right', false);
    await button('left', true); // draws it
    await button('left', false);
    await button('right', true); // both together end the tool
    await button('left', true);
    await button('left', false);
    await button('right', false);
    await page.waitForTimeout(200);
    const drawn = await machine(page);
    assert.ok(drawn.fb.filter(v => v !== 0).length > 2000, 'a box on the black screen');
    assert.equal((await canvasmismatches(page, mouse)).bad, 0);

    const saved = page.waitForEvent('download', { timeout: 10000 });
    await page.keyboard.press('Control+s');
    await shown(page, 'Save as:');
    await page.keyboard.press('Enter'); // the name offered, picture.pcx
    const download = await saved;
    assert.equal(download.suggestedFilename(), 'picture.pcx');
    const pcx = readpcx(readFileSync(await download.path()));
    assert.deepEqual(pcx.pixels, drawn.fb);
    assert.deepEqual(pcx.palette.map(v => v >> 2), drawn.dac);
    await untilstatus(page, 'picture.pcx is offered as a download');
    await page.waitForTimeout(200);
    assert.equal(downloads.length, 1, 'the file in the making is not offered');
  });

  it('says Ctrl+E makes no PNG here, and offers nothing', step, async () => {
    await page.keyboard.press('Control+e');
    await shown(page, 'PNG:');
    await page.keyboard.press('Enter');
    await untilstatus(page, 'Cannot make a PNG: Ctrl+S saves PCX');
    await page.waitForTimeout(200);
    assert.equal(downloads.length, 1);
    assert.deepEqual(await page.evaluate(() => Module.FS.readdir('/pictures')), ['.', '..', 'picture.pcx']);
  });

  it('puts a picture from disk in the folder, where Ctrl+O opens it', step, async () => {
    await page.setInputFiles('#pick', scene);
    await untilstatus(page, 'scene.pcx is in the folder');
    assert.equal(downloads.length, 1, 'an added picture is not offered back');
    await page.keyboard.press('Control+o');
    await shown(page, 'Open:');
    await page.keyboard.type('scene.pcx');
    await page.keyboard.press('Enter');
    await untilstatus(page, 'Loaded scene.pcx');
    await page.waitForTimeout(200);
    const want = readpcx(readFileSync(scene));
    const now = await machine(page);
    assert.deepEqual(now.fb, want.pixels);
    assert.deepEqual(now.dac, want.palette.map(v => v >> 2));
    assert.equal((await canvasmismatches(page, mouse)).bad, 0);
  });

  it('types Ctrl+W for the person from its Save as button, which the browser keeps', step, async () => {
    await page.click('#saveas');
    await shown(page, 'Save as:');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'saveas', 'keys go back to the program');
    await page.keyboard.press('Control+ArrowRight'); // blanks the field from the cursor on
    const saved = page.waitForEvent('download', { timeout: 10000 });
    await page.keyboard.type('copy.pcx');
    await page.keyboard.press('Enter');
    const download = await saved;
    assert.equal(download.suggestedFilename(), 'copy.pcx');
    assert.deepEqual(readpcx(readFileSync(await download.path())).pixels, (await machine(page)).fb);
    assert.equal(downloads.length, 2);
  });

  it('shows its keys on F1 and goes back on a key', step, async () => {
    const before = await machine(page);
    await page.keyboard.press('F1');
    await shown(page, 'PIXOLA Workbench: keys');
    await page.keyboard.press('Space');
    await shown(page, 'PIXOLA Workbench: the mouse');
    await page.keyboard.press('Space');
    await page.waitForTimeout(200);
    assert.deepEqual((await machine(page)).fb, before.fb, 'the picture back as it was');
  });

  it('lists on the page the help F1 shows', step, async () => {
    const help = await page.textContent('#help');
    for (const line of ['PIXOLA Workbench: keys', 'Z    zoom on/off', ',    eyedropper', 'Esc ends any tool.']) {
      assert.ok(help.includes(line), line);
    }
  });

  it('draws with the pencil, zoomed pixel by pixel, takes a colour, stamps a brush', step, async () => {
    await page.click('#blank');
    await page.waitForTimeout(300);
    if (await page.evaluate(() => Module.skyplinkhost.record.trace.some(e => e.ev === 'text' && e.text.includes('Clear anyway')))) {
      await page.keyboard.press('y');
    }
    await page.waitForTimeout(200);
    // Zoom 4 about (100, 100): the view shows (60, 76) at its top left.
    await at(100, 100);
    await page.keyboard.press('z');
    await oneclick('.', 6, 6, 'left');
    let now = await machine(page);
    assert.equal(now.fb[320 * 77 + 61], 15, 'the pencil painted the pixel the view shows there');
    assert.equal(now.fb.slice(0, 320 * 192).filter(v => v !== 0).length, 1);
    // The canvas shows that pixel 4 x 4 wide at (4..7, 4..7).
    const shownzoom = await page.evaluate(() => {
      const c = document.getElementById('screen');
      const fx = c.width / 320, fy = c.height / 200;
      const d = c.getContext('2d').getImageData(Math.floor(5.5 * fx), Math.floor(5.5 * fy), 1, 1).data;
      const e = c.getContext('2d').getImageData(Math.floor(2.5 * fx), Math.floor(2.5 * fy), 1, 1).data;
      return [d[0], e[0]];
    });
    assert.ok(shownzoom[0] > 200 && shownzoom[1] < 50, `the zoomed view on the canvas: ${shownzoom}`);
    await page.keyboard.press('z');
    // The eyedropper: a right click on that pixel makes 15 the right colour.
    await oneclick(',', 61, 77, 'right');
    // The pencil's right button now draws in it.
    await oneclick('.', 200, 150, 'right');
    assert.equal((await machine(page)).fb[320 * 150 + 200], 15, 'the right colour taken by the eyedropper');
    // The brush: a 3 x 3 grab about the pixel, stamped at (150, 100).
    await page.keyboard.press('/');
    await at(60, 76);
    await button('right', true);
    await at(61, 77);
    await at(62, 78);
    await button('right', false);
    await at(150, 100);
    await button('left', true);
    await button('left', false);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(200);
    now = await machine(page);
    assert.equal(now.fb[320 * 101 + 151], 15, 'the brush stamped');
    assert.equal(now.fb[320 * 77 + 61], 15);
  });

  it('keeps its own keys from the browser: Ctrl+Z, Ctrl+Y, Ctrl+Shift+F1, F5', step, async () => {
    await page.evaluate(() => {
      window.claimed = [];
      window.addEventListener('keydown', e => {
        if (!['Control', 'Shift'].includes(e.key)) window.claimed.push(e.key + ' ' + e.defaultPrevented);
      });
    });
    for (const key of ['Control+z', 'Control+y', 'Control+Shift+F1', 'F5']) await page.keyboard.press(key);
    await page.waitForTimeout(200);
    assert.deepEqual(await page.evaluate(() => window.claimed), ['z true', 'y true', 'F1 true', 'F5 true']);
  });

  it('left no page or console errors, and asked only 127.0.0.1', step, async () => {
    assert.deepEqual(seen.errors, []);
    assert.equal(await page.evaluate(() => Module.skyplinkhost.record.exit), null, 'still running');
    const origin = env.server.url.replace(/\/$/, '');
    assert.ok(seen.requests.length >= 4);
    for (const url of seen.requests) {
      assert.ok(url.startsWith(origin) || url.startsWith('blob:' + origin) || url.startsWith('data:'), url);
    }
    assert.ok(env.server.requests.includes('/workbench.wasm'));
  });
});
