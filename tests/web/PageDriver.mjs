// Serves the web build and drives it in Debian's Chromium, headless on SwiftShader (software
// WebGL 2), through puppeteer-core: what the browser test and tools/web-measure.mjs share.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const repo = fileURLToPath(new URL('../..', import.meta.url));

// The phone of the tests: a 390 x 844 portrait screen at 3 device pixels per CSS pixel, by touch.
export const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// tools/web-serve.py on a free port of 127.0.0.1; resolves to { url, stop }. `isolated: false`
// leaves out the cross-origin isolation headers.
export function serve(dir, { isolated = true } = {}) {
  const args = [join(repo, 'tools/web-serve.py'), dir, '--port', '0', '--until-stdin-closes'];
  if (!isolated) args.push('--no-isolation');
  const server = spawn('python3', args, { stdio: ['pipe', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`tools/web-serve.py exited with ${code}`)));
    createInterface({ input: server.stdout }).once('line', (line) => {
      const url = line.match(/http:\/\/\S+/)?.[0];
      if (!url) reject(new Error(`tools/web-serve.py said: ${line}`));
      resolve({ url, stop: () => server.kill() });
    });
  });
}

function chromiumPath() {
  return process.env.ORVANE_CHROMIUM || '/usr/bin/chromium';
}

// A browser with its own profile folder (where IndexedDB keeps the save), reused across launches
// of one Profile so a reload or a new browser finds what the last one stored.
export class Profile {
  constructor() {
    this.dir = mkdtempSync(join(tmpdir(), 'orvane-chromium-'));
  }

  async launch(viewport = kPhone, extraArgs = []) {
    const args = [
      ...extraArgs,
      '--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-features=Translate,MediaRouter', '--autoplay-policy=user-gesture-required',
      `--window-size=${viewport.width},${viewport.height}`,
    ];
    // Chromium refuses to start as root with its sandbox on; a user's run keeps it.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return puppeteer.launch({
      executablePath: chromiumPath(), headless: true, args, userDataDir: this.dir, defaultViewport: viewport,
    });
  }

  remove() {
    rmSync(this.dir, { recursive: true, force: true });
  }
}

// One page of the game, with every console line kept (the errors apart) and the program's probe.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      const text = m.text();
      this.lines.push(text);
      // WebGL's complaints are warnings to the browser, faults of the renderer to us.
      if (m.type() === 'error' || text.startsWith('WebGL:')) this.errors.push(text);
    });
    page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
  }

  static async open(browser, url) {
    const pages = await browser.pages();
    const game = new GamePage(pages[0] || (await browser.newPage()));
    await game.page.goto(url);
    return game;
  }

  // Everything the program reports (engine/app/PageProbe.cpp); null before it runs.
  probe() {
    return this.page.evaluate(() => (globalThis.Module?.calledRun ? Module.probe('Player') : null));
  }

  savedText(key) {
    return this.page.evaluate((k) => Module.savedText(k), key);
  }

  // How often the program asked the page to store its save so far (after commits, when hidden).
  storeAsks() {
    return this.page.evaluate(() => Module.save.asked);
  }

  // Resolves once every ask up to `asked` has reached IndexedDB.
  async waitForStored(asked, timeoutMs = 20000) {
    const start = Date.now();
    while ((await this.page.evaluate(() => Module.save.stored)) < asked) {
      if (Date.now() - start > timeoutMs) throw new Error('the save never reached IndexedDB');
      await sleep(50);
    }
  }

  // Stores the save folder as it is now, asked by the test itself.
  async storeSaveNow() {
    await this.waitForStored(await this.page.evaluate(() => (Module.persistSave(), Module.save.asked)));
  }

  message() {
    return this.page.evaluate(() => document.getElementById('message').textContent);
  }

  async waitFor(what, test, timeoutMs = 60000) {
    const start = Date.now();
    for (;;) {
      const probe = await this.probe();
      if (probe && test(probe)) return probe;
      if (this.errors.length) throw new Error(`${what}: the page logged an error: ${this.errors[0]}`);
      if (Date.now() - start > timeoutMs) throw new Error(`${what}: not within ${timeoutMs} ms (${JSON.stringify(probe)})`);
      await sleep(50);
    }
  }

  // Waits until the game scene has stepped `frames` frames; resolves to the probe.
  waitForGame(frames = 1) {
    return this.waitFor('the game scene', (p) => p.scene === 'Game' && p.frames >= frames);
  }

  // Touches through the DevTools protocol, which SDL receives as finger events. Points are CSS
  // pixels of the canvas: (0, 0) its top left, (1, 1) its bottom right.
  async canvasPoint(u, v) {
    const box = await this.page.$eval('#canvas', (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    return { x: box.x + u * box.width, y: box.y + v * box.height };
  }

  async touch(type, point) {
    const session = await this.cdp();
    await session.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
    });
  }

  async cdp() {
    this.session ??= await this.page.createCDPSession();
    return this.session;
  }

  async tap(u, v) {
    const at = await this.canvasPoint(u, v);
    await this.touch('touchStart', at);
    await sleep(80);
    await this.touch('touchEnd', at);
  }

  // Presses at `from`, moves to `to` in steps, holds there for `holdMs`, lets go.
  async drag(from, to, holdMs) {
    const a = await this.canvasPoint(...from);
    const b = await this.canvasPoint(...to);
    await this.touch('touchStart', a);
    const steps = 10;
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps });
      await sleep(30);
    }
    await sleep(holdMs);
    await this.touch('touchEnd', b);
  }
}
