// Where the browser build's files come from (index.html loads this after defining Module, before the
// game's own script):
// - every file is asked for with the build's version (?v=...), so a new build is never mixed with the
//   parts of an old one that a cache kept;
// - the menu's files arrive in the package the game starts with; every other scene's files are
//   fetched when the game first asks for the scene (the loading screen runs meanwhile), written into
//   the game's file system once, and never fetched twice (Module.sceneFiles.want, called by the game);
// - once the menu runs, this build's service worker (sw.js?v=...) is registered, and once it controls
//   the page every file of the game goes through it one by one in the background into its cache, so
//   the game plays without a network from then on.
'use strict';
(function () {
  const version = '@VERSION@';
  const M = window.Module;
  M.buildVersion = version;
  M.locateFile = (path, prefix) => (prefix || '') + path + '?v=' + version;

  const Ready = 0, Fetching = 1, Failed = 2;
  const kRetryMs = 2000;
  const written = new Set();   // files in the game's file system
  const coming = new Map();    // file -> its fetch, while it runs
  const scenes = [];           // per scene: { state, failedAt }
  let listing = null;

  let stored = null;
  function storedPixels() { return stored || (stored = new Set(files().stored || [])); }

  function files() {
    if (!listing) {
      try {
        listing = JSON.parse(new TextDecoder().decode(M.FS.readFile('/assets/web-files.json')));
      } catch (e) {
        console.warn('no list of the scenes\' files (web-files.json): every file counts as present');
        listing = { scenes: [] };
      }
    }
    return listing;
  }

  // The larger pictures are sent with their pixels stored, not deflated (brotli packs them better on
  // the wire); they are deflated again here before they go into the game's file system, where they
  // would take their full size. Without the browser's CompressionStream they go in as they came.
  const crcTable = new Uint32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  const through = (bytes, stream) => new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer();
  async function deflated(buffer) {
    const png = new Uint8Array(buffer);
    if (typeof CompressionStream === 'undefined' || typeof DecompressionStream === 'undefined') return png;
    const view = new DataView(buffer);
    const before = [], after = [], pixels = [];
    for (let at = 8; at + 12 <= png.length;) {
      const n = view.getUint32(at);
      const chunk = png.subarray(at, at + 12 + n);
      if (String.fromCharCode(...png.subarray(at + 4, at + 8)) === 'IDAT') pixels.push(chunk.subarray(8, 8 + n));
      else (pixels.length ? after : before).push(chunk);
      at += 12 + n;
    }
    if (!pixels.length) return png;
    const raw = await through(new Blob(pixels), new DecompressionStream('deflate'));
    const packed = new Uint8Array(await through(raw, new CompressionStream('deflate')));
    const idat = new Uint8Array(12 + packed.length);
    const iv = new DataView(idat.buffer);
    iv.setUint32(0, packed.length);
    idat.set([0x49, 0x44, 0x41, 0x54], 4);
    idat.set(packed, 8);
    iv.setUint32(8 + packed.length, crc32(idat.subarray(4, 8 + packed.length)));
    return new Uint8Array(await new Blob([png.subarray(0, 8), ...before, idat, ...after]).arrayBuffer());
  }

  function url(file) { return 'assets/' + file.split('/').map(encodeURIComponent).join('/') + '?v=' + version; }

  function fetchFile(file) {
    if (written.has(file)) return Promise.resolve();
    if (coming.has(file)) return coming.get(file);
    const p = fetch(url(file))
      .then((r) => {
        if (!r.ok) throw new Error(`${file}: HTTP ${r.status}`);
        return r.arrayBuffer();
      })
      .then((buffer) => (storedPixels().has(file) ? deflated(buffer) : new Uint8Array(buffer)))
      .then((bytes) => {
        const path = '/assets/' + file;
        M.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        M.FS.writeFile(path, bytes);
        written.add(file);
      })
      .finally(() => coming.delete(file));
    coming.set(file, p);
    return p;
  }

  function start(index, s) {
    s.state = s.failedAt ? Failed : Fetching;  // after a failure the screen keeps saying so until it works
    Promise.all((files().scenes[index] || []).map(fetchFile)).then(
      () => { s.state = Ready; s.failedAt = 0; },
      (e) => {
        console.warn(`could not download the files of scene ${index} (${e.message}); trying again`);
        s.state = Failed;
        s.failedAt = performance.now();
        s.retry = true;
      });
  }

  M.sceneFiles = {
    // The game's question for a scene it wants: Ready (0), Fetching (1) or Failed (2). The first ask
    // starts the fetch; an ask after a failed one, a moment later, tries again.
    want(index) {
      const s = scenes[index] || (scenes[index] = { state: undefined, failedAt: 0, retry: false });
      if (s.state === undefined && !M.firstFrameMs) {
        // Asked for before the menu's first frame (the menu asks for the next screen's files as it
        // starts): they wait until it is drawn, so that they do not compete with its start.
        s.state = Fetching;
        const later = () => (M.firstFrameMs ? start(index, s) : requestAnimationFrame(later));
        requestAnimationFrame(later);
      } else if (s.state === undefined || (s.retry && performance.now() - s.failedAt >= kRetryMs)) {
        s.retry = false;
        start(index, s);
      }
      return s.state;
    },
    // Resolves once every file of the game has gone through the service worker's cache.
    warmed: null,
  };

  // Fills the worker's cache with the whole game, one file at a time behind whatever the game itself
  // asks for: the files fetched before the worker took over come again from the browser's own cache
  // (versioned, so kept), the rest from the network. A file that fails is left for the game's own
  // fetch later.
  async function warm() {
    for (const file of new Set(files().scenes.flat())) {
      try {
        const r = await fetch(url(file));
        await r.arrayBuffer();
      } catch (e) { /* offline: the scene's own fetch says so when it is wanted */ }
    }
  }

  // This build's worker (sw.js?v=<version>): a page of a new build registers a new worker, which
  // takes over within the visit. Resolves true once it controls the page.
  function serviceWorker() {
    if (!('serviceWorker' in navigator)) return Promise.resolve(false);
    const sw = navigator.serviceWorker;
    const ours = () => !!sw.controller && new URL(sw.controller.scriptURL).searchParams.get('v') === version;
    return sw.register('sw.js?v=' + version, { updateViaCache: 'none' }).then(
      () => new Promise((resolve) => {
        if (ours()) return resolve(true);
        const check = () => { if (ours()) { sw.removeEventListener('controllerchange', check); resolve(true); } };
        sw.addEventListener('controllerchange', check);
      }),
      (e) => { console.warn('no offline play: the service worker did not register:', e.message); return false; });
  }

  const started = M.onRuntimeInitialized;
  M.onRuntimeInitialized = function () {
    if (started) started.apply(this, arguments);
    // Two seconds after the menu's first frame, so that none of this (the worker's install fetches the
    // icons, the next screen's files come first) competes with the start.
    const drawn = new Promise((resolve) => {
      const check = () => (M.firstFrameMs ? resolve() : setTimeout(check, 100));
      check();
    });
    M.sceneFiles.warmed = drawn.then(() => new Promise((resolve) => setTimeout(resolve, 2000)))
      .then(serviceWorker)
      .then((controlled) => (controlled ? warm() : undefined));
  };
})();
