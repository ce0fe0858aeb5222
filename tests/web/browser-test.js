// Plays the browser build in headless Chromium as a player on a phone would, against the project's
// own server (web/serve.py, as ./scripts/web runs it), and prints the figures of the download:
// - the bytes sent until the menu is drawn, then the play: accept the privacy panel with a touch, go to
//   the devices, close the test interstitial, enter the laptop's cleaning scene (its files fetched
//   while the loading screen runs) and check that it is drawn;
// - the bytes of the whole game, once the page has put every file through the service worker;
// - installability as Chromium judges it (manifest, icons, service worker);
// - offline: the server stopped, a reload plays the menu (the privacy choice kept), the selection
//   and the cleaning scene;
// - the menu drawn from an empty cache on two phone networks with the CPU slowed 4 times (printed with
//   their goals, not held to them: a test times nothing).
//   node tests/web/browser-test.js build-web [chromium]
// WEB_TEST_SHOT=file.png keeps the screenshot of the cleaning scene.
// The game's own report (the one --report writes) tells where each object is and which scene runs.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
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

// The project's server, counting what it sends: every answer's body bytes, by path.
class Server {
  static start(dir, port = 0) {
    const script = path.join(__dirname, '..', '..', 'web', 'serve.py');
    const proc = childProcess.spawn('python3', [script, dir, '--port', String(port), '--bind', '127.0.0.1', '--count'],
                                    { stdio: ['ignore', 'pipe', 'inherit'] });
    const server = new Server(proc);
    return new Promise((resolve, reject) => {
      let buffer = '';
      proc.on('exit', (code) => reject(new Error(`web/serve.py ended (exit ${code}) before serving`)));
      proc.stdout.on('data', (chunk) => {
        buffer += chunk;
        let nl;
        while ((nl = buffer.indexOf('\n')) >= 0) {
          const line = buffer.slice(0, nl);
          buffer = buffer.slice(nl + 1);
          const m = line.match(/^serving .* on port (\d+)$/);
          if (m) { server.port = Number(m[1]); resolve(server); }
          const sent = line.match(/^sent (\d+) (\d+) (.*)$/);
          if (sent) server.sent.push({ status: Number(sent[1]), bytes: Number(sent[2]), path: sent[3] });
        }
      });
    });
  }

  constructor(proc) { this.proc = proc; this.sent = []; this.port = 0; }
  get url() { return `http://127.0.0.1:${this.port}/`; }
  bytes() { return this.sent.reduce((n, s) => n + s.bytes, 0); }
  stop() {
    if (this.proc.exitCode !== null) return Promise.resolve();
    return new Promise((resolve) => { this.proc.once('exit', resolve); this.proc.kill(); });
  }
}

const kB = (n) => `${(n / 1000).toFixed(0)} kB`;

class Game {
  constructor(page) { this.page = page; }

  // The game's report: scene, scenes entered, log, objects with positions.
  async report() {
    // null while nothing runs yet, or while the page is navigating to itself
    return this.page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.calledRun || !Module._repairshop_report) return null;
      if (Module.ccall('repairshop_report', 'number', ['string'], ['/tmp/report.json']) !== 0) return null;
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/tmp/report.json')));
    }).catch((e) => {
      if (/context was destroyed|Cannot find context|detached/i.test(e.message)) return null;
      throw e;
    });
  }

  async waitFor(what, test, timeout = kTimeout, every = 200) {
    const until = Date.now() + timeout;
    let last = null;
    while (Date.now() < until) {
      last = await this.report();
      if (last && test(last)) return last;
      await new Promise((r) => setTimeout(r, every));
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

// A second build of the same game, as a new release reaches the server: build-web's site with another
// version in the page, the loader and the worker (their compressed copies dropped, so the plain ones
// go out). Every file is asked for with the version, so to the browser it is a new build whole.
function nextBuild(dir) {
  const version = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const kVersion = '([0-9a-f]+)'/)[1];
  const next = [...version].map((c) => ((parseInt(c, 16) + 1) % 16).toString(16)).join('');
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'repairshop-next-build-'));
  for (const f of fs.readFileSync(path.join(dir, 'site.txt'), 'utf8').split('\n').filter(Boolean)) {
    fs.mkdirSync(path.dirname(path.join(out, f)), { recursive: true });
    fs.copyFileSync(path.join(dir, f), path.join(out, f));
  }
  for (const f of ['index.html', 'loader.js', 'sw.js']) {
    const file = path.join(out, f);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(version).join(next));
    for (const ext of ['.gz', '.br']) fs.rmSync(file + ext, { force: true });
  }
  return { dir: out, version, next };
}

