// The browser build's start as a phone on a slow network meets it, and its cost when left alone, in
// headless Chromium against the project's own server (bench/web-start runs it):
// - RUNS loads from an empty cache on each of the two phone networks, the CPU slowed 4 times: the
//   seconds to the menu's first frame and the bytes asked for before it, each run and the median;
// - the main thread's busy time per second of a menu left alone (its play button pulses for ever)
//   and of the level selection once its overlay is gone (nothing on it moves), CPU not slowed.
//   node bench/web-start.js BUILD_DIR CHROMIUM [RUNS]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Server, Game, launch, phonePage, menuTime, kNetworks, kB } = require('../tests/web/browser-test.js');

const root = path.resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[4] || 3);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];

// Milliseconds of main-thread tasks per second of page time, over `ms`.
async function busy(cdp, ms) {
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await task(), w0 = Date.now();
  await new Promise((r) => setTimeout(r, ms));
  return (1000 * (await task() - t0)) / ((Date.now() - w0) / 1000);
}

async function main() {
  const server = await Server.start(root);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'repairshop-bench-'));
  const browser = await launch(profile);
  try {
    console.log(`web start of ${root}, ${runs} runs, load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}, ${os.cpus().length} cores`);
    for (const net of kNetworks) {
      const got = [];
      for (let i = 0; i < runs; ++i) got.push(await menuTime(browser, server.url, net));
      console.log(`${net.name}, CPU 4 x slower: menu drawn after ${got.map((g) => g.seconds.toFixed(2)).join(', ')} s ` +
                  `(median ${median(got.map((g) => g.seconds)).toFixed(2)} s, goal ${net.limit} s); ` +
                  `${kB(median(got.map((g) => g.bytes)))} asked for before it`);
    }

    const page = await phonePage(browser.defaultBrowserContext());
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const game = new Game(page);
    await page.goto(server.url);
    await game.waitForObject('privacy');
    await game.touchUntil('okBtn', 'the privacy panel gone', (r) => !Game.object(r, 'privacy'));
    await new Promise((r) => setTimeout(r, 3000));  // the menu's later files and the next screen's come in
    const menu = await busy(cdp, 5000);
    await game.touchUntil('Play', 'the level selection', (r) => r.scene === 1);
    await game.touchUntil('TestAd Card Close', 'the test interstitial closed', (r) => !Game.object(r, 'TestAd Card'));
    await new Promise((r) => setTimeout(r, 3000));  // its overlay fades out
    const selection = await busy(cdp, 5000);
    console.log(`main thread busy, CPU not slowed: the menu left alone ${menu.toFixed(0)} ms/s, ` +
                `the selection left alone ${selection.toFixed(0)} ms/s`);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('web-start FAILED: ' + e.message);
  process.exit(1);
});
