// Plays the browser build in Firefox and in WebKit (WebKitGTK's MiniBrowser), Debian's own, as the
// Chromium test does in part: the page loads and draws the menu, a player's clicks reach the
// selection, the test interstitial's close and the laptop's cleaning scene; the page puts the whole
// game through its service worker; a new build on the server runs on the next visit, its worker in
// charge within it and its cache the only one; and with the server stopped a reload plays the menu,
// the selection and the cleaning scene from the worker's cache. Everything each page logs to warn of
// is printed. Not part of CI: the two browsers are large, and run here only under a display (Xvfb).
//   node tests/web/other-engines.js build-web [firefox|webkit ...]
// Needs firefox-esr (driven over WebDriver BiDi by puppeteer-core) and webkit2gtk-driver
// (WebKitWebDriver), and Xvfb when no DISPLAY is set; scripts/web-engines installs them.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { Server, nextBuild, kViewWidth, kViewHeight, kTimeout } = require('./browser-test.js');

const root = path.resolve(process.argv[2] || 'build-web');
const wanted = process.argv.slice(3).length ? process.argv.slice(3) : ['firefox', 'webkit'];
const kWidth = 960, kHeight = 640;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A display for the browsers: the one set, else an Xvfb of our own.
async function display() {
  if (process.env.DISPLAY) return { name: process.env.DISPLAY, stop() {} };
  const proc = childProcess.spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
                                  { stdio: ['ignore', 'pipe', 'ignore'] });
  const number = await new Promise((resolve, reject) => {
    proc.on('exit', (code) => reject(new Error(`Xvfb ended (exit ${code})`)));
    proc.stdout.once('data', (d) => resolve(String(d).trim()));
  });
  return { name: ':' + number, stop() { proc.kill(); } };
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

// Lines of a browser's output that `pattern` matches, the text of its last group noted in `into`.
function fromOutput(proc, pattern, into) {
  for (const stream of [proc.stdout, proc.stderr]) {
    if (!stream) continue;
    let buffer = '';
    stream.on('data', (chunk) => {
      buffer += chunk;
      const lines = buffer.split('\n');
      buffer = lines.pop();
      for (const line of lines) {
        const m = line.match(pattern);
        if (m) into.push(m[m.length - 1]);
      }
    });
  }
}

// Firefox over WebDriver BiDi (puppeteer-core): `run(body)` runs an async function body in the page.
async function firefox(displayName) {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
    env: { ...process.env, DISPLAY: displayName },
    // Firefox's headless mode has no WebGL on a machine without a GPU; under Xvfb it draws with Mesa.
    extraPrefsFirefox: { 'media.autoplay.default': 0, 'dom.disable_open_during_load': false },
  });
  const page = await browser.newPage();
  await page.setViewport({ width: kWidth, height: kHeight });
  const logged = [];
  // What Firefox itself says of the page (WebGL's warnings among it) goes to its own output only.
  fromOutput(browser.process(), /^JavaScript (warning|error): (?!resource:|chrome:)(.*)$/, logged);
  page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'error') logged.push(m.text()); });
  page.on('pageerror', (e) => logged.push('page error: ' + e.message));
  return {
    name: 'Firefox ' + (await browser.version()),
    logged,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    run: (body) => page.evaluate(`(async () => { ${body} })()`),
    click: (x, y) => page.mouse.click(x, y),
    close: () => browser.close(),
  };
}