// The service worker's caches: name -> the URLs kept (path and query).
function cachesOf(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys())
      out[name] = (await (await caches.open(name)).keys()).map((r) => { const u = new URL(r.url); return u.pathname + u.search; });
    return out;
  });
}

// Frames the game ran in `ms` of the page's time.
async function framesDuring(game, ms) {
  const f0 = (await game.report()).frames;
  await new Promise((r) => setTimeout(r, ms));
  return (await game.report()).frames - f0;
}

// The goals the download is held to.
const kMenuBytes = 1.2e6, kGameBytes = 4e6;
const kNetworks = [  // as Chrome's DevTools emulate them: bytes a second down and up, latency
  { name: '9 Mbit/s, 60 ms', down: 9e6 / 8, up: 1.5e6 / 8, latency: 60, limit: 2.0 },
  { name: '1.6 Mbit/s, 150 ms', down: 1.6e6 / 8, up: 0.75e6 / 8, latency: 150, limit: 7 },
];

function launch(profile) {
  // Headless Chromium's screen is 800 x 600 unless told: a page emulated larger and put in full
  // screen (the game asks for it on the first touch) would be cut to it in the compositor, whose
  // touch handling then takes every touch beyond it as a scroll the page may not cancel.
  const args = ['--screen-info={1920x1080}', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: profile, args });
}

async function phonePage(context) {
  const page = await context.newPage();
  await page.setViewport({ width: 960, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  return page;
}

// Every warning and error the page logs: its console's and the browser's own (an intervention, a
// deprecation), each once per text, in the order they came.
async function listenForWarnings(page) {
  const seen = [];
  const note = (text) => { if (!seen.includes(text)) seen.push(text); };
  page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'error') note(m.text()); });
  const cdp = await page.createCDPSession();
  await cdp.send('Log.enable');
  cdp.on('Log.entryAdded', ({ entry }) => {
    if (entry.level === 'warning' || entry.level === 'error') note(`${entry.text} (${entry.source})`);
  });
  return seen;
}

// From an empty cache on a slow network with a slow CPU: seconds until the menu is drawn, and the
// bytes (bodies as sent) of what the page asked for before that.
async function menuTime(browser, url, net) {
  const context = await browser.createBrowserContext();  // nothing cached, no service worker
  try {
    const page = await phonePage(context);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: net.latency, downloadThroughput: net.down, uploadThroughput: net.up });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    // The page notes when the game drew its first picture, the menu (counted from the navigation's
    // start); nothing else runs on the slowed page meanwhile.
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: kTimeout });
    const ms = await page.waitForFunction(() => window.Module && Module.firstFrameMs, { timeout: kTimeout, polling: 500 });
    const menu = await new Game(page).waitFor(`the main menu on ${net.name}`, (r) => r.scene === 0);
    if (!Game.object(menu, 'Play') && !Game.object(menu, 'privacy')) throw new Error(`no menu on ${net.name}`);
    const bytes = await page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((r) => r.startTime < Module.firstFrameMs).reduce((n, r) => n + r.encodedBodySize, 0));
    return { seconds: (await ms.jsonValue()) / 1000, bytes };
  } finally {
    await context.close();
  }
}

