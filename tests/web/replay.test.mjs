// The same headless script, run by the native program and replayed in the
// page (the headless backend's virtual clock inside the browser build), gives
// the same trace line for line, and the same frame buffer and colour table at
// every shot.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { launch, openpage, runnative, scripts, until } from './browser.mjs';
import { serve } from './server.mjs';

const sha = bytes => createHash('sha256').update(bytes).digest('hex');
let env;

before(async () => { env = await launch(); });
after(async () => { await env.close(); });

test('a replayed round matches the native run at every shot', { timeout: 60000 }, async () => {
  const reference = runnative('round.script', 4321);
  assert.ok(Object.keys(reference.shots).length >= 6, 'the script takes a shot at each stage');

  const { page, seen } = await openpage(env.browser, env.server.url + '?script=scripts/round.script&clock=4321');
  await until(page, () => window.Module && Module.skyplinkhost && Module.skyplinkhost.record.exit !== null);
  const replay = await page.evaluate(names => {
    const FS = Module.FS;
    const shots = {};
    for (const n of names) shots[n] = Array.from(FS.readFile('/' + n));
    return { lines: FS.readFile('/round.script.trace', { encoding: 'utf8' }), shots };
  }, Object.keys(reference.shots));

  assert.equal(replay.lines, reference.lines);
  for (const [name, bytes] of Object.entries(reference.shots)) {
    assert.equal(sha(Buffer.from(replay.shots[name])), sha(bytes), name);
  }
  assert.deepEqual(seen.errors, []);
});

test('only a script beside the page is replayed', { timeout: 60000 }, async () => {
  const other = await serve({ '/': scripts }); // another origin, as a second server would be
  try {
    const port = new URL(env.server.url).port;
    const refused = [other.url + 'round.script', other.url.replace('http:', '') + 'round.script',
                     '//127.0.0.1:' + port + '/scripts/round.script', '/scripts/round.script', '../scripts/round.script',
                     'scripts/../scripts/round.script', 'javascript:alert(1)', 'data:text/plain,end',
                     '\\\\127.0.0.1\\round.script', 'scripts\\round.script'];
    for (const script of refused) {
      const { page, seen } = await openpage(env.browser, env.server.url + '?script=' + encodeURIComponent(script));
      await until(page, () => document.getElementById('status').textContent.startsWith('Cannot load the script'));
      assert.equal(await page.evaluate(() => document.getElementById('status').textContent),
                   'Cannot load the script: only a file beside the page can be replayed', script);
      const fetched = seen.requests.filter(u => !u.includes('?script='));
      assert.ok(!fetched.some(u => u.endsWith('round.script')), script + ' was fetched');
      assert.ok(!fetched.some(u => u.endsWith('skyplink.js')), script + ' started the game');
      await page.close();
    }
    assert.deepEqual(other.requests, []);
  } finally {
    await other.close();
  }
});
