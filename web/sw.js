// The offline copy: at install every file the page loads goes into a cache named after this
// build (the editor's judge when it is first fetched), and from then on each request is
// answered from it, so the game starts with no network. A new build has a new name (the content of its files), so it installs afresh and
// drops the old cache when it takes over.
'use strict';
const CACHE = 'kirno-@KIRNO_SITE_VERSION@';
const FILES = [@KIRNO_SITE_FILES@];
// Files the game needs only for the editor's judging: kept once they are first fetched.
const LATER = [@KIRNO_SITE_LATER@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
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
  const name = new URL(request.url).pathname.split('/').pop();
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((response) => {
        if (response.ok && LATER.includes(name))
          cache.put(request, response.clone());
        return response;
      }))));
});
