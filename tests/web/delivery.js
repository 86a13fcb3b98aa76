// The browser version as a site: served by the README's command it sends
// each file once and gzipped; it installs (Chromium finds no installability
// error) and, loaded once, starts again with the network cut, from the
// service worker's cache; a new build's worker replaces the old cache; the
// program's downloads start at once. Prints the figures: time to the first
// title frame online and offline, the cache's size, the bytes of a first
// visit, navigation to the first frame with and without the preloads against
// a minimal canvas page, and the cost of unpacking the data in the page.
//
//   node delivery.js SITE_DIRECTORY FRAMES_DIRECTORY SCREENSHOT_DIRECTORY
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { serve, launch, launchProfile, median } = require("./browser.js");

const [site, frames, screenshots] = process.argv.slice(2);
const viewport = { width: 1366, height: 768 };

// A frame's fingerprint (FNV-1a over its RGBA bytes), the same in node and
// in the page.
function fingerprint(bytes) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; ++i)
    hash = Math.imul(hash ^ bytes[i], 0x01000193) >>> 0;
  return hash;
}
const titleFrame = fingerprint(fs.readFileSync(path.join(frames, "title.rgba")));

// Installed in every page before its own scripts: the program puts its
// screen on the canvas at each present, scaled to the canvas's size, and the
// canvas then gives the 640 x 480 frame (canvas.logicalFrame()); this notes
// when the first frame came and when the title's did, whatever the page's
// own code does.
function watchFrames({ titleFrame, fingerprintSource }) {
  const fingerprintOf = new Function(`return ${fingerprintSource}`)();
  window.frames_ = { first: 0, title: 0 };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    const now = performance.now();
    frames_.first = frames_.first || now;
    const frame = this.canvas.logicalFrame ? this.canvas.logicalFrame() : image.data;
    if (!frames_.title && fingerprintOf(frame) === titleFrame)
      frames_.title = now;
  };
}

const watch = context =>
  context.addInitScript(watchFrames, { titleFrame, fingerprintSource: fingerprint.toString() });

async function newContext(browser, options = {}) {
  const context = await browser.newContext({ viewport, ...options });
  await watch(context);
  return context;
}

// Opens (or reloads) a page and waits for the title frame: its time after navigation, in ms.
async function titleShown(page, load) {
  await load();
  await page.waitForFunction(() => frames_.title > 0, null, { timeout: 30000 });
  return page.evaluate(() => frames_.title);
}

// The bytes the server sent, by path, from its log lines.
function sent(log) {
  const bytes = {};
  for (const line of log) {
    const request = /"GET (\S+) [^"]*" (\d+) (\d+|-)/.exec(line);
    if (request && request[2] === "200")
      (bytes[request[1]] = bytes[request[1]] || []).push(Number(request[3]));
  }
  return bytes;
}

const classroom = { latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 };

async function throttle(page, conditions) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, ...conditions });
}

// The Credits link, followed while the service worker controls the page,
// opens the licence text (not a second copy of the game).
async function creditsOpen(page, network) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const [credits] = await Promise.all([page.context().waitForEvent("page"),
                                       page.getByRole("link", { name: "Credits" }).click()]);
  await credits.waitForLoadState();
  const text = await credits.evaluate(() => document.body.innerText);
  assert.match(text, /^Artwork\n/, `the Credits link (${network}) opened: ${text.slice(0, 120)}`);
  assert.match(text, /MIT License/);
  await credits.close();
  console.log(`ok   ${network}, under the service worker: Credits opens the licence text`);
}

