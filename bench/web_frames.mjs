// The browser build's own frame work in the campaign's densest boss fight (stage 40's) on a slow
// phone: headless Chromium at a 390 × 844 viewport with the CPU slowed (4× by default). The
// autoplay pilot flies the stage, fast-forwarded (the developer key) to the boss; then the frames
// of `--seconds` of the fight at normal speed are measured by the game itself (skyProbe('frames'):
// the ticks and the drawing's GL calls, not the browser's compositing) and printed with the
// browser's own frame rate over the same time.
//
//   node bench/web_frames.mjs [--dir build-web/app] [--cpu 4] [--stage 40] [--seconds 20]
// Needs the browser build (scripts/web.sh --build) and web/node_modules (npm ci in web/).
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'web', 'package.json'));
const puppeteer = require('puppeteer-core');
const { serve } = await import(path.join(here, '..', 'web', 'serve.mjs'));

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const dir = opt('--dir', path.join(here, '..', 'build-web', 'app'));
const cpu = Number(opt('--cpu', '4'));
const stage = Number(opt('--stage', '40'));
const seconds = Number(opt('--seconds', '20'));

const { server, url } = await serve({ dir, port: 0 });
const profile = mkdtempSync(path.join(os.tmpdir(), 'skyfold-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  protocolTimeout: 600000,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
    '--autoplay-policy=no-user-gesture-required'],
});

try {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: (await browser.userAgent()) + ' Mobile',
  });
  const scene = `A_STAGE_${stage}`;
  await page.goto(`${url}?dev&language=1&autoplay&scene=${scene}`, { waitUntil: 'load' });
  await page.waitForFunction(
    (n) => typeof skyProbe === 'function' && Module.calledRun && skyProbe('scene') === n,
    { timeout: 300000, polling: 100 },
    scene,
  );
  // To the boss at full machine speed, then the fight as a phone plays it.
  await page.focus('canvas');
  await page.keyboard.down('d');
  const t0 = Date.now();
  // The pilot flies the craft of the browser's profile: a craft not upgraded may be shot down
  // before the boss (stage 40's is, at 14 s), and then there is no fight to measure.
  await page
    .waitForFunction(() => skyProbe('shown BOSS_HUD/BAR') === '1', { timeout: 240000, polling: 500 })
    .catch(async () => {
      throw new Error(`stage ${stage}'s boss was not reached (the scene is ` +
        `${await page.evaluate(() => skyProbe('scene'))}; was the craft shot down?)`);
    });
  await page.keyboard.up('d');
  console.log(`web frames: stage ${stage}'s boss reached in ${((Date.now() - t0) / 1000).toFixed(0)} s`);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await new Promise((r) => setTimeout(r, 2000));
  await page.evaluate(() => {
    skyProbe('frames reset');
    window.skyRaf = 0;
    const count = () => {
      ++window.skyRaf;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  const start = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const [frames, raf, fighting] = await page.evaluate(() => [
    skyProbe('frames'),
    window.skyRaf,
    skyProbe('shown BOSS_HUD/BAR'),
  ]);
  const rate = raf / ((Date.now() - start) / 1000);
  console.log(
    `web frames: CPU ${cpu}× slower, stage ${stage} boss fight, ${seconds} s` +
      `${fighting === '1' ? '' : ' (the boss fell before the end)'}: ${frames}; ` +
      `the page's frames ${rate.toFixed(1)}/s`,
  );
  await page.close();
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
