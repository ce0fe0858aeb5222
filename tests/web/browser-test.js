// Plays the browser build in headless Chromium as a player on a phone would: accept the privacy panel
// with a touch, go to the devices, close the test interstitial, enter the laptop's cleaning scene and
// check that it is drawn; then reload and check that the privacy panel stays away.
//   node tests/web/browser-test.js build-web [chromium]
// WEB_TEST_SHOT=file.png keeps the screenshot of the cleaning scene.
// The game's own report (the one --report writes) tells where each object is and which scene runs.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(process.argv[2] || 'build-web');
const browserPath = process.argv[3] || process.env.CHROMIUM || findOnPath(['chromium', 'chromium-browser']);
const kViewWidth = 9.6, kViewHeight = 6.4;  // the camera's view in world units
const kTimeout = 60000;

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(':'))
    for (const n of names) {
      const p = path.join(dir, n);
      if (fs.existsSync(p)) return p;
    }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or pass its path)');
}

function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

class Game {
  constructor(page) { this.page = page; }

  // The game's report: scene, scenes entered, log, objects with positions.
  async report() {
    return this.page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.calledRun || !Module._repairshop_report) return null;
      if (Module.ccall('repairshop_report', 'number', ['string'], ['/tmp/report.json']) !== 0) return null;
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/tmp/report.json')));
    });
  }

  async waitFor(what, test, timeout = kTimeout) {
    const until = Date.now() + timeout;
    let last = null;
    while (Date.now() < until) {
      last = await this.report();
      if (last && test(last)) return last;
      await new Promise((r) => setTimeout(r, 200));
    }
    throw new Error(`expected on screen: ${what}; the game shows scene ${last ? last.scene : '(not started)'}` +
                    (last ? `, last log lines: ${JSON.stringify(last.log.slice(-5))}` : ''));
  }

  static object(report, name) { return report.objects.find((o) => o.name === name && o.active); }

  async waitForObject(name, timeout) {
    const r = await this.waitFor(`an active "${name}"`, (r) => Game.object(r, name), timeout);
    return Game.object(r, name);
  }

  // World units to page pixels: the 3:2 view is the largest that fits in the canvas, centred; the picture
  // fills the canvas around it.
  async toPage([x, y]) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    const w = Math.min(box.w, box.h * 1.5), h = w / 1.5;
    return { x: box.x + box.w / 2 + (x / kViewWidth) * w, y: box.y + box.h / 2 - (y / kViewHeight) * h };
  }

  async touch(name) {
    const o = await this.waitForObject(name);
    const p = await this.toPage(o.position);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // Touches `name` until the game shows `what`: a button may still be sliding in, or its screen may
  // still be waking, when it first appears (a slow machine draws few frames a second).
  async touchUntil(name, what, test) {
    for (let attempt = 0; attempt < 8; ++attempt) {
      await this.touch(name);
      try {
        return await this.waitFor(what, test, 4000);
      } catch (e) {
        if (attempt === 7) throw e;
      }
    }
  }

  // True when the canvas shows a picture: many colours, little of it the letter-box colour or black.
  async drawn() {
    const shot = await this.page.screenshot({ encoding: 'base64' });
    if (process.env.WEB_TEST_SHOT) fs.writeFileSync(process.env.WEB_TEST_SHOT, Buffer.from(shot, 'base64'));
    return this.page.evaluate(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      let plain = 0, n = 0;
      for (let i = 0; i < px.length; i += 4 * 37, ++n) {
        const [r, gr, b] = [px[i], px[i + 1], px[i + 2]];
        if ((r < 8 && gr < 8 && b < 8) || (r === 0x2B && gr === 0x2D && b === 0x42)) ++plain;
        colours.add((r >> 3) << 10 | (gr >> 3) << 5 | (b >> 3));
      }
      // The share of the letter-box colour in the outermost columns: a picture filling the page has none.
      let bars = 0, m = 0;
      for (const x of [1, 2, 3, c.width - 4, c.width - 3, c.width - 2])
        for (let y = 0; y < c.height; ++y, ++m) {
          const i = 4 * (y * c.width + x);
          if (px[i] === 0x2B && px[i + 1] === 0x2D && px[i + 2] === 0x42) ++bars;
        }
      return { colours: colours.size, plainShare: plain / n, sideBarShare: bars / m };
    }, shot);
  }
}

