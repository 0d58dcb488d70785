// The browser build's own frame work in the campaign's densest boss fight (stage 40's: the most
// shots and enemies alive, bench_simulator_boss_fights) on a slow phone: headless Chromium at a
// 390 × 844 viewport with the CPU slowed (4× and 1× by default, one page each).
//
// The craft is the campaign's: before the game starts, the page's save folder gets the profile a
// player reaching the stage has (the craft, wingman and level the coins of the earlier stages
// buy, from the balance report's rows), written by the desktop game's own save
// (bench_simulator_boss_fights --write-profile) and copied in through the page's file system.
// The autoplay pilot flies the stage, fast-forwarded (the developer key) to the boss; then the
// frames of `--seconds` of the fight at normal speed are measured by the game itself
// (skyProbe('frames'): the ticks and the drawing's GL calls, not the browser's compositing) and
// printed with the browser's own frame rate and the game's frames per display frame over the same
// time, and the machine's load.
//
//   node bench/web_frames.mjs [--dir build-web/app] [--desktop build] [--cpu 4,1] [--stage 40]
//                             [--seconds 15] [--trace FILE]
// --trace writes Chromium's performance trace of the first measured fight (open it in the
// browser's performance panel). Needs the browser build (scripts/web.sh --build), the desktop
// build's bench_simulator_boss_fights and web/node_modules (npm ci in web/).
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.join(here, '..');
const require = createRequire(path.join(repo, 'web', 'package.json'));
const puppeteer = require('puppeteer-core');
const { serve } = await import(path.join(repo, 'web', 'serve.mjs'));

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const dir = opt('--dir', path.join(repo, 'build-web', 'app'));
const desktop = opt('--desktop', path.join(repo, 'build'));
const rates = opt('--cpu', '4,1').split(',').map(Number);
const stage = Number(opt('--stage', '40'));
const seconds = Number(opt('--seconds', '15'));
const traceFile = opt('--trace', '');

// The campaign's profile for the stage, as the desktop game saves it.
const scratch = mkdtempSync(path.join(os.tmpdir(), 'skyfold-bench-'));
const said = execFileSync(
  path.join(desktop, 'bench', 'bench_simulator_boss_fights'),
  ['--rows', path.join(repo, 'docs', 'balance', 'normal.csv'), '--write-profile', path.join(scratch, 'save-folder'),
    '--stage', String(stage)],
  { encoding: 'utf8' },
);
console.log(`web frames: ${said.trim()}`);
const savedProfile = readFileSync(path.join(scratch, 'save-folder', 'save'), 'utf8');

const { server, url } = await serve({ dir, port: 0 });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: path.join(scratch, 'browser'),
  protocolTimeout: 600000,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
    '--autoplay-policy=no-user-gesture-required'],
});

async function openPage(query) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: (await browser.userAgent()) + ' Mobile',
  });
  await page.goto(`${url}?${query}`, { waitUntil: 'load' });
  return page;
}

const ready = (page, scene) =>
  page.waitForFunction(
    (n) => typeof skyProbe === 'function' && Module.calledRun && skyProbe('scene') === n,
    { timeout: 300000, polling: 100 },
    scene,
  );

// One fight at one slow-down: the figures as a line.
async function measure(cpu, trace, savedProfile) {
  const scene = `A_STAGE_${stage}`;
  const page = await openPage(`dev&language=1&autoplay&scene=${scene}`);
  await ready(page, scene);
  const profile = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/save/save')));
  // The page's start stores its own choices (the stage, the language); the craft must be the campaign's.
  const craft = (text) =>
    JSON.stringify(Object.entries(JSON.parse(text)).filter(([k]) => /_LV$|^(MINI_)?PP_NUMBER$/.test(k)));
  if (craft(profile) !== craft(savedProfile)) throw new Error("the page's craft is not the campaign's");
  // To the boss at full machine speed, then the fight as a phone plays it.
  await page.focus('canvas');
  await page.keyboard.down('d');
  const t0 = Date.now();
  await page
    .waitForFunction(() => skyProbe('shown BOSS_HUD/BAR') === '1', { timeout: 240000, polling: 500 })
    .catch(async () => {
      throw new Error(`stage ${stage}'s boss was not reached (the scene is ` +
        `${await page.evaluate(() => skyProbe('scene'))}; was the craft shot down?)`);
    });
  await page.keyboard.up('d');
  // The developer key leaves the game fast-forwarded.
  await page.evaluate(() => skyProbe('time scale 1'));
  const reached = (Date.now() - t0) / 1000;
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await new Promise((r) => setTimeout(r, 2000));
  if (trace) await page.tracing.start({ path: trace, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute', 'blink.user_timing', 'disabled-by-default-v8.cpu_profiler'] });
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
  const [frames, raf, fighting, clock] = await page.evaluate(() => [
    skyProbe('frames'),
    window.skyRaf,
    skyProbe('shown BOSS_HUD/BAR'),
    skyProbe('clock'),
  ]);
  const wall = (Date.now() - start) / 1000;
  if (trace) await page.tracing.stop();
  await page.close();
  const gameFrames = Number(/frames (\d+)/.exec(frames)?.[1] ?? 0);
  return (
    `CPU ${cpu}× slower, stage ${stage} boss fight (reached in ${reached.toFixed(0)} s), ${seconds} s` +
    `${fighting === '1' ? '' : ' (the boss fell before the end)'}: ${frames}; ` +
    `the page's frames ${(raf / wall).toFixed(1)}/s, the game's ${(gameFrames / wall).toFixed(1)}/s` +
    ` (game time ${clock.split(' ')[0]} s, time scale ${clock.split(' ')[1]})`
  );
}

try {
  // The profile goes into the page's save folder (IndexedDB) before the game that reads it starts.
  const first = await openPage('dev&language=1');
  await ready(first, 'LOGO');
  await first.evaluate(async (text) => {
    Module.FS.writeFile('/save/save', text);
    await new Promise((done) => Module.FS.syncfs(false, done));
  }, savedProfile);
  await first.close();
  for (const [i, cpu] of rates.entries()) {
    const line = await measure(cpu, i === 0 ? traceFile : '', savedProfile);
    const load = os.loadavg().map((l) => l.toFixed(1)).join(' ');
    console.log(`web frames: ${line}; machine load ${load} (${os.cpus().length} cores)`);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