async function offline(profile, url, log) {
  const context = await launchProfile(profile, { viewport });
  await watch(context);
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  // The page's own requests (the service worker's are not the page's).
  const asked = {};
  page.on("request", request => {
    const file = new URL(request.url()).pathname;
    asked[file] = (asked[file] || 0) + 1;
  });
  // Over a classroom's network, where a second download would show.
  await throttle(page, classroom);
  const online = await titleShown(page, () => page.goto(url));
  for (const file of ["/korvalembitrus.js", "/korvalembitrus.wasm", "/korvalembitrus.data.gz"])
    assert.equal(asked[file], 1, `the page asked for ${file} ${asked[file]} times`);
  const cacheName = await page.evaluate(async () => (await navigator.serviceWorker.ready).active &&
                                                     (await caches.keys()));
  assert.equal(cacheName.length, 1, `one cache, not ${cacheName}`);

  // Each file once, gzipped where it compresses: the worker only checks
  // again what the page loaded.
  const bytes = sent(log);
  for (const [file, sizes] of Object.entries(bytes))
    assert.equal(sizes.length, 1, `${file} was sent ${sizes.length} times`);
  for (const file of ["/korvalembitrus.js", "/korvalembitrus.wasm"])
    assert.equal(bytes[file][0], fs.statSync(path.join(site, file + ".gz")).size, `${file} not gzipped`);
  assert.ok(!bytes["/korvalembitrus.data"], "the unpacked data was sent");
  const total = Object.values(bytes).flat().reduce((sum, size) => sum + size, 0);
  console.log(`figure first visit: ${total} bytes sent in ${Object.keys(bytes).length} files`);

  await creditsOpen(page, "online");

  const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then(r => r.json()));
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, [], "Chromium would not install the page");
  assert.equal(manifest.display, "standalone");
  console.log(`ok   installable as "${manifest.name}"`);

  const cached = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    let size = 0;
    const files = [];
    for (const request of await cache.keys()) {
      files.push(new URL(request.url).pathname);
      size += (await (await cache.match(request)).arrayBuffer()).byteLength;
    }
    return { files, size, usage: (await navigator.storage.estimate()).usage };
  });
  for (const file of ["/", "/korvalembitrus.js", "/korvalembitrus.wasm", "/korvalembitrus.data.gz",
                      "/manifest.webmanifest", "/icons/korvalembitrus-256.png"])
    assert.ok(cached.files.includes(file), `${file} is not in the offline cache`);
  console.log(`figure offline cache: ${cached.files.length} files, ${cached.size} bytes ` +
              `(the browser's storage in use: ${cached.usage} bytes)`);

  await throttle(page, { latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await context.setOffline(true);
  const requests = log.length;
  let reloaded = null;
  const offlineMs = await titleShown(page, async () => { reloaded = await page.reload(); });
  assert.ok(reloaded.fromServiceWorker(), "the page did not come from the service worker");
  assert.equal(log.length, requests, "the server was asked with the network cut");
  await page.screenshot({ path: path.join(screenshots, "web-offline-1366x768.png") });
  await creditsOpen(page, "offline");
  assert.deepEqual(errors, []);
  console.log("ok   offline: the title after a reload with the network cut");
  console.log(`figure first title frame after navigation: online, first visit at 4 Mbit/s, 40 ms ` +
              `${online.toFixed(0)} ms; ` +
              `offline, from the cache ${offlineMs.toFixed(0)} ms`);
  await context.close();
}

// A new build: the worker's script changes, its cache takes over once the
// old page is closed, and the old cache is deleted.
async function newBuild(browser, copy, url) {
  const context = await newContext(browser);
  let page = await context.newPage();
  await titleShown(page, () => page.goto(url));
  const [before] = await page.evaluate(async () => (await navigator.serviceWorker.ready) && caches.keys());
  const worker = path.join(copy, "service-worker.js");
  const after = before + "-next";
  const next = fs.readFileSync(worker, "utf8").replace(before, after);
  fs.writeFileSync(worker, next);
  fs.writeFileSync(worker + ".gz", zlib.gzipSync(next));
  // The reload finds the new worker; it installs and waits for the old page to go.
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration()
    .then(registration => { window.waiting = Boolean(registration.waiting); }) && window.waiting,
                             null, { polling: 100, timeout: 15000 });
  await page.close();
  page = await context.newPage();
  await titleShown(page, () => page.goto(url));
  let names = [];
  for (let tries = 0; tries < 100 && names.join() !== after; ++tries) {
    await page.waitForTimeout(100);
    names = await page.evaluate(() => caches.keys());
  }
  assert.deepEqual(names, [after], `the new build's cache did not replace the old one: ${names}`);
  console.log("ok   a new build: its cache replaces the old one");
  await context.close();
}

