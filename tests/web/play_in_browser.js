// The browser version in the system's headless Chromium, driven by
// Playwright: the game's 640 x 480 frame must be, at each wait, exactly the
// frame the headless backend showed for the same keys, and the canvas that
// frame scaled by the desktop's fullscreen code at the device's pixels; the
// page must reach its end state at every end, wait through pauses without
// work or a second wait, take typed characters, play from the pad (mouse and touch) and a gamepad, say what it loads
// and what went wrong, and hold the screen's text for screen readers and
// speech. The independent checks run in pages side by side; the figures of
// the web build come last, alone.
//
//   node play_in_browser.js SITE FRAMES SCREENSHOTS HEADLESS_FRAMES GAME_TABLES
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { serve, launch, launchWithPid, treeCpuMs, median } = require("./browser.js");

const [site, frames, screenshots, headlessFrames, gameTables] = process.argv.slice(2);
const script = JSON.parse(fs.readFileSync(path.join(frames, "script.json"), "utf8"));
const tables = JSON.parse(fs.readFileSync(gameTables, "utf8"));
const picturePause = 1600; // the longest pause the game makes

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

// A page of its own context (its own storage), failing on any page error.
async function newPage(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  return page;
}
async function closePage(page) {
  assert.deepEqual(page.errors, [], "errors on the page");
  await page.context().close();
}

const toBuffer = base64 => Buffer.from(base64, "base64");
// The bytes of a typed array in the page, as base64.
const base64Of = `bytes => {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}`;

// The game's own 640 x 480 frame as last presented.
async function logicalFrame(page) {
  return toBuffer(await page.evaluate(`(${base64Of})(canvas.logicalFrame())`));
}

// The canvas's own pixels, all of them.
async function canvasPixels(page) {
  return toBuffer(await page.evaluate(`(${base64Of})(
    canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data)`));
}

function countDiffering(expected, shown) {
  assert.equal(shown.length, expected.length, "the pictures differ in size");
  let differing = 0;
  for (let i = 0; i < expected.length; i += 4)
    if (expected.readUInt32LE(i) !== shown.readUInt32LE(i))
      ++differing;
  return differing;
}

async function expectFrame(page, name) {
  const expected = fs.readFileSync(path.join(frames, `${name}.rgba`));
  const differing = countDiffering(expected, await logicalFrame(page));
  assert.equal(differing, 0, `${name}: ${differing} pixels differ from the headless frame`);
}

const waitingForKey = page => page.waitForFunction(() => canvas.game && canvas.game.waitingForKey);
const pausing = page => page.waitForFunction(() => canvas.game && canvas.game.pausing, null, { polling: 20 });
const endShown = page => page.locator("#ended").waitFor({ state: "visible" });

// Presses each group's keys at its key wait; `passPause` is then called in
// each picture's pause, where it is given.
async function playGroups(page, groups, passPause) {
  for (const group of groups) {
    await waitingForKey(page);
    for (const key of keysOf(group.keys))
      await page.keyboard.press(key);
    if (group.pause && passPause) {
      await pausing(page);
      await passPause();
    }
  }
}

// What any page should have: pinch-zoom, a favicon, the credits linked, and
// names for the canvas and every control.
async function thePageAsAPage(page, url) {
  const viewport = await page.locator('meta[name="viewport"]').getAttribute("content");
  assert.doesNotMatch(viewport, /user-scalable=no|maximum-scale/, "pinch-zoom is blocked");
  for (const link of ['link[rel="icon"]', 'a[href="CREDITS.txt"]']) {
    const target = new URL(await page.locator(link).first().getAttribute("href"), url);
    const response = await page.request.get(target.href);
    assert.equal(response.status(), 200, `${link}: ${target}`);
  }
  assert.ok(await page.getByRole("img", { name: "The game's screen" }).count(), "the canvas's name");
  for (const name of ["Up", "Down", "Left", "Right", "Next (Enter)", /^ESC/, "Keys", "Read aloud",
                      "Fullscreen"])
    assert.equal(await page.getByRole("button", { name, includeHidden: true }).count(), 1,
                 `a button named ${name}`);
}

