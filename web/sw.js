// The service worker: keeps this build's files in a cache named after the build's version, so the
// game opens and plays without a network once the worker is active, and a new build replaces the old
// one whole. web/finish.py fills in the version and the files the game starts with.
// - Installing caches the page, the program, the menu's package, the manifest and the icons (the
//   browser's own cache answers the versioned ones the page has just fetched: no second download);
//   the page then fetches the rest of the game through the worker (web/loader.js).
// - Only this build's files (?v=<this version>) go into this cache: a page of a newer build, still
//   served by this worker for a moment, fetches its files from the network, untouched.
// - A newer build registers its own worker (sw.js?v=<its version>), which takes over at once
//   (skipWaiting, clients.claim) and deletes every other build's cache.
'use strict';
const kVersion = '@VERSION@';
const kCache = 'repairshop-' + kVersion;
const kStart = @START@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kStart)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('repairshop-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const version = url.searchParams.get('v');
  if (version === null || request.mode === 'navigate') {
    // The page, the manifest and the icons: the newest from the network (the page names the newest
    // build), else the ones this build installed with.
    event.respondWith(fetch(request).catch(() =>
      caches.open(kCache).then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' })
        .then((kept) => kept || (request.mode === 'navigate' ? cache.match('./') : undefined))
        .then((kept) => kept || Response.error()))));
    return;
  }
  if (version !== kVersion) return;  // another build's file: not for this cache
  // This build's files never change: kept once, answered from the cache for ever.
  event.respondWith(caches.open(kCache).then((cache) => cache.match(request).then((kept) => kept ||
    fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
