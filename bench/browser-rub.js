#!/usr/bin/env node
// The towel's rub in the browser build, in headless Chromium with the CPU slowed down (the game
// drawing fewer frames a second): the wipe steps a second of rubbing earns, against the 30 it earns
// headless at every frame rate (tests/levels/CleaningTest.cpp). Each rate is played twice: with a
// finger's moves coming 120 times a second, as a touch screen sends them, and with one move at a
// time, the next sent once the browser has taken the last (as the browser test's touches come: at a
// low frame rate fewer moves than frames).
//
//   node bench/browser-rub.js [BUILD_WEB_DIR [RATE...]]   (defaults: build-web 1 2 4)
//
// Prints, per CPU rate and way of moving: frames a second, moves a second, wipe steps a second.
'use strict';
const path = require('path');
const puppeteer = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));
const { Server, kViewWidth, kViewHeight } = require(path.join(__dirname, '..', 'tests', 'web', 'browser-test.js'));

const root = path.resolve(process.argv[2] || 'build-web');
const rates = process.argv.length > 3 ? process.argv.slice(3).map(Number) : [1, 2, 4];
const kWipeStep = 0.009;   // what one step takes off a splash's alpha (s1_drag)
const kRubSeconds = 2.5;
const kWidth = 960, kHeight = 640;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function oneRub(browser, url, rate, finger) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    const report = () => page.evaluate(() => {
      if (!window.Module || !Module.calledRun || !Module._repairshop_report) return null;
      Module.ccall('repairshop_report', 'number', ['string'], ['/tmp/r.json']);
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/tmp/r.json')));
    }).catch(() => null);
    const obj = (r, n) => r && r.objects.find((o) => o.name === n && o.active);
    const waitFor = async (what, test) => {
      for (let i = 0; i < 300; ++i) {
        const r = await report();
        if (r && test(r)) return r;
        await pause(200);
      }
      throw new Error('not seen: ' + what);
    };
    const toPage = ([x, y]) => {
      const w = Math.min(kWidth, kHeight * 1.5), h = w / 1.5;
      return { x: kWidth / 2 + (x / kViewWidth) * w, y: kHeight / 2 - (y / kViewHeight) * h };
    };
    const tapUntil = async (name, test) => {
      for (let k = 0; k < 8; ++k) {
        const p = toPage(obj(await waitFor(name, (r) => obj(r, name)), name).position);
        await page.touchscreen.tap(p.x, p.y);
        for (let i = 0; i < 20; ++i) {
          if (test(await report() || { objects: [] })) return;
          await pause(200);
        }
      }
      throw new Error('no answer to a tap on ' + name);
    };
    // Touches through one DevTools session of our own: a touch is known only to the session that
    // started it, and the rub below sends its moves through it without waiting on each.
    const cdp = await page.createCDPSession();
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [p] : [] });
    const drag = async (from, to) => {
      await touch('touchStart', from);
      for (let i = 1; i <= 10; ++i) await touch('touchMove', { x: from.x + (to.x - from.x) * i / 10, y: from.y + (to.y - from.y) * i / 10 });
    };
    const toolIn = (name) => (r) => { const o = obj(r, name); return o && o.position[0] > -6; };

    await page.goto(url);
    await waitFor('the privacy panel', (r) => r.scene === 0 && obj(r, 'privacy'));
    await tapUntil('okBtn', (r) => !obj(r, 'privacy'));
    await tapUntil('Play', (r) => r.scene === 1);
    await tapUntil('TestAd Card Close', (r) => !obj(r, 'TestAd Card'));
    await tapUntil('sel1', (r) => r.scenes && r.scenes.includes(11));
    await waitFor('the cleaning scene', (r) => {
      const close = obj(r, 'TestAd Card Close');
      if (close) { const p = toPage(close.position); page.touchscreen.tap(p.x, p.y).catch(() => {}); }
      return r.scene === 2;
    });
    await pause(2000);
    await tapUntil('btn1', toolIn('item1'));
    await pause(1500);
    let r = await report();
    await drag(toPage(obj(r, 'item1').position), toPage(obj(r, 'splash1').position));
    await touch('touchEnd');
    await pause(4500);
    await tapUntil('btn2', toolIn('item2'));
    await pause(1500);
    r = await report();
    const at = toPage(obj(r, 'splash1').position);
    await drag(toPage(obj(r, 'item2').position), at);

    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await pause(500);
    const r0 = await report();
    let moves = 0;
    const point = () => {
      const a = moves++ * 0.35;
      return { x: at.x + 24 * Math.cos(a), y: at.y + 24 * Math.sin(a) };
    };
    const until = Date.now() + kRubSeconds * 1000;
    if (finger) {
      // As a touch screen sends them: every 8 ms, whether the page has taken the last one or not.
      const sent = [];
      while (Date.now() < until) {
        sent.push(touch('touchMove', point()));
        await pause(8);
      }
      await Promise.all(sent);
    } else {
      while (Date.now() < until) await touch('touchMove', point());
    }
    const r1 = await report();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const seconds = r1.seconds - r0.seconds;
    const splash = (q) => obj(q, 'splash1').alpha;
    return { fps: (r1.frames - r0.frames) / seconds, moves: moves / seconds,
             steps: (splash(r0) - splash(r1)) / kWipeStep / seconds };
  } finally {
    await context.close();
  }
}

(async () => {
  const server = await Server.start(root);
  const args = ['--no-first-run', '--screen-info={1920x1080}', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  try {
    console.log('CPU rate  moves        frames/s  moves/s  wipe steps/s (30 headless)');
    for (const rate of rates)
      for (const finger of [true, false]) {
        const m = await oneRub(browser, server.url, rate, finger);
        console.log(`${String(rate).padEnd(9)} ${(finger ? 'finger 120/s' : 'one at a time').padEnd(13)}` +
                    `${m.fps.toFixed(1).padStart(8)} ${m.moves.toFixed(1).padStart(8)} ${m.steps.toFixed(1).padStart(8)}`);
      }
  } finally {
    await browser.close();
    await server.stop();
  }
})().catch((e) => { console.error('browser-rub: ' + e.message); process.exit(1); });
