// The page's service worker: keeps every file of one build in a cache named by that build's
// version, so that after one visit the game starts with no network. The build writes the version
// and the file list below (web/stamp.mjs); a new build is a new worker, which fills its own cache
// while the old one keeps serving, takes over once complete and deletes the old cache, so a page
// never mixes the old wasm with new data.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'skyfold-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      // Checked with the server (a file the page has just fetched is not fetched again), all or
      // nothing.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))),
  );
  // The first worker takes over at once; a later one waits until the page says it has loaded
  // everything of its own build (see index.html) or every page of the old build is closed.
  if (!self.registration.active) self.skipWaiting();
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(
          keys.filter((k) => k.startsWith('skyfold-') && k !== CACHE).map((k) => caches.delete(k)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The build's own files come from this version's cache; anything else (the leaderboard) from
// the network. A file missing from the cache (a cache the browser evicted) is fetched again.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET') return;
  const url = new URL(req.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '') name = 'index.html';
  if (!FILES.includes(name)) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(name).then((hit) => hit || fetch(req)),
    ),
  );
});