// WebKitGTK's MiniBrowser through WebKitWebDriver (W3C WebDriver over HTTP).
async function webkit(displayName) {
  const port = await freePort();
  const driver = childProcess.spawn('WebKitWebDriver', ['--port=' + port], {
    stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, DISPLAY: displayName } });
  // WebDriver classic does not pass the page's console on: the page's console.warn and console.error
  // are watched from the moment each navigation returns (what comes before it goes unseen).
  const logged = [];
  const call = (method, what, body) => new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: what, headers: { 'Content-Type': 'application/json' } }, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => {
        const answer = text ? JSON.parse(text) : {};
        if (res.statusCode >= 400) reject(new Error(`WebDriver ${what}: ${JSON.stringify(answer.value).slice(0, 300)}`));
        else resolve(answer.value);
      });
    });
    req.on('error', reject);
    req.end(body === undefined ? undefined : JSON.stringify(body));
  });
  let session = null;
  for (let i = 0; i < 50 && !session; ++i) {
    try {
      session = await call('POST', '/session', { capabilities: { alwaysMatch: {
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                                      args: ['--automation', `--geometry=${kWidth}x${kHeight}`] } } } });
    } catch (e) {
      if (!/ECONNREFUSED/.test(e.message)) throw e;
      await pause(200);
    }
  }
  const id = session.sessionId;
  const s = (what) => `/session/${id}${what}`;
  await call('POST', s('/window/rect'), { width: kWidth, height: kHeight }).catch(() => {});
  await call('POST', s('/timeouts'), { script: kTimeout, pageLoad: kTimeout });
  const version = session.capabilities.browserVersion;
  const run = async (body) => {
    const answer = await call('POST', s('/execute/async'), { args: [], script:
      `const done = arguments[arguments.length - 1];
       (async () => { ${body} })().then((v) => done({ v }), (e) => done({ e: String(e && e.message || e) }));` });
    if (answer && answer.e) throw new Error(answer.e);
    return answer ? answer.v : undefined;
  };
  const watch = `window.__logged = window.__logged || [];
    for (const kind of ['warn', 'error']) {
      const plain = console[kind].bind(console);
      console[kind] = (...a) => { window.__logged.push(a.join(' ')); plain(...a); };
    }`;
  const collect = async () => { logged.push(...(await run('return window.__logged || [];').catch(() => []))); };
  return {
    name: 'WebKitGTK ' + version,
    logged,
    goto: async (url) => { await call('POST', s('/url'), { url }); await run(watch); },
    reload: async () => { await collect(); await call('POST', s('/refresh'), {}); await run(watch); },
    done: collect,
    run,
    click: (x, y) => call('POST', s('/actions'), { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }] }] }),
    close: async () => { await call('DELETE', s('')).catch(() => {}); driver.kill(); },
  };
}

// The game's report, the world-to-page mapping and the play, as the Chromium test has them.
class Play {
  constructor(b) { this.b = b; }

  report() {
    return this.b.run(`
      if (typeof Module === 'undefined' || !Module.calledRun || !Module._repairshop_report) return null;
      if (Module.ccall('repairshop_report', 'number', ['string'], ['/tmp/report.json']) !== 0) return null;
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/tmp/report.json')));`).catch(() => null);
  }

  async waitFor(what, test, timeout = kTimeout) {
    const until = Date.now() + timeout;
    let last = null;
    while (Date.now() < until) {
      last = await this.report();
      if (last && test(last)) return last;
      await pause(300);
    }
    throw new Error(`expected ${what}; the game shows scene ${last ? last.scene : '(not started)'}`);
  }

  static object(r, name) { return r.objects.find((o) => o.name === name && o.active); }

  async click(name) {
    const r = await this.waitFor(`an active "${name}"`, (r) => Play.object(r, name));
    const [x, y] = Play.object(r, name).position;
    const box = await this.b.run(`const r = document.getElementById('canvas').getBoundingClientRect();
                                  return { x: r.left, y: r.top, w: r.width, h: r.height };`);
    const w = Math.min(box.w, box.h * 1.5), h = w / 1.5;
    await this.b.click(box.x + box.w / 2 + (x / kViewWidth) * w, box.y + box.h / 2 - (y / kViewHeight) * h);
  }

  async clickUntil(name, what, test) {
    for (let attempt = 0; ; ++attempt) {
      await this.click(name);
      try {
        return await this.waitFor(what, test, 5000);
      } catch (e) {
        if (attempt === 7) throw e;
      }
    }
  }