// The page with and without its preloads, against a canvas page that loads
// the same three files at once and puts one frame: navigation to the first
// frame, on this machine and over a classroom's 4 Mbit/s, 40 ms.
async function loading(browser, copy, url) {
  const page = fs.readFileSync(path.join(copy, "index.html"), "utf8");
  const plain = page.replace(/<link rel="preload"[^>]*>\n/g, "");
  assert.notEqual(plain, page, "the page has no preloads");
  fs.writeFileSync(path.join(copy, "plain.html"), plain);
  fs.writeFileSync(path.join(copy, "minimal.html"), `<!DOCTYPE html>
<canvas width="640" height="480"></canvas>
<script>
const unpack = response => new Response(response.body.pipeThrough(new DecompressionStream("gzip")));
Promise.all([fetch("korvalembitrus.js").then(r => r.text()),
             WebAssembly.compileStreaming(fetch("korvalembitrus.wasm")),
             fetch("korvalembitrus.data.gz").then(r => unpack(r).arrayBuffer())])
  .then(() => document.querySelector("canvas").getContext("2d").putImageData(new ImageData(640, 480), 0, 0));
</script>
`);
  const networks = { "this machine": null, "4 Mbit/s, 40 ms": classroom };
  for (const [network, conditions] of Object.entries(networks)) {
    const times = { "index.html": [], "plain.html": [], "minimal.html": [] };
    for (let run = 0; run < 3; ++run) {
      for (const name of Object.keys(times)) {
        // A fresh profile each time: nothing cached, no service worker yet.
        const context = await newContext(browser, { serviceWorkers: "block" });
        const tab = await context.newPage();
        if (conditions)
          await throttle(tab, conditions);
        await tab.goto(url + name);
        await tab.waitForFunction(() => frames_.first > 0, null, { timeout: 30000 });
        times[name].push(await tab.evaluate(() => frames_.first));
        await context.close();
      }
    }
    const [preloads, without, minimal] = Object.values(times).map(median);
    console.log(`figure navigation to the first frame, ${network}: with the preloads ` +
                `${preloads.toFixed(0)} ms, without ${without.toFixed(0)} ms, a minimal canvas page ` +
                `loading the same files ${minimal.toFixed(0)} ms (ratios ${(preloads / minimal).toFixed(2)} ` +
                `and ${(without / minimal).toFixed(2)}; medians of 3)`);
  }
}

