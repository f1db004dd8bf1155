// The web build's figures, for docs/web.md: download size (gzip -9 of what the page fetches), the
// time from page load to the program's first frame and to the game scene, and the game's frame
// rate at 540 x 960 in headless Chromium on SwiftShader while the bot plays.
//   node tools/web-measure.mjs [--build DIR] [--seconds S] [--size WxH] [--only] [--profile FILE.cpuprofile]
// --only measures the frame rate alone (at --size, default 540x960).
// Needs tests/web's puppeteer-core (tools/web-test.sh installs it).
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import { GamePage, Profile, kPhone, serve, sleep } from '../tests/web/PageDriver.mjs';

const { values: opts } = parseArgs({
  options: {
    build: { type: 'string', default: 'build/web' },
    seconds: { type: 'string', default: '30' },
    profile: { type: 'string' },
    size: { type: 'string', default: '540x960' },
    only: { type: 'boolean', default: false },
  },
});

function downloadSizes(dir) {
  const files = ['orvane.html', 'orvane.js', 'orvane.worker.js', 'orvane.wasm', 'orvane.data'];
  const rows = files.map((f) => {
    const bytes = readFileSync(join(dir, f));
    return { file: f, bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  rows.push({ file: 'total', bytes: rows.reduce((s, r) => s + r.bytes, 0), gzip: rows.reduce((s, r) => s + r.gzip, 0) });
  return rows;
}

const mb = (n) => (n / 1e6).toFixed(2);

// CPU seconds spent so far by the browser's processes of `profileDir`, by process type (the GPU
// process runs SwiftShader: its CPU time is what drawing costs, whatever else loads the machine).
function cpuSecondsByType(profileDir) {
  const ticks = 100;  // USER_HZ
  const out = {};
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let cmd;
    let stat;
    try {
      cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch {
      continue;
    }
    if (!cmd.includes(profileDir)) continue;
    const type = cmd.match(/--type=([a-z-]+)/)?.[1] || 'browser';
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    out[type] = (out[type] || 0) + (Number(fields[11]) + Number(fields[12])) / ticks;
  }
  return out;
}

// Page load to the program's first frame, and to the first frame of the game scene (after the
// splash's logos, which a tap after the first one skips; `direct` starts in the game scene).
async function startTimes(profile, url, direct = false) {
  const browser = await profile.launch(kPhone);
  try {
    const game = await GamePage.open(browser, direct ? `${url}?args=--scene,Game` : url);
    const sinceLoad = () => game.page.evaluate(() => performance.now());
    await game.waitFor('the first frame', (p) => p.frames >= 1);
    const firstFrame = await sinceLoad();
    await game.waitForGame(1);
    const gameScene = await sinceLoad();
    return { firstFrame, gameScene };
  } finally {
    await browser.close();
  }
}

// Frames the game stepped per second of wall time while the bot plays, from a fresh save.
async function frameRate(profile, url, seconds) {
  const cpuDir = profile.dir;
  const [width, height] = opts.size.split('x').map(Number);
  const browser = await profile.launch({ width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  try {
    const game = await GamePage.open(browser, `${url}?args=--autoplay,--seed,4`);
    await game.waitForGame(60);
    const session = opts.profile ? await game.cdp() : null;
    if (session) {
      await session.send('Profiler.enable');
      await session.send('Profiler.setSamplingInterval', { interval: 500 });
      await session.send('Profiler.start');
    }
    const a = await game.probe();
    const cpuA = cpuSecondsByType(cpuDir);
    const t0 = Date.now();
    await sleep(seconds * 1000);
    const b = await game.probe();
    const cpuB = cpuSecondsByType(cpuDir);
    const elapsed = (Date.now() - t0) / 1000;
    if (session) {
      const { profile: cpu } = await session.send('Profiler.stop');
      writeFileSync(opts.profile, JSON.stringify(cpu));
    }
    if (game.errors.length) console.log('console errors:', game.errors.slice(0, 5));
    const frames = b.frames - a.frames;
    const cpuPerFrame = {};
    for (const t of Object.keys(cpuB)) cpuPerFrame[t] = (((cpuB[t] - (cpuA[t] || 0)) / frames) * 1000).toFixed(1);
    return { fps: frames / elapsed, frames, elapsed, cpuPerFrame, render: b.render };
  } finally {
    await browser.close();
  }
}

const server = await serve(opts.build);
const profile = new Profile();
try {
  if (opts.only) {
    const rate = await frameRate(profile, server.url, Number(opts.seconds));
    console.log(`${rate.fps.toFixed(1)} fps, CPU ms per frame ${JSON.stringify(rate.cpuPerFrame)} ${JSON.stringify(rate.render)}`);
  } else {
  console.log('download (bytes, gzip -9):');
  for (const r of downloadSizes(opts.build)) console.log(`  ${r.file.padEnd(17)} ${mb(r.bytes)} MB  ${mb(r.gzip)} MB`);
  const times = await startTimes(profile, server.url);
  console.log(`page load to the first frame: ${(times.firstFrame / 1000).toFixed(2)} s`);
  console.log(`page load to the game scene (splash logos included): ${(times.gameScene / 1000).toFixed(2)} s`);
  const directProfile = new Profile();
  const direct = await startTimes(directProfile, server.url, true);
  directProfile.remove();
  console.log(`page load to the first playable frame, started in the game scene: ${(direct.gameScene / 1000).toFixed(2)} s`);
  const rateProfile = new Profile();
  const rate = await frameRate(rateProfile, server.url, Number(opts.seconds));
  rateProfile.remove();
  console.log(`bot at 540 x 960: ${rate.fps.toFixed(1)} frames per second (${rate.frames} frames in ${rate.elapsed.toFixed(1)} s)`);
  console.log(`  CPU ms per frame by browser process: ${JSON.stringify(rate.cpuPerFrame)}`);
  }
} finally {
  server.stop();
  profile.remove();
}
