// The service worker: keeps every file of this build in a cache named after the build's version, so
// the game opens and plays without a network once it has been played, and a new build (a new
// version, so a new sw.js) replaces the old cache whole. web/finish.py fills in the version and the
// files the game starts with.
'use strict';
const kCache = 'repairshop-@VERSION@';
const kStart = @START@;

self.addEventListener('install', (event) => {
  // The page has just downloaded these: the browser's own cache answers (the versioned names may be
  // kept for a year), so installing costs no second download.
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kStart)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('repairshop-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page itself: the newest from the network (it names the newest build), else the kept one.
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) caches.open(kCache).then((cache) => cache.put('./', response.clone()));
      return response;
    }).catch(() => caches.match('./', { cacheName: kCache })));
    return;
  }
  // Everything else carries the version in its name: kept once, answered from the cache for ever.
  event.respondWith(caches.open(kCache).then((cache) => cache.match(request).then((kept) => kept ||
    fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
