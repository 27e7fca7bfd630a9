// The page's service worker: keeps the one build it came with and serves it, network or not.
// A new build comes with a new worker, which fills its own cache beside the old one and takes
// over when the game is next started; the old cache is then dropped whole, so a page never mixes
// files of two builds.
'use strict';

const version = '@VERSION@';
const files = ['@FILES@'];
const cacheName = 'vorlan-' + version;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('vorlan-') && name !== cacheName) {
                await caches.delete(name);
            }
        }
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) {
        return;
    }
    // The page itself whatever its query (?display=...), every other file by its exact name.
    const isPage = request.mode === 'navigate';
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        const kept = isPage ? await cache.match('./') : await cache.match(request);
        return kept || fetch(request);
    })());
});
