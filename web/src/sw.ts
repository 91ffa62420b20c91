// SPDX-License-Identifier: MIT
// The service worker: keeps every file of the page, so that it opens with
// the network off after the first visit and installs as an app. The build
// writes the list of files and a version that changes with their contents.

declare const PRECACHE: string[];
declare const VERSION: string;

const kCache = `pikoran-${VERSION}`;
const worker = self as unknown as ServiceWorkerGlobalScope;

worker.addEventListener("install", (event: ExtendableEvent) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(kCache);
      await cache.addAll(PRECACHE);
      await worker.skipWaiting();
    })(),
  );
});

worker.addEventListener("activate", (event: ExtendableEvent) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== kCache) await caches.delete(name);
      }
      await worker.clients.claim();
    })(),
  );
});

// Cache first: the files change only with a new version, which comes with a
// new worker. The address's #… never reaches the worker.
worker.addEventListener("fetch", (event: FetchEvent) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== worker.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCache);
      const hit = await cache.match(event.request, { ignoreSearch: true });
      if (hit !== undefined) return hit;
      if (url.pathname.endsWith("/")) {
        const page = await cache.match(new URL("index.html", url).href);
        if (page !== undefined) return page;
      }
      return fetch(event.request);
    })(),
  );
});
