// How quickly the browser build starts on a phone: headless Chromium at a 390 × 844 viewport,
// 4× CPU slow-down and a mobile network (the "Fast 4G" profile: 9 Mbit/s down, 1.5 up, 60 ms),
// from a cold cache. Prints the bytes fetched before the first drawn frame, the times from
// navigation to the page's first picture (its logo while the game loads), to the game's logo
// scene drawn and to the lobby, the longest main-thread task after the lobby
// shows (the Performance API's long tasks), and the same start again from the service worker's
// copy.
//
//   node bench/web_start.mjs [--dir build-web/app] [--cpu 4] [--runs 1]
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
const network = {
  offline: false,
  downloadThroughput: (9e6 / 8) * 0.9,
  uploadThroughput: (1.5e6 / 8) * 0.9,
  latency: 60 * 3.75,
};

const { server, url } = await serve({ dir, port: 0 });
const profile = mkdtempSync(path.join(os.tmpdir(), 'skyfold-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  protocolTimeout: 600000,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});

async function start(label) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: (await browser.userAgent()) + ' Mobile',
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', network);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  // Bytes as they came over the wire, each with its time.
  const received = [];
  cdp.on('Network.loadingFinished', (e) => received.push({ at: performance.now(), bytes: e.encodedDataLength }));
  await page.evaluateOnNewDocument(() => {
    window.skyLongTasks = [];
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.skyLongTasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
    window.skyFirstPicture = 0;
    new PerformanceObserver((l) => {
      for (const e of l.getEntries())
        if (e.name === 'first-contentful-paint') window.skyFirstPicture = e.startTime;
    }).observe({ type: 'paint', buffered: true });
  });
  const t0 = performance.now();
  await page.goto(`${url}?dev`, { waitUntil: 'domcontentloaded' });
  const scene = (n) =>
    page.waitForFunction(
      (n) => typeof skyProbe === 'function' && Module.calledRun && skyProbe('scene') === n &&
        skyProbe('frames') !== '',
      { timeout: 300000, polling: 20 },
      n,
    );
  await scene('LOGO');
  const logo = performance.now() - t0;
  const bytesBeforeFrame = received.filter((r) => r.at <= t0 + logo).reduce((a, r) => a + r.bytes, 0);
  await scene('LOBBY');
  const lobby = performance.now() - t0;
  const lobbyAt = await page.evaluate(() => performance.now());
  await new Promise((r) => setTimeout(r, 5000));
  const tasks = await page.evaluate(() => window.skyLongTasks);
  const picture = await page.evaluate(() => window.skyFirstPicture);
  const after = tasks.filter((x) => x.start >= lobbyAt).reduce((m, x) => Math.max(m, x.ms), 0);
  const longest = tasks.reduce((m, x) => Math.max(m, x.ms), 0);
  console.log(
    `${label}: ${(bytesBeforeFrame / 1e6).toFixed(2)} MB before the logo; the page's logo at ` +
      `${(picture / 1000).toFixed(2)} s, the game's logo at ${(logo / 1000).toFixed(2)} s, ` +
      `lobby at ${(lobby / 1000).toFixed(2)} s; longest task ${longest.toFixed(0)} ms, ` +
      `after the lobby ${after.toFixed(0)} ms`,
  );
  await page.close();
}

try {
  console.log(`web start: CPU ${cpu}× slower, Fast 4G (9 Mbit/s, 60 ms), 390 × 844`);
  await start('first visit');
  await start('again (service worker)');
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
