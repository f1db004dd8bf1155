// The web build in a real browser: headless Chromium on SwiftShader, a phone's viewport, touch.
// Plays the page from load to the game scene, walks the miner by a drag on the joystick, opens the
// pause menu by a tap, reloads and finds the save, kills the browser during play and finds the save
// again, and gives the page a damaged save. Any console error fails it.
//   node --test tests/web/BrowserTest.mjs   (ORVANE_WEB_BUILD names the build, default build/web;
//   tools/web-test.sh builds it and runs this)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, Profile, kPhone, serve, sleep } from './PageDriver.mjs';

const buildDir = process.env.ORVANE_WEB_BUILD || 'build/web';
const shotDir = process.env.ORVANE_WEB_SHOTS;  // set to keep the pictures of docs/web.md

const server = await serve(buildDir);
const profile = new Profile();

// Canvas points (fractions of the 9:16 column): the joystick's area and the HUD's pause button.
const kJoystickStart = [0.5, 0.8];
const kJoystickUp = [0.5, 0.68];
const kPauseButton = [0.91, 0.055];

// The whole phone screen, at half its device pixels.
async function shot(game, name) {
  if (!shotDir) return;
  const clip = { x: 0, y: 0, width: kPhone.width, height: kPhone.height, scale: 0.5 };
  await game.page.screenshot({ path: `${shotDir}/${name}.png`, clip });
}

function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

async function ironNow(game) {
  return Number((await game.savedText('Currency-Iron')) || 0);
}

// The iron the developer key F1 adds, saved as the currency's text; resolves once the program has
// committed it and asked the page to store the commit in IndexedDB, and the page has. (Frames may
// be slow on a loaded machine: everything here waits for a state, not for a time.)
async function addIronAndStore(game) {
  const before = await ironNow(game);
  const asked = await game.storeAsks();
  await game.page.keyboard.press('F1');
  for (let i = 0; i < 400 && (await ironNow(game)) === before; ++i) await sleep(50);
  const after = await ironNow(game);
  assert.ok(after > before, `F1 added no iron (${before} -> ${after})`);
  await game.waitFor('the commit of the iron', (p) => p.unsaved === 0, 20000);
  const askedAfterCommit = await game.storeAsks();
  assert.ok(askedAfterCommit > asked, 'the commit asked the page to store the save');
  await game.waitForStored(askedAfterCommit);
  return after;
}

function assertNoErrors(game) {
  assert.deepEqual(game.errors, [], 'console errors');
}

let iron = 0;

test('the page loads, walks by a drag, pauses by a tap and keeps its save across a reload', async () => {
  const browser = await profile.launch();
  try {
    const game = await GamePage.open(browser, server.url);
    assert.ok(await game.page.evaluate(() => self.crossOriginIsolated), 'the page is cross-origin isolated');
    if (shotDir) {
      await game.waitFor('the splash logo', (p) => (p.scene === 'Splash' && p.frames >= 20) || p.scene === 'Game');
      await shot(game, 'web-splash');
    }
    const start = (await game.waitForGame(30)).position;
    assert.ok(start, 'the game scene has a player');
    await shot(game, 'web-game');

    // (Headless Chromium lets audio start without a gesture, so only the "after" is seen here.)
    const audio = () => game.page.evaluate(() => Module.SDL2?.audioContext?.state);
    await game.drag(kJoystickStart, kJoystickUp, 1500);
    const walked = (await game.probe()).position;
    assert.ok(distance(start, walked) > 0.5, `the drag walked the miner ${distance(start, walked)} units`);
    assert.equal(await audio(), 'running', 'the first touch starts the sound');
    const page = await game.page.evaluate(() => ({ scrollY, scale: visualViewport.scale }));
    assert.deepEqual(page, { scrollY: 0, scale: 1 }, 'a drag neither scrolls nor zooms the page');

    iron = await addIronAndStore(game);

    await game.tap(...kPauseButton);
    const paused = await game.waitFor('the pause menu', (p) => p.timeScale === 0, 5000);
    assert.equal(paused.timeScale, 0);
    assert.ok(game.lines.some((l) => l.includes('[PauseMenu] Opened')), 'the pause menu opened');
    await shot(game, 'web-pause');
    await game.page.keyboard.press('Escape');
    await game.waitFor('the game again', (p) => p.timeScale === 1, 5000);

    const beforeReload = await ironNow(game);
    await game.page.reload();
    await game.waitForGame(5);
    const reloaded = await ironNow(game);
    assert.ok(reloaded >= iron && reloaded <= beforeReload, `the iron survives a reload (${iron}..${beforeReload}: ${reloaded})`);
    iron = reloaded;
    assertNoErrors(game);
  } finally {
    await browser.close();
  }
});