// Loading as a school's slow line shows it: the bar is on the page from its
// first byte, before any script has run: within 300 ms of the moment a bare
// page of one line shows on the same line. (Chromium's emulated line delays
// what the page receives, not the navigation's own timings, so the bare
// page is the measure of when the first byte is there.) And each of the
// program's files missing: the page says so in words, and the bar goes.
async function loadingShown(browser, copy, url) {
  // Opened from the disk: what to do, for a parent or a teacher.
  const disk = await newContext(browser);
  const fromDisk = await disk.newPage();
  await fromDisk.goto("file://" + path.join(copy, "index.html"));
  await fromDisk.locator("#failure").waitFor({ state: "visible" });
  const diskWords = await fromDisk.locator("#failure p").allTextContents();
  assert.match(diskWords[0], /^This copy of the game was opened from a file/);
  assert.match(diskWords[1], /^Open the web address where the game was put/);
  assert.ok(await fromDisk.locator("#loading").isHidden());
  await fromDisk.screenshot({ path: path.join(screenshots, "web-from-disk-1366x768.png") });
  await disk.close();
  console.log(`ok   opened from the disk: "${diskWords[1]}"`);

  fs.writeFileSync(path.join(copy, "bare.html"), '<!DOCTYPE html><p id="progress">Loading</p>\n');
  const shownAt = async name => {
    const context = await newContext(browser, { serviceWorkers: "block" });
    await context.addInitScript(() => {
      requestAnimationFrame(function look() {
        const bar = document.getElementById("progress");
        if (bar && bar.checkVisibility())
          window.barShown_ = performance.now();
        else
          requestAnimationFrame(look);
      });
    });
    const page = await context.newPage();
    await throttle(page, { latency: 300, downloadThroughput: 60e3, uploadThroughput: 30e3 });
    await page.goto(url + name, { waitUntil: "commit" });
    await page.waitForFunction(() => window.barShown_, null, { timeout: 30000 });
    const shown = await page.evaluate(() => window.barShown_);
    if (name === "")
      await page.waitForFunction(() => frames_.title > 0, null, { timeout: 60000 });
    const title = await page.evaluate(() => frames_.title);
    await context.close();
    return { shown, title };
  };
  const bare = [], bar = [];
  let title = 0;
  for (let run = 0; run < 3; ++run) {
    bare.push((await shownAt("bare.html")).shown);
    const page = await shownAt("");
    bar.push(page.shown);
    title = page.title;
  }
  const [bareMs, barMs] = [median(bare), median(bar)];
  assert.ok(barMs - bareMs < 300, `the bar showed ${(barMs - bareMs).toFixed(0)} ms after a bare page`);
  console.log(`ok   at 60 KB/s, 300 ms: the bar shows at ${barMs.toFixed(0)} ms, a bare page of one line at ` +
              `${bareMs.toFixed(0)} ms (medians of 3); the title at ${title.toFixed(0)} ms`);

  for (const [file, words] of [
    ["korvalembitrus.js", /The game could not start: the game's program could not be loaded\./],
    ["korvalembitrus.wasm", /The game could not start: the game's program could not be loaded\./],
    ["korvalembitrus.data.gz", /The game could not start: the game's pictures could not be loaded\./],
    ["page.js", /The game could not start: its file page\.js could not be loaded\./]]) {
    const missing = await newContext(browser, { serviceWorkers: "block" });
    await missing.route(`**/${file}`, route => route.fulfill({ status: 404, body: "" }));
    const tab = await missing.newPage();
    await tab.goto(url);
    await tab.locator("#failure").waitFor({ state: "visible", timeout: 15000 });
    await tab.waitForTimeout(500);
    const said = await tab.locator("#failure").textContent();
    assert.match(said, words, `${file} missing`);
    assert.ok(await tab.locator("#failure").isVisible(), `${file} missing: the failure went away`);
    assert.ok(await tab.locator("#loading").isHidden(), `${file} missing: the bar stays`);
    if (file === "korvalembitrus.js")
      await tab.screenshot({ path: path.join(screenshots, "web-program-missing-1366x768.png") });
    console.log(`ok   ${file} missing (404): "${said.slice(0, 120)}…"`);
    await missing.close();
  }
}

// The page as shipped, without the flag the tests set: none of its test
// hooks is there, after the first frame, a game's key wait and the panel's
// making of a picture.
async function noTestHooks(browser, url) {
  const context = await browser.shippedContext({ viewport, serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => canvas.game && canvas.game.waitingForKey);
  await page.locator("#pictures-open").click();
  await page.locator("#pictures-choose").setInputFiles({
    name: "tiger.svg", mimeType: "image/svg+xml",
    buffer: Buffer.from('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 48">' +
                        '<ellipse cx="28" cy="28" rx="20" ry="11" fill="#e08020"/></svg>') });
  await page.waitForFunction(() => /1 of 16 animals/.test(document.getElementById("pictures-status").textContent),
                             null, { timeout: 30000 });
  const hooks = await page.evaluate(() => ({
    firstFrameMs: window.firstFrameMs, yourPicturesMadeMs: window.yourPicturesMadeMs,
    logicalFrame: typeof canvas.logicalFrame, testHooks: canvas.game.testHooks }));
  assert.deepEqual(hooks, { firstFrameMs: undefined, yourPicturesMadeMs: undefined,
                            logicalFrame: "undefined", testHooks: false });
  console.log("ok   the page as shipped has no test hooks");
  await context.close();
}

// The program's data loader on its own, in a bare page: handed the package by
// a page that fetched it, without one, and handed another build's.
async function loader(browser, copy, url) {
  fs.writeFileSync(path.join(copy, "loader.html"), `<!DOCTYPE html>
<canvas width="640" height="480"></canvas>
<script src="korvalembitrus.js"></script>
<script>
const hand = new URLSearchParams(location.search).get("hand");
fetch("korvalembitrus.data").then(response => response.arrayBuffer()).then(bytes => {
  const given = { whole: bytes, short: bytes.slice(1), none: null }[hand];
  createGame({ canvas: document.querySelector("canvas"), getPreloadedPackage: () => given })
    .catch(error => { window.failed = String(error); });
});
</script>
`);
  const cases = [  // what the page hands over, and what must follow
    { hand: "whole", shows: "the title" },
    { hand: "none", fails: /the game's data could not be loaded \(korvalembitrus\.data\.gz: 404/ },
    { hand: "short", fails: /holds 1057969 bytes, not the 1057970 this program reads/ },
  ];
  const context = await newContext(browser, { serviceWorkers: "block" });
  // The package as the loader would fetch it is gone.
  await context.route("**/korvalembitrus.data.gz", route => route.fulfill({ status: 404 }));
  for (const { hand, shows, fails } of cases) {
    const page = await context.newPage();
    await page.goto(`${url}loader.html?hand=${hand}`);
    if (shows) {
      await page.waitForFunction(() => frames_.title > 0, null, { timeout: 30000 });
    } else {
      await page.waitForFunction(() => window.failed, null, { timeout: 30000 });
      assert.match(await page.evaluate(() => window.failed), fails);
    }
    await page.close();
  }
  console.log("ok   the data loader: a package handed over, none, another build's");
  await context.close();
}

// What unpacking the data costs the page, against what it saves on the wire.
async function unpacking(browser, url) {
  const context = await newContext(browser);
  const page = await context.newPage();
  await page.goto(url + "CREDITS.txt");
  const { times, packed, unpacked } = await page.evaluate(async () => {
    const packed = await (await fetch("korvalembitrus.data.gz")).arrayBuffer();
    const times = [];
    let unpacked = 0;
    for (let run = 0; run < 5; ++run) {
      const start = performance.now();
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
      unpacked = (await new Response(stream).arrayBuffer()).byteLength;
      times.push(performance.now() - start);
    }
    return { times, packed: packed.byteLength, unpacked };
  });
  const saved = (unpacked - packed) / (4e6 / 8) * 1000;
  console.log(`figure the data unpacked in the page: ${packed} -> ${unpacked} bytes in ` +
              `${median(times).toFixed(1)} ms (median of 5); its download at 4 Mbit/s is ` +
              `${saved.toFixed(0)} ms shorter`);
  await context.close();
}

(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  // The tests that change the site work on a copy of it.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "korvalembitrus-site-"));
  fs.cpSync(site, copy, { recursive: true });
  const served = await serve(site);
  const copyServed = await serve(copy);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "korvalembitrus-profile-"));
  const browser = await launch();
  try {
    await offline(profile, served.url, served.log);
    await newBuild(browser, copy, copyServed.url);
    await loading(browser, copy, copyServed.url);
    await loader(browser, copy, copyServed.url);
    await loadingShown(browser, copy, copyServed.url);
    await noTestHooks(browser, served.url);
    await unpacking(browser, served.url);
  } finally {
    await browser.close();
    served.server.kill();
    copyServed.server.kill();
    for (const directory of [copy, profile])
      fs.rmSync(directory, { recursive: true, force: true });
  }
})().catch(error => {
  console.error(error);
  process.exit(1);
});
