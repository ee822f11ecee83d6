// The game's offline copy. The build writes this file with the list of the page's files and the
// SHA-256 of each (FILES) and a version made from them all (VERSION). A new build is a new version:
// its worker fetches every file into a cache of its own and checks each against its hash, so a
// file that does not match (a server half-way through an update) fails the whole install and the
// version before keeps running. Once no page of the old version is open the new one takes over and
// deletes the old cache whole. A page is only ever served from its own version's cache.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "contrail-" + VERSION;

async function sha256(buffer) {
  const digest = await crypto.subtle.digest("SHA-256", buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      for (const [name, hash] of Object.entries(FILES)) {
        const response = await fetch(name + "?v=" + hash.slice(0, 16), { cache: "reload" });
        if (!response.ok) throw new Error(`${name}: ${response.status}`);
        const body = await response.clone().arrayBuffer();
        if (await sha256(body) !== hash) throw new Error(`${name} is not the one this version was built with`);
        await cache.put(name, response);
      }
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("contrail-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  // The page under any query (?scene=Sandbox and the like) is the one page.
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === "" || request.mode === "navigate") name = "index.html";
  if (name === null || !(name in FILES)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(name)) || fetch(request);
  })());
});
