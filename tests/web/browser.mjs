// What the browser tests share: the built page served on 127.0.0.1, Debian's
// chromium driven by playwright-core, and a record of every console message,
// page error and request of a page.
import { chromium } from 'playwright-core';
import { execFileSync, execSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
export const site = process.env.SKYPLINK_SITE || join(root, 'build-web/site');
export const native = process.env.SKYPLINK_NATIVE || join(root, 'build-test/apps/skyplink');
export const scripts = join(here, 'scripts');

function chromiumpath() {
  return process.env.CHROMIUM || execSync('command -v chromium', { encoding: 'utf8' }).trim();
}

export async function launch() {
  const server = await serve({ '/': site, '/scripts/': scripts });
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // Chromium refuses root otherwise
  const browser = await chromium.launch({ executablePath: chromiumpath(), headless: true, args });
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A new page that keeps what went wrong on it and where it went; init runs
// in it before the page's own scripts; options add to the page's (hasTouch
// for a touch screen).
export async function openpage(browser, url, init, options) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 }, ...options });
  if (init) await page.addInitScript(init);
  const seen = { errors: [], requests: [] };
  page.on('console', m => {
    // The hint that the tests' own canvas readbacks could be faster is theirs, not the page's.
    if ((m.type() === 'error' || m.type() === 'warning') && !m.text().startsWith('Canvas2D: Multiple readback')) {
      seen.errors.push(m.text());
    }
  });
  page.on('pageerror', e => seen.errors.push(e.message));
  page.on('request', r => seen.requests.push(r.url()));
  await page.goto(url);
  return { page, seen };
}

// Runs the native program on a headless script in a fresh folder: its trace
// lines and the bytes of each shot it wrote.
export function runnative(script, clock) {
  const work = mkdtempSync(join(tmpdir(), 'skyplink-native-'));
  const out = execFileSync(native, ['--headless', '--clock', String(clock), '--script', join(scripts, script)],
                           { cwd: work, encoding: 'utf8' });
  const trace = out.split('\n').filter(Boolean).map(l => JSON.parse(l));
  const shots = {};
  for (const e of trace.filter(e => e.ev === 'shot')) shots[e.file] = readFileSync(join(work, e.file));
  return { lines: out, trace, shots };
}

// Waits in the page until fn (run in the page) returns something truthy.
export function until(page, fn, arg, timeout = 15000) {
  return page.waitForFunction(fn, arg, { timeout, polling: 20 });
}

// Every pixel of the canvas (one sample inside each block of the whole-
// multiple picture) against palette[frame buffer], both read in one go;
// those within 16 pixels of skip ({ x, y }, the mouse cursor's spot) aside.
export function canvasmismatches(p, skip) {
  return p.evaluate(skip => {
    const fb = HEAPU8.slice(Module._web_framebuffer(), Module._web_framebuffer() + 64000);
    const dac = HEAPU8.slice(Module._web_colourtable(), Module._web_colourtable() + 768);
    const canvas = document.getElementById('screen');
    const fx = canvas.width / 320, fy = canvas.height / 200;
    const px = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const widen = v => (v << 2) | (v >> 4);
    let bad = 0;
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        if (skip && Math.abs(x - skip.x) <= 16 && Math.abs(y - skip.y) <= 16) continue;
        const at = 4 * ((y * fy + (fy >> 1)) * canvas.width + x * fx + (fx >> 1));
        const c = fb[y * 320 + x];
        for (let k = 0; k < 3; ++k) if (px[at + k] !== widen(dac[3 * c + k])) ++bad;
        if (px[at + 3] !== 255) ++bad;
      }
    }
    return { bad, fx, fy };
  }, skip);
}

// The canvas point of the centre of screen pixel (x, y).
export async function screenpoint(p, x, y) {
  const r = await p.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return [r.left + (x + 0.5) * r.width / 320, r.top + (y + 0.5) * r.height / 200];
}

// The share of wall time the page's main thread spent in tasks over ms: a
// wait that spun instead of sleeping would keep it near 1.
export async function busyshare(p, ms) {
  const cdp = await p.context().newCDPSession(p);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
  const before = await busy();
  await p.waitForTimeout(ms);
  const share = (await busy() - before) / (ms / 1000);
  await cdp.detach();
  return share;
}
