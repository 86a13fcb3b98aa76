// A child with a finger on a tablet, alone: the pages passed by taps on the
// game, one animal dragged home on the canvas, both games played to the end,
// and a new game started at the end by a gamepad's A (stubbed) and, on
// another page, by the pad's "next"; the phone both ways, its pages tapped.
// Screenshots of each go to SCREENSHOTS.
//
//   node touch.js SITE FRAMES SCREENSHOTS
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { serve, launch } = require("./browser.js");

const [site, frames, screenshots] = process.argv.slice(2);
const script = JSON.parse(fs.readFileSync(path.join(frames, "script.json"), "utf8"));
const { extended, plain } = script;
// The game's screen, from the page's contract module.
const screen = JSON.parse(/screen = Object\.freeze\((.*)\);/.exec(
  fs.readFileSync(path.join(site, "contract.js"), "utf8"))[1].replace(/(\w+):/g, '"$1":'));
const grip = 20; // where the finger takes the silhouette, from its corner

function keysOf(codes) {
  const keys = [];
  for (let i = 0; i < codes.length; ++i)
    keys.push(codes[i] === 0 ? extended[codes[++i]] : plain[codes[i]]);
  return keys;
}

async function newPage(browser, options) {
  const context = await browser.newContext({ hasTouch: true, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  await page.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.stubPad = { id: "stub", index: 0, connected: true, mapping: "standard",
                       axes: [0, 0, 0, 0], buttons };
    navigator.getGamepads = () => [window.stubPad];
    // The bar's Gamepad switch on, as a player who plays with one left it.
    localStorage.setItem("korvalembitrus.gamepad", "on");
    const frame = () => new Promise(resolve => requestAnimationFrame(() => resolve()));
    window.padPress = async button => {
      buttons[button].pressed = true;
      await frame();
      await frame();
      buttons[button].pressed = false;
      await frame();
      await frame();
    };
  });
  return page;
}
async function closePage(page) {
  assert.deepEqual(page.errors, [], "errors on the page");
  await page.context().close();
}

const waitingForKey = page => page.waitForFunction(() => canvas.game && canvas.game.waitingForKey);
const pausing = page => page.waitForFunction(() => canvas.game && canvas.game.pausing, null,
                                             { polling: 20 });
const endShown = page => page.locator("#ended").waitFor({ state: "visible" });
// The game's own frame as last presented, as a buffer.
const frameNow = async page => Buffer.from(await page.evaluate(() => {
  const bytes = canvas.logicalFrame();
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}), "base64");

// A place on the game's screen, as a place on the page.
async function onPage(page, x, y) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + (x + 0.5) * box.width / screen.width,
           y: box.y + (y + 0.5) * box.height / screen.height };
}
async function tapGame(page, x = 320, y = 240) {
  const at = await onPage(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger put on the screen at `from`, moved in a straight line to `to`
// over `ms`, held there until `until` says, and lifted (screen places).
async function drag(page, from, to, ms, until, name) {
  const cdp = await page.context().newCDPSession(page);
  const touch = async (type, point) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: point ? [{ ...(await onPage(page, point.x, point.y)), id: 1 }] : [] });
  await touch("touchStart", from);
  const moves = 40;
  for (let i = 1; i <= moves; ++i) {
    await touch("touchMove", { x: from.x + (to.x - from.x) * i / moves,
                               y: from.y + (to.y - from.y) * i / moves });
    await page.waitForTimeout(ms / moves);
    if (i === moves / 2)
      await page.screenshot({ path: path.join(screenshots, `touch-1024x768-drag-${name}.png`) });
  }
  await until();
  await touch("touchEnd");
  await cdp.detach();
}

// The whole program: every page passed by a tap, every animal by its keys
// but the first game's caribou, which the finger drags home.
async function playWithTaps(page, name) {
  let placed = 0;
  for (const group of script.whole) {
    await waitingForKey(page);
    if (!group.pause) {
      await tapGame(page);
      continue;
    }
    if (placed++ === 0) {
      const caribou = { x: 500, y: 300 }; // its space's corner: the landing window
      const picture = fs.readFileSync(path.join(frames, "picture.rgba"));
      let shown = null;
      await drag(page, { x: 240 + grip, y: 220 + grip },
                 { x: caribou.x + 2 + grip, y: caribou.y + 2 + grip }, 2000, async () => {
                   await pausing(page);
                   shown = await frameNow(page);
                 }, name);
      assert.deepEqual(shown, picture, "the caribou's picture");
      continue;
    }
    for (const key of keysOf(group.keys))
      await page.keyboard.press(key);
  }
  await endShown(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), "again",
               "Play again has the focus");
}

async function tabletRestartedBy(browser, url, how, restart) {
  const page = await newPage(browser, { viewport: { width: 1024, height: 768 } });
  await page.goto(url);
  await waitingForKey(page);
  // The loading words over the game leave taps to it.
  assert.equal(await page.locator("#message").evaluate(e => getComputedStyle(e).pointerEvents),
               "none");
  await playWithTaps(page, how.split(" ").pop());
  await page.screenshot({ path: path.join(screenshots, `touch-1024x768-end-${how.split(" ").pop()}.png`) });
  await restart(page);
  await waitingForKey(page);
  assert.ok(await page.locator("#ended").isHidden());
  const title = fs.readFileSync(path.join(frames, "title.rgba"));
  assert.deepEqual(await frameNow(page), title, "a new game's title");
  console.log(`ok   tablet: pages passed by taps, the caribou dragged home, both games to the ` +
              `end, a new game started by ${how}`);
  await closePage(page);
}

// The phone both ways: the title tapped on to the first instructions.
async function phone(browser, url, width, height) {
  const page = await newPage(browser, { viewport: { width, height }, deviceScaleFactor: 3,
                                        isMobile: true });
  await page.goto(url);
  await waitingForKey(page);
  await tapGame(page);
  await waitingForKey(page);
  const expected = fs.readFileSync(path.join(frames, "instructions.rgba"));
  assert.deepEqual(await frameNow(page), expected, "the tap passed the title");
  await page.screenshot({ path: path.join(screenshots, `touch-${width}x${height}.png`) });
  console.log(`ok   phone ${width} x ${height}: a tap passes the title`);
  await closePage(page);
}

(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const results = await Promise.allSettled([
      tabletRestartedBy(browser, url, "the gamepad's A", async page => {
        await page.evaluate(() => window.dispatchEvent(new Event("gamepadconnected")));
        await page.evaluate(() => padPress(0));
      }),
      tabletRestartedBy(browser, url, "the pad's next", page => page.locator("#next").tap()),
      phone(browser, url, 390, 844),
      phone(browser, url, 844, 390),
    ]);
    const failed = results.filter(result => result.status === "rejected");
    for (const { reason } of failed)
      console.error("FAIL", reason);
    process.exitCode = failed.length ? 1 : 0;
  } finally {
    await browser.close();
    server.kill();
  }
})();
