// The offline copy: at install every file of the site (the editor's judge and what levels
// need included) goes into a cache named after this build, and from then on each request is
// answered from it, so the game starts with no network. The files are asked of the server
// itself, past the browser's HTTP cache (which a host's max-age or Last-Modified would let
// answer with the old build's files); an unchanged file costs only a "not modified".
// A new build has a new name (the content of its files). The first build takes the page over
// at once; a later one waits until the page says the game is at a calm moment (its title or
// level select) and then takes over and drops the old cache.
'use strict';
const CACHE = 'kirno-@KIRNO_SITE_VERSION@';
const FILES = [@KIRNO_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((name) => new Request(name, { cache: 'no-cache' }))))
      .then(() => (self.registration.active ? undefined : self.skipWaiting())));
});

// The page's word that the new build may take over now.
self.addEventListener('message', (event) => {
  if (event.data === 'kirno-take-over')
    self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('kirno-') && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