// The frames at each wait, played with the keyboard; ESC's end; play again.
async function playWithKeyboard(browser, url) {
  const page = await newPage(browser);
  await page.goto(url);
  for (const step of script.steps) {
    await waitingForKey(page);
    await expectFrame(page, step.wait);
    if (step.wait === "title") {
      assert.ok(!(await page.locator("#pad").isVisible()), "no pad without touch");
      assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
      assert.equal(await page.evaluate(() => progress.value), 1, "the progress bar is full");
      await thePageAsAPage(page, url);
      // A key that gives the game nothing stays the browser's, one that
      // gives codes does not.
      const prevented = code => page.evaluate(code => {
        const event = new KeyboardEvent("keydown", { code, key: code, cancelable: true });
        window.dispatchEvent(event);
        return event.defaultPrevented;
      }, code);
      assert.equal(await prevented("ShiftLeft"), false, "Shift kept from the browser");
      await expectFrame(page, "title");
    }
    for (const key of keysOf(step.keys))
      await page.keyboard.press(key);
    if (step.wait === "miss") {
      await pausing(page);
      await expectFrame(page, "picture");
    }
  }
  // The last step was ESC.
  await endShown(page);
  assert.match(await page.locator("#ended").innerText(), /The game has ended/);
  assert.equal(await page.evaluate(() => document.activeElement.id), "again");
  assert.equal(await page.evaluate(() => window.scrollY), 0, "the arrows scrolled the page");
  await page.locator("#again").click();
  await waitingForKey(page);
  await expectFrame(page, "title");
  assert.ok(!(await page.locator("#ended").isVisible()));
  // Tab leaves the game for the page's controls and comes back round to it.
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "fullscreen");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  await expectFrame(page, "title"); // Tab gave the game nothing
  console.log("ok   keyboard: every wait's frame is the headless one; ESC ends in the page's " +
              "end state; Play again starts afresh; Tab leaves the game and comes back");
  await closePage(page);
}

// Both games to the normal end, with the pictures' pauses run fast on the
// page's clock.
async function playToTheNormalEnd(browser, url) {
  const page = await newPage(browser);
  await page.clock.install();
  await page.goto(url);
  await waitingForKey(page);
  const title = await logicalFrame(page);
  await playGroups(page, script.whole, () => page.clock.fastForward(picturePause));
  await endShown(page);
  await page.locator("#again").click();
  await waitingForKey(page);
  assert.equal(countDiffering(title, await logicalFrame(page)), 0, "the new game's title");
  console.log("ok   both games to the normal end: the end state and Play again; the same title");
  await closePage(page);
}

// The main thread's busy time so far, in ms.
async function busyClock(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  return async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return metrics.find(m => m.name === "TaskDuration").value * 1000;
  };
}

// Keys pressed during a picture's pause: the page does no work while it
// waits, the program waits once for the whole pause (the web backend's one
// wait of its length, begun with the one onWait already called when the
// pause shows), and the keys wait for the game in order (an arrow, then
// ESC).
async function pauseWithKeys(browser, url) {
  const page = await newPage(browser);
  await page.goto(url);
  await playGroups(page, script.whole.slice(0, 3)); // to the first picture
  await pausing(page);
  await page.evaluate(() => {
    const given = canvas.game.onWait;
    window.waitsInPause = 0;
    canvas.game.onWait = () => {
      ++waitsInPause;
      given();
    };
  });
  const busy = await busyClock(page);
  const before = await busy();
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Escape");
  await page.waitForTimeout(picturePause * 0.7);
  const used = (await busy()) - before;
  const [stillPausing, waits] = await page.evaluate(() => [canvas.game && canvas.game.pausing,
                                                            waitsInPause]);
  console.log(`figure main-thread time over a picture's pause with two keys pressed in it: ` +
              `${used.toFixed(1)} ms of ${picturePause * 0.7} ms`);
  assert.equal(waits, 0, `the program began ${waits} more waits during the pause`);
  assert.ok(used < 50, `the page worked ${used.toFixed(0)} ms during the pause`);
  assert.ok(stillPausing, "the pause ended early");
  await endShown(page); // the keys were kept for the game
  console.log("ok   keys during a pause: the page waits idle and the keys are kept in order");
  await closePage(page);
}

