// Glyphica offline: every file of the page is kept once it has been fetched, and served from
// there when the network has none to give. The network comes first, so a new build shows as
// soon as it is published.
"use strict";
const CACHE = "glyphica";
const FILES = ["./", "index.html", "glyphica-page.js", "glyphica-page.css", "glyphica.js", "glyphica.wasm",
               "glyphica.data", "files.json", "manifest.webmanifest", "icon.svg"];

// Registered once the game runs, so these come from the browser's own cache (revalidated).
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
      }
      return response;
    }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())),
  );
});