// The page's own words in the browser's language: a German browser gets the German table's page texts.
async function pageWords(browser, url) {
  const de = JSON.parse(fs.readFileSync(path.join(root, 'pack', 'texts', 'de.json'), 'utf8')).texts;
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context);
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['de-AT', 'en'] });
      Object.defineProperty(navigator, 'language', { get: () => 'de-AT' });
    });
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: kTimeout });
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, { timeout: kTimeout, polling: 200 });
    const words = await page.evaluate(() => {
      const said = { lang: document.documentElement.lang, status: document.getElementById('status').textContent,
                     turn: document.getElementById('turn').textContent };
      Module.onAbort('-');  // what the page says when the game stops (its veil put back aside)
      said.stopped = document.getElementById('status').textContent;
      document.getElementById('loading').style.display = 'none';
      return said;
    });
    if (words.lang !== 'de' || words.status !== de['page.loading'] || words.turn !== de['page.turn'] ||
        words.stopped !== de['page.stopped'] + '-')
      throw new Error(`expected the page's words in German; it says ${JSON.stringify(words)}`);
    // The player's own choice of language (the settings panel's language button: the next after German)
    // is the page's from then on.
    const game = new Game(page);
    await game.touchUntil('okBtn', 'the privacy panel gone', (r) => !Game.object(r, 'privacy'));
    await game.touchUntil('settings', 'the settings panel open', (r) => Game.object(r, 'settingsBox'));
    const turn = () => page.evaluate(() => document.getElementById('turn').textContent);
    for (let i = 0; i < 8 && (await turn()) === de['page.turn']; ++i) {
      await game.touch('languageChoice');
      await page.waitForFunction((t) => document.getElementById('turn').textContent !== t, { timeout: 3000 }, de['page.turn'])
        .catch(() => {});
    }
    const kept = await page.evaluate(() => JSON.parse(new TextDecoder().decode(FS.readFile('/data/prefs.json'))).Language);
    const chosen = kept && kept !== 'de' && JSON.parse(fs.readFileSync(path.join(root, 'pack', 'texts', `${kept}.json`), 'utf8')).texts;
    words.chosen = await turn();
    if (!chosen || words.chosen !== chosen['page.turn'])
      throw new Error(`expected the page's words in the language the player chose (${kept}); it says "${words.chosen}"`);
    return words;
  } finally {
    await context.close();
  }
}