// The canvas fills its room and holds, device pixel for device pixel, the
// title as the desktop's fullscreen scale gives it at that size.
async function checkFill(page, name) {
  const fit = await page.evaluate(() => {
    const room = document.getElementById("screen").getBoundingClientRect(), shown = canvas.getBoundingClientRect();
    return { ratio: devicePixelRatio, width: canvas.width, height: canvas.height,
             room: [room.width, room.height], shown: [shown.width, shown.height] };
  });
  const [roomWidth, roomHeight] = fit.room.map(length => Math.round(length * fit.ratio));
  assert.ok(fit.width === roomWidth || fit.height === roomHeight, `${name}: no side fills the room`);
  assert.ok(fit.width <= roomWidth && fit.height <= roomHeight, `${name}: larger than the room`);
  assert.ok(Math.abs(fit.width * 3 - fit.height * 4) < 4, `${name}: not 4:3`);
  // Layout lengths come in 64ths of a CSS pixel; within that, the canvas
  // covers as many device pixels as it has.
  const near = (cssLength, pixels) => Math.abs(cssLength * fit.ratio - pixels) <= fit.ratio / 64;
  assert.ok(near(fit.shown[0], fit.width) && near(fit.shown[1], fit.height),
            `${name}: the browser resamples the canvas`);
  await expectFrame(page, "title");
  const expectedFile = path.join(os.tmpdir(), `korvalembitrus-${process.pid}-${name}.rgba`);
  execFileSync(headlessFrames, ["--scale", path.join(frames, "title.screen"),
                                String(fit.width), String(fit.height), expectedFile]);
  const expected = fs.readFileSync(expectedFile);
  fs.unlinkSync(expectedFile);
  const differing = countDiffering(expected, await canvasPixels(page));
  assert.equal(differing, 0, `${name}: ${differing} canvas pixels differ from the scale's`);
  return fit;
}

// The canvas fills the room beside the bar and the pad, at device pixels,
// each pixel as the desktop's fullscreen scale gives it.
const sizes = [
  { name: "1366x768", viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1,
    resize: { width: 1024, height: 600 } },
  { name: "1366x650-touch", viewport: { width: 1366, height: 650 }, deviceScaleFactor: 1,
    hasTouch: true },
  { name: "390x844-touch", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    hasTouch: true, isMobile: true },
  // Below 1x: the same smooth scale, shrinking.
  { name: "390x844-small", viewport: { width: 390, height: 844 }, deviceScaleFactor: 1,
    hasTouch: true, isMobile: true },
  { name: "844x390-touch", viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
    hasTouch: true, isMobile: true, look: true },
];
async function fillsTheScreen(browser, url, size) {
  const { name, look, resize, ...options } = size;
  const page = await newPage(browser, options);
  await page.goto(url);
  await waitingForKey(page);
  await page.screenshot({ path: path.join(screenshots, `web-${name}.png`) });
  const inView = async selector => {
    const box = await page.locator(selector).boundingBox();
    assert.ok(box && box.x >= 0 && box.y >= 0 && box.x + box.width <= options.viewport.width &&
              box.y + box.height <= options.viewport.height, `${name}: ${selector} is cut off`);
    return box;
  };
  await inView("canvas");
  await inView("#bar");
  if (options.hasTouch) {
    const pad = await inView("#pad");
    const game = await inView("#screen");
    const landscape = options.viewport.width > options.viewport.height;
    assert.ok(landscape ? pad.x >= game.x + game.width : pad.y >= game.y + game.height,
              `${name}: the pad is not ${landscape ? "beside" : "under"} the game`);
  }
  if (look)
    return closePage(page);
  const fit = await checkFill(page, name);
  // Made smaller while the game waits: drawn again at the new size.
  if (resize) {
    await page.setViewportSize(resize);
    await page.waitForFunction(width => canvas.width !== width, fit.width);
    const refit = await checkFill(page, `${name} resized`);
    assert.ok(refit.width < fit.width);
  }
  console.log(`ok   ${name}: the canvas fills its room at ${fit.width} x ${fit.height} device ` +
              `pixels, each as the fullscreen scale gives it${resize ? ", and after a resize" : ""}`);
  await closePage(page);
}