async function main() {
  if (!fs.existsSync(path.join(root, 'repairshop.wasm'))) throw new Error(`no browser build in ${root} (run scripts/web --build-only)`);
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'repairshop-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: profile, args });
  const steps = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    page.on('pageerror', (e) => console.error('page error:', e.message));
    const game = new Game(page);

    const opened = Date.now();
    await page.goto(url);
    await game.waitFor('the main menu (scene 0)', (r) => r.scene === 0);
    steps.push(`menu after ${((Date.now() - opened) / 1000).toFixed(1)} s`);

    await game.waitForObject('privacy');
    await game.touchUntil('okBtn', 'the privacy panel gone after the touch on its button', (r) => !Game.object(r, 'privacy'));
    steps.push('privacy accepted by a touch');

    await game.touchUntil('Play', 'the level selection (scene 1)', (r) => r.scene === 1);
    await game.touchUntil('TestAd Card Close', 'the test interstitial closed', (r) => !Game.object(r, 'TestAd Card'));
    steps.push('selection, interstitial closed');

    await game.touchUntil('sel1', 'the loading screen (scene 11)', (r) => r.scenes.includes(11));
    const cleaning = await game.waitFor('the laptop\'s cleaning scene (scene 2)', (r) => {
      if (r.scene === 2) return true;
      if (Game.object(r, 'TestAd Card Close')) game.touch('TestAd Card Close').catch(() => {});
      return false;
    });
    await game.waitForObject('btn1');
    await new Promise((r) => setTimeout(r, 1500));  // the tool buttons slide in
    const look = await game.drawn();
    if (look.colours < 40 || look.plainShare > 0.5)
      throw new Error(`expected the cleaning scene drawn on the canvas; the screenshot has ${look.colours} colours ` +
                      `and ${(100 * look.plainShare).toFixed(0)} % black or letter-box`);
    steps.push(`cleaning scene drawn (${look.colours} colours; ${cleaning.frames} frames so far)`);
    // How fast the page runs the scene: frames per second, and the game's own work per frame.
    const f0 = (await game.report()).frames, t0 = Date.now();
    await new Promise((r) => setTimeout(r, 2000));
    const fps = ((await game.report()).frames - f0) / ((Date.now() - t0) / 1000);
    const frameMs = await page.evaluate(() => Module.ccall('repairshop_frame_ms', 'number', [], []));
    steps.push(`page: ${fps.toFixed(1)} frames per second, ${frameMs.toFixed(2)} ms of game work per frame (engine, drawing)`);

    // The browser's back gesture is the game's back key: in a repair scene it opens the "Leave this
    // repair?" box, whose No gives the scene back.
    await page.evaluate(() => history.back());
    await game.waitForObject('leaveBox', 8000);
    await game.touchUntil('leaveNo', 'the leave box closed by its No', (r) => !Game.object(r, 'leaveBox') && r.scene === 2);
    steps.push('back gesture: the leave box opened, No closed it');

    // A phone's shape, 844 x 390 (19.5:9): the canvas fills the page, the picture reaches its side
    // edges (no bars), and the game plays there: the spray bottle's button brings the bottle in.
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await new Promise((r) => setTimeout(r, 1000));
    const fillCheck = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { w: r.width, h: r.height };
    });
    fillCheck.barShare = (await game.drawn()).sideBarShare;
    if (fillCheck.w !== 844 || fillCheck.h !== 390 || fillCheck.barShare > 0.05)
      throw new Error(`expected the game to fill an 844 x 390 page; the canvas is ${fillCheck.w} x ${fillCheck.h}, ` +
                      `${(100 * fillCheck.barShare).toFixed(0)} % of its side edges bar-coloured`);
    await game.touchUntil('btn1', 'the spray bottle brought in at 844 x 390', (r) => {
      const o = Game.object(r, 'item1');
      return o && o.position[0] > -6;
    });
    steps.push('844 x 390: the page filled to its edges, the bottle brought in by a touch');
    await page.setViewport({ width: 960, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true });

    await page.reload();
    const menu = await game.waitFor('the main menu after a reload', (r) => r.scene === 0 && r.frames > 30);
    if (Game.object(menu, 'privacy')) throw new Error('expected no privacy panel after a reload: the choice was not kept');
    steps.push('reload: privacy choice kept');
    console.log('browser test passed:\n  ' + steps.join('\n  '));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('browser test FAILED: ' + e.message);
  process.exit(1);
});
