// The installed game plays offline: every file of one build is kept in a cache named after
// that build, and served from it. A new build fills a new cache, takes over once it is whole
// and deletes the old one; a page still loading the old build then reloads (page.js), and a
// running game keeps what it has loaded, so no game mixes files of two builds.
"use strict";

const VERSION = "@BUILD_VERSION@";
const CACHE = "icetag-" + VERSION;
const FILES = [
  "index.html",
  "page.css",
  "page.js",
  "loader.js",
  "phone.js",
  "back-button.js",
  "build.js",
  "manifest.webmanifest",
  "icons/icon-192.png",
  "icons/icon-512.png",
  "icons/icon-maskable-512.png",
  "icetag.js",
  "icetag.wasm",
  "icetag.data",
];

// What the page has already put in this build's cache (the large files it has just
// downloaded) is not fetched again; the rest comes straight from the server, past any HTTP
// cache that could slip an older file into this build.
async function fill() {
  const cache = await caches.open(CACHE);
  for (const file of FILES) {
    if (await cache.match(file)) continue;
    const response = await fetch(new Request(file, { cache: "reload" }));
    if (!response.ok) throw new Error(file + ": " + response.status);
    await cache.put(file, response);
  }
}

self.addEventListener("install", (event) => event.waitUntil(fill().then(() => self.skipWaiting())));

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("icetag-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

function fileOf(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const path = url.pathname.slice(scope.pathname.length) || "index.html";
  return FILES.includes(path) ? path : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // The page's address carries its options: any query of a known file is that file.
  const file = fileOf(new URL(event.request.url));
  if (file === null) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(file))
      .then((hit) => hit || fetch(event.request))
  );
});