test('a browser killed during play leaves a save that loads', async () => {
  let browser = await profile.launch();
  let game;
  let atKill;
  try {
    game = await GamePage.open(browser, server.url);
    await game.waitForGame(5);
    assert.equal(await ironNow(game), iron, 'the iron of the first test');
    iron = await addIronAndStore(game);
    await game.drag(kJoystickStart, kJoystickUp, 500);  // still playing when the kill comes
    atKill = await ironNow(game);
    assertNoErrors(game);
  } finally {
    const exited = new Promise((resolve) => browser.process().once('exit', resolve));
    browser.process().kill('SIGKILL');
    await exited;
  }

  browser = await profile.launch();
  try {
    game = await GamePage.open(browser, server.url);
    await game.waitForGame(5);
    const loaded = await ironNow(game);
    // What reached IndexedDB before the kill, at least; what was played after it, at most.
    assert.ok(loaded >= iron && loaded <= atKill, `the iron stored before the kill (${iron}..${atKill}: ${loaded})`);
    assert.ok(!game.lines.some((l) => l.includes('not a usable store')), 'the save was whole');
    assertNoErrors(game);
  } finally {
    await browser.close();
  }
});

test('a damaged save in IndexedDB is kept aside and the game starts fresh', async () => {
  const browser = await profile.launch();
  try {
    const game = await GamePage.open(browser, server.url);
    await game.waitForGame(5);
    // Garbage in the save's place while the program is paused (as on a hidden page: flushed, and
    // its background checkpoint done), stored in IndexedDB.
    await game.page.evaluate(() => Module._orvane_page_hidden());
    await sleep(1000);
    await game.page.evaluate(() => {
      FS.writeFile('/save/save.db', new Uint8Array(8192).fill(0x5a));
      for (const f of ['/save/save.db-wal', '/save/save.db-shm']) if (FS.analyzePath(f).exists) FS.unlink(f);
    });
    await game.storeSaveNow();
    await game.page.reload();
    await game.waitForGame(5);
    assert.ok(game.lines.some((l) => l.includes('not a usable store')), 'the damaged save was reported');
    const kept = await game.page.evaluate(() => FS.readdir('/save').filter((f) => f.includes('broken')));
    assert.equal(kept.length, 1, `the damaged save is kept aside (${kept})`);
    assert.equal(await game.savedText('Currency-Iron'), '', 'the fresh save holds no iron');
    assertNoErrors(game);
  } finally {
    await browser.close();
  }
});

test('a browser without WebGL 2, or a page without isolation, says why it cannot start', async () => {
  const cases = [
    { why: 'no WebGL 2', args: ['--disable-webgl2'], isolated: true, expect: /needs WebGL 2/ },
    { why: 'no isolation', args: [], isolated: false, expect: /cross-origin isolation/ },
  ];
  for (const c of cases) {
    const plain = await serve(buildDir, { isolated: c.isolated });
    const fresh = new Profile();
    const browser = await fresh.launch(undefined, c.args);
    try {
      const game = await GamePage.open(browser, plain.url);
      await sleep(500);
      assert.match(await game.message(), c.expect, c.why);
      assert.equal(await game.probe(), null, `${c.why}: the program did not start`);
    } finally {
      await browser.close();
      plain.stop();
      fresh.remove();
    }
  }
});

test.after(() => {
  server.stop();
  profile.remove();
});