  // The menu (the privacy panel accepted if it shows), the selection and its card, the cleaning scene.
  async toCleaning(what) {
    const menu = await this.waitFor(`the main menu${what}`, (r) => r.scene === 0 && (Play.object(r, 'Play') || Play.object(r, 'privacy')));
    if (Play.object(menu, 'privacy'))
      await this.clickUntil('okBtn', 'the privacy panel gone', (r) => !Play.object(r, 'privacy'));
    await this.clickUntil('Play', `the level selection${what}`, (r) => r.scene === 1);
    await this.clickUntil('TestAd Card Close', 'the test interstitial closed', (r) => !Play.object(r, 'TestAd Card'));
    await this.clickUntil('sel1', 'the loading screen', (r) => r.scenes.includes(11));
    await this.waitFor(`the laptop's cleaning scene${what}`, (r) => {
      if (r.scene === 2) return true;
      if (Play.object(r, 'TestAd Card Close')) this.click('TestAd Card Close').catch(() => {});
      return false;
    });
  }

  warmed() {
    return this.b.run(`
      while (!(window.Module && Module.sceneFiles && Module.sceneFiles.warmed)) await new Promise((r) => setTimeout(r, 200));
      await Module.sceneFiles.warmed;
      return navigator.serviceWorker.controller ? navigator.serviceWorker.controller.scriptURL : null;`);
  }

  caches() {
    return this.b.run(`const out = {};
      for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys()).length;
      return out;`);
  }
}

async function check(kind, displayName) {
  const steps = [];
  let server = await Server.start(root);
  const port = server.port;
  const b = await (kind === 'firefox' ? firefox : webkit)(displayName);
  const play = new Play(b);
  const next = nextBuild(root);
  try {
    steps.push(b.name);
    await b.goto(server.url);
    await play.toCleaning('');
    steps.push('loads, draws the menu; clicks reach the selection, close its card, enter the cleaning scene');
    const worker = await play.warmed();
    const first = await play.caches();
    if (!worker || Object.keys(first).length !== 1) throw new Error(`expected one worker's cache; worker ${worker}, caches ${JSON.stringify(first)}`);
    steps.push(`the whole game through the service worker: ${JSON.stringify(first)}`);

    await server.stop();
    server = await Server.start(next.dir, port);
    await b.reload();
    await play.waitFor('the main menu of the new build', (r) => r.scene === 0);
    const running = await b.run('return Module.buildVersion;');
    if (running !== next.next) throw new Error(`expected the new build ${next.next} to run on the next visit; ${running} runs`);
    const nextWorker = await play.warmed();
    const after = await play.caches();
    if (!nextWorker.endsWith('v=' + next.next) || Object.keys(after).join() !== 'repairshop-' + next.next)
      throw new Error(`expected the new build's worker and cache alone; worker ${nextWorker}, caches ${JSON.stringify(after)}`);
    steps.push(`a new build: run on the next visit, its worker in charge within it, its cache alone ${JSON.stringify(after)}`);

    await server.stop();
    await b.reload();
    await play.toCleaning(' offline');
    steps.push('offline (the server stopped): menu, selection, cleaning scene from the worker\'s cache');
    if (b.done) await b.done();
    steps.push(b.logged.length ? `logged: ${JSON.stringify([...new Set(b.logged)])}` : 'logged nothing to warn of');
    console.log(`${kind}: passed\n  ` + steps.join('\n  '));
    return true;
  } catch (e) {
    console.error(`${kind}: FAILED: ${e.message}\n  ` + steps.join('\n  ') +
                  (b.logged.length ? `\n  logged: ${JSON.stringify([...new Set(b.logged)].slice(0, 8))}` : ''));
    return false;
  } finally {
    await b.close().catch(() => {});
    await server.stop();
    fs.rmSync(next.dir, { recursive: true, force: true });
  }
}

(async () => {
  const d = await display();
  let ok = true;
  try {
    for (const kind of wanted) ok = (await check(kind, d.name)) && ok;
  } finally {
    d.stop();
  }
  process.exit(ok ? 0 : 1);
})();
