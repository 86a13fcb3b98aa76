// The browser version in the system's headless Chromium, driven by
// Playwright: the canvas must hold, at each wait, exactly the frame the
// headless backend showed for the same keys; ESC must leave the page in its
// end state; the touch pad must play; the canvas must fit a laptop and a
// phone. Prints the figures of the web build on the way.
//
//   node play_in_browser.js SITE_DIRECTORY FRAMES_DIRECTORY SCREENSHOT_DIRECTORY
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { serve, launch, median } = require("./browser.js");

const [site, frames, screenshots] = process.argv.slice(2);
const script = JSON.parse(fs.readFileSync(path.join(frames, "script.json"), "utf8"));

// Key codes as the script gives them, as keys to press (the script names
// them): 0 and a scan code are one key.
const { extended, plain } = script;
function keysOf(codes) {
  const keys = [];
  for (let i = 0; i < codes.length; ++i)
    keys.push(codes[i] === 0 ? extended[codes[++i]] : plain[codes[i]]);
  assert.ok(keys.every(Boolean), `a code without a key in ${codes}`);
  return keys;
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const data = canvas.getContext("2d").getImageData(0, 0, 640, 480).data;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, "base64");
}

async function expectFrame(page, name) {
  const expected = fs.readFileSync(path.join(frames, `${name}.rgba`));
  const shown = await canvasPixels(page);
  let differing = 0;
  for (let i = 0; i < expected.length; i += 4)
    if (expected.readUInt32LE(i) !== shown.readUInt32LE(i))
      ++differing;
  assert.equal(differing, 0, `${name}: ${differing} pixels differ from the headless frame`);
  console.log(`ok   ${name}: the canvas is the headless frame`);
}

const waitingForKey = page => page.waitForFunction(() => game && game.waitingForKey);
const pausing = page => page.waitForFunction(() => game && game.pausing, null, { polling: 20 });

async function playWithKeyboard(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  await page.goto(url);
  for (const step of script.steps) {
    await waitingForKey(page);
    await expectFrame(page, step.wait);
    if (step.wait === "title") {
      await page.screenshot({ path: path.join(screenshots, "web-1366x768.png") });
      const box = await page.locator("canvas").boundingBox();
      assert.deepEqual([box.width, box.height], [640, 480], "640 x 480 is the largest multiple");
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 1366 && box.y + box.height <= 768);
      assert.ok(!(await page.locator("#pad").isVisible()), "no touch pad without touch");
      assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
    }
    for (const key of keysOf(step.keys))
      await page.keyboard.press(key);
    if (step.wait === "miss") {
      await pausing(page);
      await expectFrame(page, "picture");
    }
  }
  // The last step was ESC.
  await page.locator("#ended").waitFor({ state: "visible" });
  assert.match(await page.locator("#ended").innerText(), /The game has ended/);
  assert.equal(await page.evaluate(() => document.activeElement.id), "again");
  assert.equal(await page.evaluate(() => window.scrollY), 0, "the arrows scrolled the page");
  console.log("ok   ESC: the page shows the end and a button to play again");
  await page.locator("#again").click();
  await waitingForKey(page);
  await expectFrame(page, "title");
  assert.ok(!(await page.locator("#ended").isVisible()));
  console.log("ok   play again: the title again");
  assert.deepEqual(errors, []);
  await page.close();
}

async function playWithTouchPad(browser, url) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(url);
  await waitingForKey(page);
  await expectFrame(page, "title");
  await page.screenshot({ path: path.join(screenshots, "web-390x844-touch.png") });
  const inView = async selector => {
    const box = await page.locator(selector).boundingBox();
    assert.ok(box && box.x >= 0 && box.y >= 0 && box.x + box.width <= 390 &&
              box.y + box.height <= 844, `${selector} is not wholly on the phone's screen`);
  };
  await inView("canvas");
  await inView("#pad");
  assert.ok(await page.evaluate(() => document.scrollingElement.scrollHeight <= innerHeight));
  const tap = async code => page.locator(`#pad [data-code="${code}"]`).tap();
  await tap("Enter");
  await waitingForKey(page);
  await expectFrame(page, "instructions");
  await tap("Enter");
  await waitingForKey(page);
  await expectFrame(page, "field");
  for (const key of keysOf(script.home))
    await tap(key);
  await pausing(page);
  await expectFrame(page, "picture");
  console.log("ok   touch pad: one animal placed, on a phone-sized screen");
  await context.close();
}

// Figures: start-up, a key step, and the CPU the page uses while it waits
// for a key on the title page, against an empty page's in the same run.
async function figures(browser, url) {
  const starts = [];
  for (let run = 0; run < 5; ++run) {
    const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
    await page.goto(url);
    await waitingForKey(page);
    starts.push(await page.evaluate(() => window.firstFrameMs));
    await page.close();
  }
  console.log(`figure navigation to the first title frame: median ${median(starts).toFixed(1)} ms ` +
              `of ${starts.map(s => s.toFixed(0)).join(", ")}`);

  const idle = async target => {
    const page = await browser.newPage();
    await page.goto(target);
    if (target === url)
      await waitingForKey(page);
    await page.waitForTimeout(1000); // what loading left to do
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable");
    const busy = async () => {
      const { metrics } = await cdp.send("Performance.getMetrics");
      return metrics.find(m => m.name === "TaskDuration").value;
    };
    const before = await busy();
    await page.waitForTimeout(5000);
    const used = (await busy()) - before;
    await page.close();
    return used * 1000;
  };
  const blank = await idle("about:blank");
  const title = await idle(url);
  console.log(`figure main-thread CPU over 5 s: title page ${title.toFixed(1)} ms, ` +
              `empty page ${blank.toFixed(1)} ms`);

  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  await page.goto(url);
  for (let key = 0; key < 2; ++key) {
    await waitingForKey(page);
    await page.keyboard.press("Enter");
  }
  await waitingForKey(page);
  const steps = await page.evaluate(async () => {
    const times = [];
    for (let i = 0; i < 40; ++i) {
      const code = i < 20 ? "ArrowDown" : "ArrowUp";
      const shown = new Promise(resolve => { game.onFrame = resolve; });
      const start = performance.now();
      window.dispatchEvent(new KeyboardEvent("keydown", { code, key: code }));
      await shown;
      times.push(performance.now() - start);
    }
    return times;
  });
  console.log(`figure arrow step, key event to the frame on the canvas: median ` +
              `${median(steps).toFixed(2)} ms, max ${Math.max(...steps).toFixed(2)} ms (40 steps)`);
  await page.close();
}

(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    await playWithKeyboard(browser, url);
    await playWithTouchPad(browser, url);
    await figures(browser, url);
  } finally {
    await browser.close();
    server.kill();
  }
})().catch(error => {
  console.error(error);
  process.exit(1);
});
