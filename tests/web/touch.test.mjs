// The pages on a touch screen, with touch alone: the game's options from
// the buttons beside the canvas, a round aimed and fired with a finger, the
// prompts and the end screen answered with taps (two fingers for the right
// button); the workbench's left and right buttons as one and two fingers.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openpage, screenpoint, until } from './browser.mjs';

const step = { timeout: 20000 };
const touch = { hasTouch: true };
let env;

const shown = (p, text) =>
  until(p, t => Module.skyplinkhost.record.trace.some(e => e.ev === 'text' && e.text.includes(t)), text);
const shotsleft = p => p.evaluate(() => {
  const lines = Module.skyplinkhost.record.trace.filter(e => e.ev === 'text' && / Shots /.test(e.text));
  return Number(/(\d+) Shots/.exec(lines[lines.length - 1].text)[1]);
});

// Fingers on the screen through the browser's own touch input: each call
// gives the points down now (screen pixels of the picture), [] lifts them.
async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  return async (type, points) => {
    const touchPoints = [];
    for (const [i, [x, y]] of points.entries()) {
      const [px, py] = await screenpoint(page, x, y);
      touchPoints.push({ x: px, y: py, id: i });
    }
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
}

// A tap of one finger (page.touchscreen) at a screen pixel of the picture.
async function tap(page, x, y) {
  const [px, py] = await screenpoint(page, x, y);
  await page.touchscreen.tap(px, py);
}

async function tapkey(page, key) {
  const box = await page.locator(`#keys button[data-key="${key}"]`).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

describe('the pages on a touch screen', () => {
  before(async () => { env = await launch(); });
  after(async () => { await env.close(); });

  it('plays a round of the game, and leaves it, with touch alone', step, async () => {
    const { page, seen } = await openpage(env.browser, env.server.url, null, touch);
    await until(page, () => window.Module && Module.skyplinkhost && Module.skyplinkhost.record.presents > 0);
    assert.ok(await page.isVisible('#keys'), 'the keys beside the canvas');
    await tapkey(page, '3');
    await tapkey(page, ' ');
    await shown(page, 'Level  3');
    await until(page, () => Module.skyplinkhost.record.trace.filter(e => e.ev === 'notes').length >= 33);
    await page.waitForTimeout(300);

    // A finger held on the ground fires shot after shot where it is, and
    // fires no more once it lifts.
    const touchscreen = await fingers(page);
    const full = await shotsleft(page);
    await touchscreen('touchStart', [[60, 180]]);
    await touchscreen('touchMove', [[200, 180]]);
    await until(page, n => {
      const lines = Module.skyplinkhost.record.trace.filter(e => e.ev === 'text' && / Shots /.test(e.text));
      return Number(/(\d+) Shots/.exec(lines[lines.length - 1].text)[1]) <= n - 3;
    }, full);
    await touchscreen('touchEnd', []);
    await page.waitForTimeout(800);
    const lifted = await shotsleft(page);
    await page.waitForTimeout(800);
    assert.equal(await shotsleft(page), lifted, 'no shot once the finger is off');
    const aim = await page.evaluate(() => {
      const fb = HEAPU8.slice(Module._web_framebuffer(), Module._web_framebuffer() + 64000);
      let left = 320;
      for (let y = 161; y < 200; ++y) for (let x = 0; x < 320; ++x) if (fb[y * 320 + x] !== fb[199 * 320]) left = Math.min(left, x);
      return left;
    });
    assert.ok(aim > 150, `the crosshair followed the finger to the right (its left edge at ${aim})`);

    // Esc from its button; a tap goes on; two fingers say no; a tap ends.
    await tapkey(page, 'Escape');
    await shown(page, 'Esc hit.  Game aborted!');
    await tap(page, 160, 100);
    await shown(page, 'Play again (L=Y,R=N)');
    await touchscreen('touchStart', [[150, 100], [170, 100]]);
    await page.waitForTimeout(60);
    await touchscreen('touchEnd', []);
    await shown(page, " Thank's for playing:    Skyplink!");
    await page.waitForTimeout(300);
    await tap(page, 160, 100);
    await until(page, () => Module.skyplinkhost.record.exit !== null);
    assert.equal(await page.evaluate(() => Module.skyplinkhost.record.exit), 0);
    assert.deepEqual(seen.errors, []);
    await page.close();
  });

  it('takes one finger as the left button and two as the right in the workbench', step, async () => {
    const { page, seen } = await openpage(env.browser, env.server.url + 'workbench.html', null, touch);
    await until(page, () => window.Module && Module.skyplinkhost && Module.skyplinkhost.record.presents > 0);
    await shown(page, 'both');
    await page.keyboard.press('Tab'); // the bar down: the screen is the picture
    await page.keyboard.press('b');
    const touchscreen = await fingers(page);
    const drawn = () => page.evaluate(() =>
      HEAPU8.slice(Module._web_framebuffer(), Module._web_framebuffer() + 64000).filter(v => v !== 0).length);
    // Two fingers drag the box's size (the right button), one tap draws it.
    await touchscreen('touchStart', [[60, 50], [70, 50]]);
    for (const [x, y] of [[80, 70], [110, 95], [140, 120]]) {
      await page.waitForTimeout(40);
      await touchscreen('touchMove', [[x, y], [x + 10, y]]);
    }
    await page.waitForTimeout(60);
    await touchscreen('touchEnd', []);
    await page.waitForTimeout(200);
    const sized = await drawn();
    await tap(page, 140, 120);
    await page.waitForTimeout(300);
    assert.ok(await drawn() > sized + 2000, 'the tap drew the box the two fingers sized');
    assert.deepEqual(seen.errors, []);
    await page.close();
  });
});
