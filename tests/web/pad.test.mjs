// A round with a gamepad (the Gamepad API, here a stand-in pad the test
// moves): J picks the joystick, the stick moves the crosshair from one end
// of the ground to the other, button A fires and goes on, B declines.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, until } from './browser.mjs';

let env;
before(async () => { env = await launch(); });
after(async () => { await env.close(); });

// The leftmost column of the crosshair: the only ink on the black ground.
const crosshairx = page => page.evaluate(() => {
  const fb = HEAPU8.subarray(Module._web_framebuffer(), Module._web_framebuffer() + 64000);
  let left = 320;
  for (let y = 165; y < 200; ++y) for (let x = 0; x < 320; ++x) if (fb[y * 320 + x] !== 0) left = Math.min(left, x);
  return left;
});

const pad = (page, change, arg) => page.evaluate(change, arg);
const untiltext = (page, text) =>
  until(page, t => Module.skyplinkhost.record.trace.some(e => e.ev === 'text' && e.text.includes(t)), text);

test('a gamepad aims, fires, goes on and declines', { timeout: 60000 }, async () => {
  const page = await env.browser.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  await page.addInitScript(() => {
    const button = () => ({ pressed: false, value: 0 });
    window.fakepad = { connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                       buttons: Array.from({ length: 16 }, button) };
    navigator.getGamepads = () => [window.fakepad];
  });
  await page.goto(env.server.url);
  await until(page, () => window.Module && Module.skyplinkhost && Module.skyplinkhost.record.presents > 0);
  await page.keyboard.press('j');
  await page.keyboard.press('Space');
  await untiltext(page, '64 Shots');
  await until(page, () => Module.skyplinkhost.record.trace.filter(e => e.ev === 'notes').length >= 33);
  await page.waitForTimeout(300);

  // The sprite's ink starts a column or so into its 16 x 16 cell.
  await pad(page, () => { fakepad.axes[0] = -1; });
  await page.waitForTimeout(200);
  const left = await crosshairx(page);
  assert.ok(left <= 2, `full left: ${left}`);
  await pad(page, () => { fakepad.axes[0] = 1; });
  await page.waitForTimeout(200);
  assert.equal(await crosshairx(page) - left, 303, 'full right: x 303, the last place it fits');
  await pad(page, () => { fakepad.axes[0] = 0; });
  await page.waitForTimeout(200);
  assert.equal(await crosshairx(page) - left, 2 * 95 - 40, 'at rest: the middle count');
  await pad(page, () => { fakepad.buttons[15].pressed = true; }); // the D-pad's right
  await page.waitForTimeout(200);
  assert.equal(await crosshairx(page) - left, 303, 'D-pad right');
  await pad(page, () => { fakepad.buttons[15].pressed = false; });

  const press = async b => {
    await pad(page, i => { fakepad.buttons[i].pressed = true; }, b);
    await page.waitForTimeout(100);
    await pad(page, i => { fakepad.buttons[i].pressed = false; }, b);
  };
  await pad(page, () => { fakepad.buttons[0].pressed = true; });
  await until(page, () => Module.skyplinkhost.record.trace.some(e => e.ev === 'text' && / 6[0-3] Shots/.test(e.text)));
  await pad(page, () => { fakepad.buttons[0].pressed = false; });

  await page.keyboard.press('Escape');
  await untiltext(page, 'Esc hit.');
  await press(0);
  await untiltext(page, 'Play again (A=Y,B=N)');
  await press(1);
  await untiltext(page, "Thank's for playing");
  await page.keyboard.press('x');
  await until(page, () => Module.skyplinkhost.record.exit === 0);
  assert.deepEqual(errors, []);
});