async function main() {
  const steps = [];
  if (!fs.existsSync(path.join(root, 'repairshop.wasm'))) throw new Error(`no browser build in ${root} (run scripts/web --build-only)`);
  // The scenes' lists (made from the game's own record): every file on them is in the build, and every
  // file the build serves under assets/ is on one (else no scene would ever fetch it).
  const listing = JSON.parse(fs.readFileSync(path.join(root, 'pack', 'web-files.json'), 'utf8'));
  const onLists = new Set(listing.scenes.flat());
  const served = fs.readFileSync(path.join(root, 'site.txt'), 'utf8').split('\n')
    .filter((f) => f.startsWith('assets/') && !/\.(gz|br|txt)$/.test(f)).map((f) => f.slice('assets/'.length));
  const unlisted = served.filter((f) => !onLists.has(f));
  const absent = [...onLists].filter((f) => !served.includes(f));
  if (unlisted.length || absent.length)
    throw new Error(`the scenes' lists and the build differ: on no list ${JSON.stringify(unlisted.slice(0, 5))}, ` +
                    `listed but not built ${JSON.stringify(absent.slice(0, 5))}`);
  steps.push(`the scenes' lists: ${onLists.size} files fetched as scenes need them, each in the build, none left out`);

  let server = await Server.start(root);
  const url = server.url;
  const port = server.port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'repairshop-chromium-'));
  const browser = await launch(profile);
  try {
    const page = await phonePage(browser.defaultBrowserContext());
    const warnings = await listenForWarnings(page);
    const game = new Game(page);

    const opened = Date.now();
    await page.goto(url);
    await game.waitFor('the main menu (scene 0)', (r) => r.scene === 0);
    // What the menu was drawn with: everything before the files under assets/, which the running menu
    // asks for (the next screen's) from its first frame on.
    const before = server.sent.filter((s) => !s.path.startsWith('/assets/'));
    const menuBytes = before.reduce((n, s) => n + s.bytes, 0);
    steps.push(`menu after ${((Date.now() - opened) / 1000).toFixed(1)} s and ${kB(menuBytes)} sent ` +
               `(goal ${kB(kMenuBytes)}; ${before.length} requests)`);
    if (menuBytes > kMenuBytes)
      throw new Error(`the menu took ${kB(menuBytes)}, more than ${kB(kMenuBytes)}: ` +
                      before.map((s) => `${s.path.split('?')[0]} ${kB(s.bytes)}`).join(', '));

    await game.waitForObject('privacy');
    await game.touchUntil('okBtn', 'the privacy panel gone after the touch on its button', (r) => !Game.object(r, 'privacy'));
    steps.push('privacy accepted by a touch');
    // The settings panel's pictures come after the menu's first frame: a tap opens it once they are in.
    await game.touchUntil('settings', 'the settings panel open', (r) => Game.object(r, 'settingsBox'));
    await game.touchUntil('settingsClose', 'the settings panel closed', (r) => !Game.object(r, 'settingsBox'));
    steps.push('settings panel opened and closed by touches');

    const playThrough = async (what) => {
      await game.touchUntil('Play', 'the level selection (scene 1)', (r) => r.scene === 1);
      await game.touchUntil('TestAd Card Close', 'the test interstitial closed', (r) => !Game.object(r, 'TestAd Card'));
      await game.touchUntil('sel1', 'the loading screen (scene 11)', (r) => r.scenes.includes(11));
      const cleaning = await game.waitFor(`the laptop's cleaning scene (scene 2)${what}`, (r) => {
        if (r.scene === 2) return true;
        if (Game.object(r, 'TestAd Card Close')) game.touch('TestAd Card Close').catch(() => {});
        return false;
      });
      await game.waitForObject('btn1');
      await new Promise((r) => setTimeout(r, 1500));  // the tool buttons slide in
      const look = await game.drawn();
      if (look.colours < 40 || look.plainShare > 0.5)
        throw new Error(`expected the cleaning scene drawn on the canvas${what}; the screenshot has ${look.colours} colours ` +
                        `and ${(100 * look.plainShare).toFixed(0)} % black or letter-box`);
      return { cleaning, look };
    };
    const { cleaning, look } = await playThrough('');
    steps.push(`selection, interstitial closed, cleaning scene drawn (${look.colours} colours; ${cleaning.frames} frames so far)`);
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

    // The page hidden (another tab, the phone locked): the game is away, its time stands still; shown
    // again, it goes on. Headless Chromium keeps its pages visible, so the test tells the page what a
    // browser does then: document.hidden and the visibilitychange event.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hidden0 = await game.report();
    await new Promise((r) => setTimeout(r, 1500));
    const hidden1 = await game.report();
    if (hidden1.seconds !== hidden0.seconds || !hidden1.log.includes('game away: paused'))
      throw new Error(`expected the game time to stand still while the page is hidden; it went from ` +
                      `${hidden0.seconds} s to ${hidden1.seconds} s`);
    await setHidden(false);
    await game.waitFor('the game time going on once the page is shown again', (r) => r.seconds > hidden1.seconds + 0.3);
    steps.push(`page hidden for 1.5 s: the game time stood still at ${hidden1.seconds.toFixed(2)} s, and went on once shown`);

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
    // The play by touch so far, from the page's load on, logged nothing to warn of.
    if (warnings.length) throw new Error(`the page logged during the touch play: ${JSON.stringify(warnings)}`);
    steps.push('the touch play logged no warning and no error');
    // The sound plays (started by the first touch) through the page's AudioWorklet.
    const sound = await page.evaluate(() => ({ through: Module.soundThrough, samples: Module.soundSamples || 0,
                                               state: Module.audioContext && Module.audioContext.state }));
    if (sound.through !== 'AudioWorklet' || sound.state !== 'running' || sound.samples < 22050)
      throw new Error(`expected the sound to run through the AudioWorklet; it runs through ${sound.through}, ` +
                      `its context ${sound.state}, ${sound.samples} samples mixed`);
    steps.push(`sound: ${(sound.samples / 22050).toFixed(1)} s of the mix played through the AudioWorklet`);
    // The pixel budget: at 3 device pixels per CSS pixel the canvas holds at most 2 per CSS pixel.
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await new Promise((r) => setTimeout(r, 1000));
    const store = await page.evaluate(() => ({ w: document.getElementById('canvas').width, h: document.getElementById('canvas').height }));
    const fps3 = (await framesDuring(game, 2000)) / 2;
    if (store.w > 844 * 2 + 1 || store.h > 390 * 2 + 1)
      throw new Error(`expected at most 2 device pixels per CSS pixel at 3x; the canvas is ${store.w} x ${store.h}`);
    steps.push(`844 x 390 at 3x: the canvas holds ${store.w} x ${store.h} pixels (budget 2 per CSS pixel), ${fps3.toFixed(1)} frames per second`);

    // Quiet when not played: behind the "turn sideways" prompt and on a hidden page no frame runs.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const portraitFrames = await framesDuring(game, 1500);
    await page.setViewport({ width: 960, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await setHidden(true);
    const hiddenFrames = await framesDuring(game, 1500);
    await setHidden(false);
    const backFrames = await framesDuring(game, 1000);
    if (portraitFrames || hiddenFrames || !backFrames)
      throw new Error(`expected no frame behind the portrait prompt (${portraitFrames}) or while hidden (${hiddenFrames}), ` +
                      `and frames again when shown (${backFrames})`);
    steps.push(`quiet: no frame behind the portrait prompt or while hidden; ${backFrames} frames in the second after`);

    // The page puts the rest of the game through the service worker's cache in the background.
    await page.waitForFunction(() => !!(Module.sceneFiles && Module.sceneFiles.warmed), { timeout: kTimeout });
    await page.evaluate(() => Module.sceneFiles.warmed);
    const gameBytes = server.bytes();
    // The page itself is asked for again by the worker (it is never kept long); nothing else is.
    const twice = server.sent.filter((s) => s.status === 200).map((s) => s.path.split('?')[0])
      .filter((p, i, all) => p !== '/' && all.indexOf(p) !== i);
    steps.push(`the whole game: ${kB(gameBytes)} sent in ${server.sent.length} requests (goal ${kB(kGameBytes)})`);
    if (gameBytes > kGameBytes) throw new Error(`the whole game took ${kB(gameBytes)}, more than ${kB(kGameBytes)}`);
    if (twice.length) throw new Error(`files sent twice: ${[...new Set(twice)].join(', ')}`);

    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length)
      throw new Error('not installable: ' + installabilityErrors.map((e) => e.errorId).join(', '));
    const manifest = await cdp.send('Page.getAppManifest');
    steps.push(`installable (no installability error; manifest ${manifest.url.replace(url, '')})`);

    // Offline from the first visit: the worker's cache holds the whole game, manifest and icons too.
    const kept = await cachesOf(page);
    const names = Object.keys(kept);
    const version = await page.evaluate(() => Module.buildVersion);
    const missing = ['/', '/manifest.webmanifest', '/icons/icon-192.png', ...[...onLists].map((f) => '/assets/' + f)]
      .filter((p) => !(kept[`repairshop-${version}`] || []).some((k) => k.split('?')[0] === encodeURI(p)));
    if (names.length !== 1 || missing.length)
      throw new Error(`expected one cache holding the whole game; caches ${JSON.stringify(names)}, missing ${JSON.stringify(missing.slice(0, 5))}`);
    steps.push(`the worker's cache holds the whole game after the first visit (${kept[names[0]].length} files)`);

    // A new build on the server: the next visit runs it, its worker takes over within that visit, and
    // one cache, the new build's alone, is left.
    const next = nextBuild(root);
    try {
      await server.stop();
      server = await Server.start(next.dir, port);
      await page.reload();
      await game.waitFor('the main menu of the new build', (r) => r.scene === 0);
      const running = await page.evaluate(() => Module.buildVersion);
      if (running !== next.next) throw new Error(`expected the new build ${next.next} to run; ${running} runs`);
      await page.waitForFunction((v) => navigator.serviceWorker.controller &&
                                 navigator.serviceWorker.controller.scriptURL.endsWith('v=' + v), { timeout: kTimeout }, next.next);
      await page.waitForFunction(() => !!(Module.sceneFiles && Module.sceneFiles.warmed), { timeout: kTimeout });
      await page.evaluate(() => Module.sceneFiles.warmed);
      const after = await cachesOf(page);
      const mixed = Object.values(after).flat().filter((u) => /[?&]v=/.test(u) && !u.includes('v=' + next.next));
      if (Object.keys(after).join() !== `repairshop-${next.next}` || mixed.length)
        throw new Error(`expected only the new build's cache; caches ${JSON.stringify(Object.keys(after))}, ` +
                        `other builds' files ${JSON.stringify(mixed.slice(0, 3))}`);
      steps.push(`a new build: run on the next visit, its worker in charge within it, the old cache gone (${after[`repairshop-${next.next}`].length} files kept)`);

      // Offline with the browser's own cache cleared: the worker's cache alone plays the game.
      await cdp.send('Network.clearBrowserCache');
      await server.stop();
      await page.reload();
      const menu = await game.waitFor('the main menu after an offline reload', (r) => r.scene === 0 && r.frames > 30);
      if (Game.object(menu, 'privacy')) throw new Error('expected no privacy panel after a reload: the choice was not kept');
      await playThrough(' offline');
      steps.push('offline, the HTTP cache cleared: menu (privacy choice kept), selection, cleaning scene drawn');
    } finally {
      fs.rmSync(next.dir, { recursive: true, force: true });
    }

    await page.close();  // its drawing would slow the measured pages down
    server = await Server.start(root);
    const words = await pageWords(browser, server.url);
    steps.push(`a German browser: the page says "${words.status}" and "${words.turn}"; "${words.chosen}" once the player chose the next language`);
    // Timings are figures to read, not to fail on: they depend on the machine as much as on the game.
    for (const net of kNetworks) {
      const { seconds, bytes } = await menuTime(browser, server.url, net);
      steps.push(`menu drawn in ${seconds.toFixed(1)} s from an empty cache at ${net.name}, CPU 4 x slower ` +
                 `(goal ${net.limit} s: ${seconds <= net.limit ? 'met' : 'NOT met on this machine'}), ${kB(bytes)} asked for before it`);
      if (bytes > kMenuBytes) throw new Error(`${kB(bytes)} were asked for before the menu's first frame, more than ${kB(kMenuBytes)}`);
    }
    // What the rest (the new build, offline, the timed pages) logged, for the reader.
    const later = warnings.filter((w) => !/^Failed to load resource|ERR_INTERNET_DISCONNECTED|ERR_CONNECTION_REFUSED/.test(w));
    steps.push(later.length ? `logged after the touch play: ${JSON.stringify(later)}` : 'nothing logged to warn of after the touch play either');
    console.log('browser test passed:\n  ' + steps.join('\n  '));
  } catch (e) {
    if (steps.length) console.error('before the failure:\n  ' + steps.join('\n  '));
    throw e;
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The other engines' check (tests/web/other-engines.js) and the benchmark of the start
// (bench/web-start.js) play with the same server, builds and pages.
module.exports = { Server, Game, launch, phonePage, menuTime, kNetworks, kB, nextBuild, kViewWidth, kViewHeight, kTimeout };

if (require.main === module) {
  main().catch((e) => {
    console.error('browser test FAILED: ' + e.message);
    process.exit(1);
  });
}
