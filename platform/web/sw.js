// The page's offline copy: every file of the folder, kept on the first visit and answered
// from the copy from then on, so that the page opens without the server. The build writes the
// folder's files and a digest of them in place of the two marks below: another build is
// another copy, which the browser takes in the background and uses from the first visit
// after every tab of the page was closed (the page and its WebAssembly always of one build).
"use strict";

const COPY = "ovcurve-@DIGEST@";
const FILES = [@FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(COPY).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("ovcurve-") && name !== COPY)
         .map((name) => caches.delete(name)))));
});

// The page's own files from the copy (its address's query is the page's, not another file);
// anything else, and a file the copy lacks, from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(caches.open(COPY)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
