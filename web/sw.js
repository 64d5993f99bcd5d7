// The page's service worker: keeps this build's files so that a later visit plays without the
// network. tools/web/make_site.py fills in the build's name (made from its files' content) and
// its files; a new build is a new worker, which fetches its own files and removes the older
// builds' once it takes over.
//   - the page itself (a navigation): the network first, so that a new build is used at the
//     next visit; the kept copy when the network fails or is too slow to answer;
//   - every other file is content-named and never changes: the kept copy, else the network.
'use strict';
const BUILD = '{{build}}';
const FILES = {{files}};
const PREFIX = 'ringfence-';
const NETWORK_PATIENCE_MS = 4000;

self.addEventListener('install', (event) => {
    // All or nothing. The page is asked for afresh, and must be this build's: a page of another
    // build would name files this worker does not keep.
    event.waitUntil(caches.open(BUILD)
        .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: file === './' ? 'no-cache' : 'default' })))
            .then(() => cache.match('./'))
            .then((copy) => copy.text())
            .then((text) => {
                if (!text.includes(BUILD)) throw new Error('the server sent another build\'s page');
            }))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== BUILD)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

function kept(request) {
    return caches.open(BUILD).then((cache) => cache.match(request, { ignoreSearch: true }));
}

function page(request) {
    const keptPage = () => caches.open(BUILD).then((cache) => cache.match('./'));
    const fromNetwork = fetch(request);
    fromNetwork.catch(() => {});  // a failure is answered below, whichever comes first
    const patience = new Promise((resolve) => setTimeout(resolve, NETWORK_PATIENCE_MS))
        .then(() => keptPage().then((copy) => copy || fromNetwork));
    return Promise.race([fromNetwork, patience])
        .catch(() => keptPage().then((copy) => copy || Promise.reject(new Error('offline, and no kept copy of the page'))));
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    if (request.mode === 'navigate') {
        event.respondWith(page(request));
        return;
    }
    event.respondWith(kept(request).then((copy) => copy || fetch(request)));
});