// From the title through the first instructions to the first animal placed
// and its picture, each key given by `give` (a key's name).
async function placeOneAnimal(page, give) {
  for (const frame of ["instructions", "field"]) {
    await give("Enter");
    await waitingForKey(page);
    await expectFrame(page, frame);
  }
  for (const key of keysOf(script.home))
    await give(key);
  await pausing(page);
  await expectFrame(page, "picture");
}

// One placement with the touch pad on a phone.
async function playWithTouchPad(browser, url) {
  const page = await newPage(browser, { viewport: { width: 390, height: 844 },
                                        deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(url);
  await waitingForKey(page);
  assert.ok(await page.evaluate(() => document.scrollingElement.scrollHeight <= innerHeight));
  await placeOneAnimal(page, code => page.locator(`#pad [data-code="${code}"]`).tap());
  console.log("ok   touch pad: one animal placed, on a phone");
  await closePage(page);
}

// The pad with a mouse on a screen without touch, shown by "Keys" and
// remembered; ESC on it only when held.
async function playWithMouseOnPad(browser, url) {
  const page = await newPage(browser);
  await page.goto(url);
  await waitingForKey(page);
  await page.locator("#keys").click();
  await page.locator("#pad").waitFor({ state: "visible" });
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas",
               "the keyboard stays on the button clicked");
  await page.screenshot({ path: path.join(screenshots, "web-1366x768-pad.png") });
  await page.reload();
  await waitingForKey(page);
  assert.ok(await page.locator("#pad").isVisible(), "the pad's setting was not kept");
  await placeOneAnimal(page, code => page.locator(`#pad [data-code="${code}"]`).click());
  await waitingForKey(page);
  // A held arrow repeats after 0.4 s, or after 1 s at the slower setting.
  // The times of the presses that reach the game.
  await page.evaluate(() => {
    const given = canvas.game._key_pressed;
    window.presses = [];
    canvas.game._key_pressed = (...press) => {
      presses.push(performance.now());
      return given(...press);
    };
  });
  const hold = async ms => {
    await page.evaluate(() => { presses.length = 0; });
    await page.locator('#pad [data-code="ArrowUp"]').hover();
    await page.mouse.down();
    await page.waitForTimeout(ms);
    await page.mouse.up();
    return page.evaluate(() => presses.slice(1).map((at, i) => at - presses[i]));
  };
  const normal = await hold(700);
  assert.ok(normal.length >= 3 && normal[0] > 390 && normal[0] < 480, `repeats: ${normal}`);
  assert.ok(normal.slice(1).every(gap => gap > 50 && gap < 120), `repeat rate: ${normal}`);
  await page.locator("#repeat").selectOption("slow");
  const slow = await hold(1400);
  assert.ok(slow.length >= 1 && slow[0] > 990 && slow[0] < 1100, `slow repeats: ${slow}`);
  // A click on ESC, or a press let go too soon, is no ESC.
  const escape = page.locator("#escape");
  await escape.click();
  await escape.hover();
  await page.mouse.down();
  await page.waitForTimeout(500);
  await page.mouse.up();
  await page.waitForTimeout(700);
  assert.ok(!(await page.locator("#ended").isVisible()), "ESC without the long press");
  await page.mouse.down();
  await page.waitForFunction(() => getComputedStyle(ring).getPropertyValue("--held") > 0.3);
  await endShown(page);
  await page.mouse.up();
  console.log("ok   pad with a mouse: shown by Keys and kept; one animal placed; repeats after " +
              "0.4 s or 1 s; ESC needs the long press");
  await closePage(page);
}

// The classroom's lock, "Hold ESC", kept between visits: the keyboard's ESC
// then ends the game only when held for a second, at the moment the hold
// completes.
async function holdEscapeLock(browser, url) {
  const page = await newPage(browser);
  await page.goto(url);
  await waitingForKey(page);
  const lock = page.locator("#hold-to-quit");
  assert.equal(await lock.getAttribute("aria-pressed"), "false", "the lock is off at first");
  await lock.click();
  await page.reload();
  await waitingForKey(page);
  assert.equal(await lock.getAttribute("aria-pressed"), "true", "the lock was not kept");
  // A tap of ESC and a hold of 0.4 s end nothing. The page notes how long it
  // saw the hold: on a loaded machine this script's key up can leave late,
  // and a hold the page saw as a second's rightly ends the game, so that try
  // proves nothing and is made again on a fresh page.
  const escapeHoldMs = await page.evaluate(() => import("./contract.js").then(c => c.escapeHoldMs));
  for (let tries = 1; ; ++tries) {
    await page.evaluate(() => {
      let down = 0;
      addEventListener("keydown", event => { if (event.code === "Escape") down = event.timeStamp; });
      addEventListener("keyup", event => {
        if (event.code === "Escape")
          window.escapeHeld = event.timeStamp - down;
      });
    });
    await page.keyboard.press("Escape");
    await page.keyboard.down("Escape");
    await page.waitForTimeout(400);
    await page.keyboard.up("Escape");
    await page.waitForTimeout(700);
    const held = await page.evaluate(() => window.escapeHeld);
    if (held < escapeHoldMs || tries === 3) {
      assert.ok(held < escapeHoldMs, `the short hold reached the page as ${Math.round(held)} ms, three times`);
      break;
    }
    await page.reload();
    await waitingForKey(page);
  }
  assert.ok(!(await page.locator("#ended").isVisible()), "a short ESC ended the game");
  assert.ok(await page.evaluate(() => canvas.game && canvas.game.waitingForKey),
            "the title no longer waits for a key");
  // When the key went down, and each ESC the game was given.
  await page.evaluate(() => {
    const given = canvas.game._key_pressed;
    window.escapes = [];
    canvas.game._key_pressed = (code, ...rest) => {
      if (canvas.game.UTF8ToString(code) === "Escape")
        escapes.push(performance.now());
      return given(code, ...rest);
    };
    addEventListener("keydown", event => { window.escapeDown = event.timeStamp; }, { once: true });
  });
  await page.keyboard.down("Escape");
  await endShown(page);
  await page.keyboard.up("Escape");
  const [escapes, down] = await page.evaluate(() => [escapes, escapeDown]);
  assert.equal(escapes.length, 1, "one ESC for the game");
  const held = Math.round(escapes[0] - down);
  assert.ok(held >= 990 && held < 1200, `the held ESC reached the game after ${held} ms`);
  await page.screenshot({ path: path.join(screenshots, "web-1366x768-hold-esc.png") });
  console.log(`ok   hold ESC: kept; a short ESC does nothing; held, the game gets one ESC ` +
              `${held} ms after the key went down`);
  await closePage(page);
}

// A gamepad, the browser's list of pads stubbed and its calls counted, as
// are the page's listeners for pads: none of either until the bar's
// "Gamepad" switch is on (the browser would poll the pads from then on);
// turned on, kept for the next visit, and the d-pad, A and Start play.
async function playWithGamepad(browser, url) {
  const page = await newPage(browser);
  await page.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.stubPad = { id: "stub", index: 0, connected: true, mapping: "standard",
                       axes: [0, 0, 0, 0], buttons };
    window.padCalls = 0;
    navigator.getGamepads = () => {
      ++window.padCalls;
      return [window.stubPad];
    };
    const listen = window.addEventListener;
    window.addEventListener = function (type, ...rest) {
      if (type.startsWith("gamepad"))
        ++window.padCalls;
      return listen.call(this, type, ...rest);
    };
    const frame = () => new Promise(resolve => requestAnimationFrame(() => resolve()));
    window.padPress = async (button, frames = 2) => {
      buttons[button].pressed = true;
      for (let i = 0; i < frames; ++i)
        await frame();
      buttons[button].pressed = false;
      await frame();
      await frame();
    };
  });
  await page.goto(url);
  await waitingForKey(page);
  const switchOn = () => page.locator("#gamepad").getAttribute("aria-pressed");
  assert.equal(await switchOn(), "false", "the Gamepad switch is off at the first visit");
  await page.evaluate(() => window.dispatchEvent(new Event("gamepadconnected")));
  await page.evaluate(() => padPress(0, 4));
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.padCalls), 0,
               "the gamepad API touched with the switch off");
  await expectFrame(page, "title"); // A gave the game nothing
  await page.locator("#gamepad").click();
  assert.ok(await page.evaluate(() => window.padCalls) > 0, "the switch turned on reads no pad");
  await page.reload();
  await waitingForKey(page);
  assert.equal(await switchOn(), "true", "the Gamepad switch not kept for the next visit");
  // Hidden, the page reads no pad; shown again, it reads them again.
  const callsWhile = async state => page.evaluate(async shown => {
    Object.defineProperty(document, "visibilityState", { value: shown, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    window.padCalls = 0;
    await new Promise(resolve => setTimeout(resolve, 300));
    return window.padCalls;
  }, state);
  assert.equal(await callsWhile("hidden"), 0, "the gamepad API touched while the page is hidden");
  assert.ok(await callsWhile("visible") > 0, "no pad read once the page is shown again");
  const button = { Enter: 0, ArrowUp: 12, ArrowDown: 13, ArrowLeft: 14, ArrowRight: 15 };
  await placeOneAnimal(page, key => page.evaluate(which => padPress(which), button[key]));
  await waitingForKey(page);
  await page.evaluate(() => padPress(9, 10)); // Start let go too soon
  assert.ok(!(await page.locator("#ended").isVisible()), "ESC from a short Start");
  const held = page.evaluate(() => padPress(9, 90));
  await endShown(page);
  await held;
  console.log("ok   gamepad: no gamepad API touched until the Gamepad switch is on, nor while " +
              "the page is hidden; on, kept, and A, the d-pad and Start held place an animal and " +
              "end the game");
  await closePage(page);
}

// The live region holds the screen's text; with Read aloud on, the stubbed
// speech gets the words of the first instruction page and of a miss.
async function screenTextAndSpeech(browser, url) {
  const page = await newPage(browser);
  await page.addInitScript(() => {
    window.spoken = [];
    speechSynthesis.speak = utterance => window.spoken.push(utterance.text);
  });
  await page.goto(url);
  await waitingForKey(page);
  const said = () => page.locator("#said").innerText();
  assert.equal(await page.locator("#said").getAttribute("aria-live"), "polite");
  assert.match(await said(), /^ANIMAL\s+KORVALEMBITRUS\s+PRESS A KEY or ESC to quit\.$/);
  assert.equal(await page.evaluate(() => spoken.length), 0, "spoken with Read aloud off");
  await page.locator("#read-aloud").click();
  // Switched on, it says the screen shown.
  assert.deepEqual(await page.evaluate(() => spoken),
                   ["ANIMAL KORVALEMBITRUS PRESS A KEY or ESC to quit."]);
  await page.locator("#canvas").focus();
  await page.keyboard.press("Enter");
  await waitingForKey(page);
  const instructions = await page.evaluate(() => spoken.slice(1).join("\n"));
  assert.match(instructions, /^A number of rectangles will be displayed on the screen\. /);
  assert.equal(instructions, (await said()).split(/\n+/).join(" "));
  await page.keyboard.press("Enter");
  await waitingForKey(page);
  for (const key of keysOf(script.steps.find(step => step.wait === "field").keys))
    await page.keyboard.press(key);
  await waitingForKey(page);
  const skunk = tables.animals.find(animal => animal.label === "SKUNK").message;
  assert.equal(await page.evaluate(() => spoken[spoken.length - 1]), skunk);
  // The field's words in reading order: the message among the labels, by
  // its place.
  const lines = (await said()).split(/\n+/);
  assert.ok(lines.includes(skunk) && tables.animals.every(animal => lines.includes(animal.label)),
            lines.join(" | "));
  assert.ok(lines.indexOf("SKUNK") < lines.indexOf(skunk) &&
            lines.indexOf(skunk) < lines.indexOf("PENGUIN"), lines.join(" | "));
  await page.reload();
  await waitingForKey(page);
  assert.equal(await page.locator("#read-aloud").getAttribute("aria-pressed"), "true",
               "Read aloud was not kept");
  assert.match(await page.evaluate(() => spoken.join(" ")), /KORVALEMBITRUS/);
  console.log("ok   screen text: the live region holds each screen's text in reading order; " +
              "Read aloud says the screen when switched on, the instructions and a miss, and is kept");
  await closePage(page);
}

// What the page says when it cannot start the game.
async function loadingFailures(browser, url) {
  const page = await newPage(browser);
  await page.goto("file://" + path.resolve(site, "index.html"));
  await page.locator("#failure").waitFor({ state: "visible" });
  assert.match(await page.locator("#failure").innerText(), /python3 -m http\.server/);
  await page.route(/korvalembitrus\.data(\.gz)?$/, route => route.fulfill({ status: 404 }));
  await page.goto(url);
  await page.locator("#failure").waitFor({ state: "visible" });
  assert.match(await page.locator("#failure").innerText(), /pictures could not be loaded/);
  assert.ok(!(await page.locator("#loading").isVisible()));
  await page.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(url);
  await page.locator("#failure").waitFor({ state: "visible" });
  assert.match(await page.locator("#failure").innerText(), /lacks WebAssembly/);
  const noScript = await newPage(browser, { javaScriptEnabled: false });
  await noScript.goto(url);
  assert.match(await noScript.locator("#message").innerText(), /needs JavaScript/);
  await closePage(noScript);
  console.log("ok   loading: opened from the disk, without its data, without WebAssembly and " +
              "without JavaScript, the page says so");
  page.errors = page.errors.filter(message => !/korvalembitrus\.data/.test(message));
  await closePage(page);
}

// A picture too large for the memory (the caribou's, its size made
// 2000 x 2000 in the data package): the reader's message, a key, and the
// page's end state.
async function memoryFailureEnd(browser, url) {
  const page = await newPage(browser);
  // The package's table of files, names and sizes in order, in the program.
  const program = fs.readFileSync(path.join(site, "korvalembitrus.js"), "utf8");
  const files = JSON.parse(/const files=(\[\[.*?\]\])/.exec(program)[1]);
  const caribou = files.findIndex(([name]) => name === "caribou.bmp");
  const start = files.slice(0, caribou).reduce((sum, [, size]) => sum + size, 0);
  const data = fs.readFileSync(path.join(site, "korvalembitrus.data"));
  data.writeInt32LE(2000, start + 18);
  data.writeInt32LE(2000, start + 22);
  // Sent unpacked where the page asks for it packed: the loader tells them apart.
  await page.route(/korvalembitrus\.data(\.gz)?$/, route => route.fulfill({ body: data }));
  await page.goto(url);
  await playGroups(page, script.whole.slice(0, 3)); // to the first picture
  await waitingForKey(page);
  assert.match(await page.locator("#said").innerText(), /not enough heap space/);
  assert.ok(!(await page.locator("#ended").isVisible()));
  await page.keyboard.press("Enter");
  await endShown(page);
  console.log("ok   a picture too large: its message, a key, and the page's end state");
  await closePage(page);
}

// Figures: start-up, a key step, the fill scale, and the CPU the page uses
// while it waits for a key on the title page, against an empty page's in
// the same run.
// The CPU of the whole browser (every process of it) while the game waits
// at the title, against the same browser showing about:blank, and against
// the title with the Gamepad switch on: three browsers side by side,
// measured in turn, the median of the rounds.
async function wholeBrowserIdle(url) {
  const rounds = 12, windowMs = 2000;
  const targets = { blank: "about:blank", title: url, gamepad: url };
  const browsers = {};
  try {
    for (const [name, target] of Object.entries(targets)) {
      const { browser, pid } = await launchWithPid();
      browsers[name] = { browser, pid, used: [] };
      const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
      if (name === "gamepad")
        await context.addInitScript(() => localStorage.setItem("korvalembitrus.gamepad", "on"));
      const page = await context.newPage();
      await page.goto(target);
      if (target === url)
        await waitingForKey(page);
    }
    // What loading left to do: the offline worker's install, begun after
    // the first frame.
    await new Promise(resolve => setTimeout(resolve, 4000));
    for (let round = 0; round < rounds; ++round)
      for (const measured of Object.values(browsers)) {
        const before = treeCpuMs(measured.pid);
        await new Promise(resolve => setTimeout(resolve, windowMs));
        measured.used.push((treeCpuMs(measured.pid) - before) * 1000 / windowMs);
      }
  } finally {
    for (const { browser } of Object.values(browsers))
      await browser.close();
  }
  const perSecond = name => median(browsers[name].used);
  console.log(`figure whole-browser CPU waiting at the title: ${perSecond("title").toFixed(2)} ms/s, ` +
              `about:blank ${perSecond("blank").toFixed(2)} ms/s, ratio ` +
              `${(perSecond("title") / perSecond("blank")).toFixed(2)}; with the Gamepad switch on ` +
              `${perSecond("gamepad").toFixed(2)} ms/s, ratio ` +
              `${(perSecond("gamepad") / perSecond("blank")).toFixed(2)} (${rounds} rounds of ` +
              `${windowMs / 1000} s, taking turns)`);
}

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
    const busy = await busyClock(page);
    const before = await busy();
    await page.waitForTimeout(5000);
    const used = (await busy()) - before;
    await page.close();
    return used;
  };
  const blank = await idle("about:blank");
  const title = await idle(url);
  console.log(`figure main-thread CPU over 5 s: title page ${title.toFixed(1)} ms, ` +
              `empty page ${blank.toFixed(1)} ms`);

  await wholeBrowserIdle(url);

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
      const shown = new Promise(resolve => { canvas.game.onFrame = resolve; });
      const start = performance.now();
      window.dispatchEvent(new KeyboardEvent("keydown", { code, key: code }));
      await shown;
      times.push(performance.now() - start);
    }
    return times;
  });
  console.log(`figure arrow step, key event to the frame on the canvas: median ` +
              `${median(steps).toFixed(2)} ms, max ${Math.max(...steps).toFixed(2)} ms (40 steps)`);
  // A whole frame drawn into the canvas: at the laptop's fill, against the
  // same frame at 640 x 480 (one pixel each, the scale doing no mixing).
  const drawing = await page.evaluate(() => {
    // The median of 9 batches of 10 frames.
    const whole = (width, height) => {
      canvas.width = width;
      canvas.height = height;
      const batches = [];
      for (let batch = 0; batch < 9; ++batch) {
        const start = performance.now();
        for (let i = 0; i < 10; ++i)
          canvas.game._canvas_resized();
        batches.push((performance.now() - start) / 10);
      }
      return batches.sort((a, b) => a - b)[4];
    };
    const [width, height] = [canvas.width, canvas.height];
    const times = { one: whole(640, 480), fill: whole(width, height), width, height };
    return times;
  });
  console.log(`figure a whole frame drawn: ${drawing.fill.toFixed(2)} ms at ${drawing.width} x ` +
              `${drawing.height} (the fill at 1366 x 768), ${drawing.one.toFixed(2)} ms at ` +
              `640 x 480, ratio ${(drawing.fill / drawing.one).toFixed(2)}`);
  await page.close();
}

(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const started = Date.now();
    const results = await Promise.allSettled([
      playWithKeyboard(browser, url),
      playToTheNormalEnd(browser, url),
      pauseWithKeys(browser, url),
      ...sizes.map(size => fillsTheScreen(browser, url, size)),
      playWithTouchPad(browser, url),
      playWithMouseOnPad(browser, url),
      playWithGamepad(browser, url),
      holdEscapeLock(browser, url),
      screenTextAndSpeech(browser, url),
      loadingFailures(browser, url),
      memoryFailureEnd(browser, url),
    ]);
    const failed = results.filter(result => result.status === "rejected");
    for (const { reason } of failed)
      console.error("FAIL", reason);
    if (failed.length)
      throw new Error(`${failed.length} of the browser checks failed`);
    console.log(`the checks took ${((Date.now() - started) / 1000).toFixed(1)} s`);
    await figures(browser, url);
  } finally {
    await browser.close();
    server.kill();
  }
})().catch(error => {
  console.error(error);
  process.exit(1);
});
