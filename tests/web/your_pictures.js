// The "Your pictures" panel in the system's headless Chromium, driven by
// Playwright, against korvalembitrus-art on the desktop with the same
// pictures: five kinds of picture chosen, one refused in the desktop's words
// and then given an animal from the menu; the panel's set byte for byte the
// desktop's where the browser decodes the same pixels (the two PNGs), the
// silhouettes of the rest overlapping the desktop's; the preview the
// desktop's sheet; a placement played on the set, its frames the headless
// backend's on the desktop's set; the set kept over a reload, saved as a
// .zip and loaded back, and the game's own pictures chosen again. Prints the
// conversion time of 16 pictures against the desktop tool's.
//
//   node your_pictures.js SITE_DIRECTORY NATIVE_BUILD WORK_DIRECTORY SCREENSHOT_DIRECTORY
"use strict";
const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { serve, launch } = require("./browser");
const { listed, removeAll, settled } = require("./panel");

const [site, build, work, screenshots] = process.argv.slice(2);
const tool = path.join(build, "tools/user_art/korvalembitrus-art");
const headlessFrames = path.join(build, "tests/web/headless_frames");
const at = (...parts) => path.join(work, ...parts);

function makePictures(kind, directory) {
  execFileSync("/usr/bin/python3", [path.join(__dirname, "make_pictures.py"), kind, directory]);
}

// The desktop tool's run: its status and its lines on standard error.
function desktop(args) {
  const run = spawnSync(tool, args, { encoding: "utf8" });
  return { status: run.status, stderr: run.stderr };
}

function framesOf(gameDirectory, frames) {
  fs.rmSync(frames, { recursive: true, force: true });
  const run = spawnSync(headlessFrames, [gameDirectory, frames]);
  assert.equal(run.status, 1, `headless_frames on ${gameDirectory} did not end with ESC`);
  return JSON.parse(fs.readFileSync(path.join(frames, "script.json"), "utf8"));
}

// The files of a .zip of stored entries, as the panel writes it, each
// checked against its CRC as an unzip program checks it.
function unzip(bytes) {
  const files = new Map();
  let end = bytes.length - 22;
  while (bytes.readUInt32LE(end) !== 0x06054b50)
    --end;
  let entry = bytes.readUInt32LE(end + 16);
  for (let n = bytes.readUInt16LE(end + 10); n > 0; --n) {
    assert.equal(bytes.readUInt32LE(entry), 0x02014b50);
    assert.equal(bytes.readUInt16LE(entry + 10), 0, "an entry that is not stored");
    const size = bytes.readUInt32LE(entry + 20);
    const nameLength = bytes.readUInt16LE(entry + 28);
    const name = bytes.toString("utf8", entry + 46, entry + 46 + nameLength);
    const local = bytes.readUInt32LE(entry + 42);
    const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const data = bytes.subarray(start, start + size);
    assert.equal(zlib.crc32(data), bytes.readUInt32LE(entry + 16), `${name}: its CRC is wrong`);
    files.set(name, data);
    entry += 46 + nameLength + bytes.readUInt16LE(entry + 30) + bytes.readUInt16LE(entry + 32);
  }
  return files;
}

// The pixels of colour 15 in a 40 x 40 silhouette BMP, and the overlap of two.
function silhouetteMask(bmp) {
  const width = bmp.readInt32LE(18), height = bmp.readInt32LE(22), offset = bmp.readUInt32LE(10);
  const stride = ((width + 1) / 2 + 3 >> 2) * 4 | 0;
  const mask = [];
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const byte = bmp[offset + (height - 1 - y) * stride + (x >> 1)];
      mask.push((x & 1 ? byte & 15 : byte >> 4) === 15);
    }
  return mask;
}
function overlap(a, b) {
  let both = 0, either = 0;
  for (let i = 0; i < a.length; ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? both / either : 1;
}

const waitingForKey = page => page.waitForFunction(() => canvas.game && canvas.game.waitingForKey);
const pausing = page => page.waitForFunction(() => canvas.game && canvas.game.pausing, null, { polling: 20 });

// The bytes of a typed array in the page (an expression there), as a Buffer.
async function pageBytes(page, expression) {
  return Buffer.from(await page.evaluate(`(bytes => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  })(${expression})`), "base64");
}

// Plays the headless script's keys, comparing the canvas at each wait.
async function playScript(page, frames, script, screenshot) {
  const expectFrame = async name => {
    const expected = fs.readFileSync(path.join(frames, `${name}.rgba`));
    // The game's own 640 x 480 frame as last presented on the canvas.
    const shown = await pageBytes(page, "canvas.logicalFrame()");
    let differing = 0;
    for (let i = 0; i < expected.length; i += 4)
      differing += expected.readUInt32LE(i) !== shown.readUInt32LE(i);
    assert.equal(differing, 0, `${name}: ${differing} pixels differ from the headless frame`);
  };
  // The keys of the codes, as the script names them.
  const { extended, plain } = script;
  for (const step of script.steps) {
    await waitingForKey(page);
    await expectFrame(step.wait);
    for (let i = 0; i < step.keys.length; ++i)
      await page.keyboard.press(step.keys[i] === 0 ? extended[step.keys[++i]] : plain[step.keys[i]]);
    if (step.wait === "miss") {
      await pausing(page);
      await expectFrame("picture");
      // And the canvas, device pixel for device pixel, as the desktop's scale draws it.
      const [width, height] = await page.evaluate(() => [canvas.width, canvas.height]);
      const scaled = path.join(frames, `picture-${width}x${height}.rgba`);
      execFileSync(headlessFrames, ["--scale", path.join(frames, "picture.screen"),
                                    String(width), String(height), scaled]);
      const canvasPixels = await pageBytes(
        page, "canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data");
      assert.ok(canvasPixels.equals(fs.readFileSync(scaled)),
                `the canvas at ${width} x ${height} is not the picture scaled as on the desktop`);
      if (screenshot)
        await page.screenshot({ path: screenshot });
    }
  }
  await page.locator("#ended").waitFor({ state: "visible" });
}

async function openPanel(page) {
  await page.locator("#pictures-open").click();
  await page.locator("#pictures-panel").waitFor({ state: "visible" });
}

async function savedZip(page, file) {
  const [download] = await Promise.all([page.waitForEvent("download"),
                                        page.locator("#pictures-save").click()]);
  await download.saveAs(file);
  return unzip(fs.readFileSync(file));
}

(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(screenshots, { recursive: true });
  makePictures("five", at("five"));
  makePictures("refused", at("refused"));
  makePictures("sixteen", at("sixteen"));
  makePictures("warned", at("warned"));
  makePictures("damaged", at("damaged"));
  const chosen = ["caribou.png", "polar-bear.png", "skunk.jpg", "tiger.svg", "hippopotamus.webp"];

  // The desktop's set from the same pictures.
  const made = desktop(["--preview", at("desktop-sheet.png"), at("five"), at("desktop-set")]);
  assert.equal(made.status, 0, made.stderr);
  const refusedOnDesktop = desktop([at("refused"), at("refused-set")]);
  assert.equal(refusedOnDesktop.status, 1);
  // Its lines, by file: "korvalembitrus-art: DIR/NAME: reason" as "NAME: reason".
  const refusalWords = new Map(refusedOnDesktop.stderr.trim().split("\n").map(line => {
    const words = line.replace(`korvalembitrus-art: ${at("refused")}/`, "");
    return [words.slice(0, words.indexOf(":")), words];
  }));
  assert.deepEqual([...refusalWords.keys()], ["IMG_2041.jpg", "seal.png"], refusedOnDesktop.stderr);
  // A name that is no animal's is the menu's to give in the panel, not a refusal.
  refusalWords.delete("IMG_2041.jpg");
  // The files both refuse before decoding, by their structure or declared size.
  const damagedOnDesktop = desktop([at("damaged"), at("damaged-set")]);
  assert.equal(damagedOnDesktop.status, 1);
  const damagedWords = new Map(damagedOnDesktop.stderr.trim().split("\n").map(line => {
    const words = line.replace(`korvalembitrus-art: ${at("damaged")}/`, "");
    return [words.slice(0, words.indexOf(":")), words];
  }));
  assert.deepEqual([...damagedWords.keys()].sort(),
                   ["beaver.svg", "camel.png", "deer.jpg", "moose.png", "penguin.svg", "seal.heic"],
                   damagedOnDesktop.stderr);
  // The web address penguin.svg draws: no request may go to it, nor anywhere but the page's server.
  const outsideAddress = /href="(http[^"]*)"/.exec(fs.readFileSync(at("damaged", "penguin.svg"), "utf8"))[1];
  const warnedOnDesktop = desktop([at("warned"), at("warned-set")]);
  assert.equal(warnedOnDesktop.status, 0, warnedOnDesktop.stderr);
  const warningWords = warnedOnDesktop.stderr.trim().replaceAll(`korvalembitrus-art: ${at("warned")}/`, "");
  assert.match(warningWords, /^rabbit.png: /);
  const script = framesOf(at("desktop-set"), at("frames-yours"));
  framesOf(path.join(build, "game"), at("frames-own"));

  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    // Wide enough for the preview to be shown 1:1, so its pixels are the sheet's.
    const context = await browser.newContext({ viewport: { width: 1600, height: 900 },
                                               acceptDownloads: true });
    const outsideRequests = [];
    await context.route(address => !address.href.startsWith(url), route => {
      outsideRequests.push(route.request().url());
      return route.abort();
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", error => errors.push(error.message));
    await page.goto(url);
    await waitingForKey(page);
    await openPanel(page);
    await page.locator("#pictures-choose").setInputFiles(chosen.map(name => at("five", name)));
    await settled(page, 5);
    // Two more dropped onto the page.
    await page.evaluate(async files => {
      const dropped = new DataTransfer();
      for (const { name, type, base64 } of files)
        dropped.items.add(new File([Uint8Array.from(atob(base64), c => c.charCodeAt(0))], name, { type }));
      document.getElementById("canvas").dispatchEvent(
        new DragEvent("drop", { dataTransfer: dropped, bubbles: true, cancelable: true }));
    }, [["IMG_2041.jpg", "image/jpeg"], ["seal.png", "image/png"]].map(([name, type]) =>
      ({ name, type, base64: fs.readFileSync(at("refused", name)).toString("base64") })));
    await settled(page, 7);
    const shown = new Map(await listed(page));
    for (const [name, words] of refusalWords)
      assert.equal(shown.get(name), words, `${name}: the refusal is not the desktop's`);
    for (const name of chosen)
      assert.equal(shown.get(name), "picture and silhouette made", name);
    assert.equal(shown.get("IMG_2041.jpg"), "Choose its animal from the menu.");
    console.log("ok   five pictures chosen and made; two dropped, refused in the desktop's words:\n     " +
                [...refusalWords.values()].join("\n     "));
    await page.screenshot({ path: path.join(screenshots, "your-pictures-panel.png") });
    await page.locator('li[data-name="seal.png"] button').click();
    await settled(page, 6);
    // A picture made with a warning: the desktop's note beside it.
    await page.locator("#pictures-choose").setInputFiles(at("warned", "rabbit.png"));
    await settled(page, 7);
    assert.equal(new Map(await listed(page)).get("rabbit.png"), warningWords);
    console.log(`ok   a picture made with the desktop's warning beside it: ${warningWords}`);
    await page.locator('li[data-name="rabbit.png"] button').click();
    await settled(page, 6);

    // The files refused before decoding: the desktop's lines, word for word.
    await page.locator("#pictures-choose").setInputFiles([...damagedWords.keys()].map(name => at("damaged", name)));
    await settled(page, 12);
    const damagedShown = new Map(await listed(page));
    for (const [name, words] of damagedWords)
      assert.equal(damagedShown.get(name), words, `${name}: the refusal is not the desktop's`);
    assert.deepEqual(outsideRequests, [], `requests outside the page's server (${outsideAddress} among them?)`);
    // Nor does the browser read them for their thumbnails.
    const thumbnailed = await page.evaluate(names => names.filter(name =>
      document.querySelector(`li[data-name="${name}"] img`).hasAttribute("src")), [...damagedWords.keys()]);
    assert.deepEqual(thumbnailed, [], "a file refused before decoding is drawn as a thumbnail");
    console.log("ok   refused before decoding in the desktop's words:\n     " +
                [...damagedWords.values()].join("\n     "));
    console.log(`ok   no request went to ${outsideAddress}, nor outside the page's server`);
    for (const name of damagedWords.keys()) {
      await page.locator(`li[data-name="${name}"] button`).click();
      await page.waitForFunction(name => !document.querySelector(`li[data-name="${name}"]`), name);
    }
    await settled(page, 6);

    // A camera's name: given an animal from the menu, the picture is made; removed, it is gone.
    await page.locator('li[data-name="IMG_2041.jpg"] select').selectOption({ label: "giraffe" });
    await page.waitForFunction(() => /picture and silhouette made/.test(
      document.querySelector('li[data-name="IMG_2041.jpg"] span:last-child').textContent));
    await page.locator('li[data-name="IMG_2041.jpg"] button').click();
    await settled(page, 5);
    // A name near an animal's: that animal chosen in its menu, and made.
    await page.locator("#pictures-choose").setInputFiles({
      name: "girafe.png", mimeType: "image/png", buffer: fs.readFileSync(at("five", "caribou.png")) });
    await settled(page, 6);
    assert.equal(await page.locator('li[data-name="girafe.png"] select option:checked').textContent(), "giraffe");
    assert.equal(new Map(await listed(page)).get("girafe.png"), "picture and silhouette made");
    await page.locator('li[data-name="girafe.png"] button').click();
    await settled(page, 5);
    console.log("ok   a camera's IMG_2041.jpg has a menu, not a refusal: given the giraffe, it is made; girafe.png comes with the giraffe chosen");

    // The preview: the desktop's sheet, cell for cell where the files are the same.
    const preview = await page.evaluate(() => document.getElementById("pictures-sheet").toDataURL());
    fs.writeFileSync(path.join(screenshots, "your-pictures-preview.png"),
                     Buffer.from(preview.split(",")[1], "base64"));
    const sheetDiffers = await page.evaluate(async desktopSheet => {
      const blob = await (await fetch("data:image/png;base64," + desktopSheet)).blob();
      const bitmap = await createImageBitmap(blob, { colorSpaceConversion: "none" });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      const expected = context.getImageData(0, 0, bitmap.width, bitmap.height);
      const panel = document.getElementById("pictures-sheet");
      if (panel.width !== bitmap.width || panel.height !== bitmap.height)
        return `the preview is ${panel.width} x ${panel.height}, the desktop's ${bitmap.width} x ${bitmap.height}`;
      const shown = panel.getContext("2d").getImageData(0, 0, panel.width, panel.height).data;
      const cellWidth = (panel.width - 8) / 4, cellHeight = (panel.height - 8) / 4;
      const differing = new Array(16).fill(0);
      for (let y = 0; y < panel.height; ++y)
        for (let x = 0; x < panel.width; ++x) {
          const i = (y * panel.width + x) * 4;
          if (shown[i] !== expected.data[i] || shown[i + 1] !== expected.data[i + 1] ||
              shown[i + 2] !== expected.data[i + 2]) {
            const cell = Math.min(3, Math.floor(Math.max(0, y - 4) / cellHeight)) * 4 +
                         Math.min(3, Math.floor(Math.max(0, x - 4) / cellWidth));
            ++differing[cell];
          }
        }
      return differing;
    }, fs.readFileSync(at("desktop-sheet.png")).toString("base64"));
    assert.ok(Array.isArray(sheetDiffers), sheetDiffers);
    // The skunk, the hippopotamus and the tiger (cells 2, 3 and 7) come from other decoders.
    sheetDiffers.forEach((count, cell) => {
      if (![2, 3, 7].includes(cell))
        assert.equal(count, 0, `preview cell ${cell}: ${count} pixels differ from the desktop's sheet`);
    });
    console.log("ok   the preview is the desktop's sheet in every cell but the three decoded otherwise");

    // The saved set: the desktop's files byte for byte, but for the three.
    const saved = await savedZip(page, at("saved.zip"));
    const desktopFiles = fs.readdirSync(at("desktop-set")).sort();
    assert.deepEqual([...saved.keys()].sort(), desktopFiles);
    assert.equal(saved.size, 35);
    const otherDecoders = { "wskunk.bmp": "skunk.jpg", "wtiger.bmp": "tiger.svg",
                            "whippo.bmp": "hippopotamus.webp" };
    for (const name of desktopFiles) {
      const desktopBytes = fs.readFileSync(at("desktop-set", name));
      if (otherDecoders[name]) {
        const share = overlap(silhouetteMask(saved.get(name)), silhouetteMask(desktopBytes));
        console.log(`ok   ${otherDecoders[name]}: its silhouette overlaps the desktop's ${share.toFixed(3)}`);
        assert.ok(share >= 0.9, `${name}: overlap ${share}`);
      } else if (!["skunk.bmp", "tiger.bmp", "hippo.bmp", "CREDITS"].includes(name)) {
        assert.ok(saved.get(name).equals(desktopBytes), `${name} differs from the desktop's`);
      }
    }
    assert.match(saved.get("CREDITS").toString(), /caribou: picture and silhouette from caribou.png/);
    console.log("ok   the saved .zip holds the 35 files, the PNGs' byte for byte the desktop's");

    // The desktop game on the unpacked folder shows what the desktop's set shows.
    fs.mkdirSync(at("unpacked"));
    for (const [name, bytes] of saved)
      fs.writeFileSync(at("unpacked", name), bytes);
    framesOf(at("unpacked"), at("frames-unpacked"));
    for (const frame of fs.readdirSync(at("frames-yours")))
      assert.ok(fs.readFileSync(at("frames-unpacked", frame)).equals(fs.readFileSync(at("frames-yours", frame))),
                `the unpacked set's ${frame} differs`);
    console.log("ok   the unpacked .zip plays on the desktop's headless backend as the desktop's set");

    // Played: one placement with the user's silhouette and picture.
    await Promise.all([page.waitForNavigation(), page.locator("#pictures-play").click()]);
    await playScript(page, at("frames-yours"), script, path.join(screenshots, "your-pictures-played.png"));
    console.log("ok   played on the panel's set: every frame the headless backend's on the desktop's set");

    // Kept over a reload; cleared, and loaded back from the .zip.
    await page.reload();
    await waitingForKey(page);
    await openPanel(page);
    await settled(page, 5);
    assert.deepEqual((await listed(page)).map(([name]) => name).sort(), [...chosen].sort());
    assert.match(await page.locator("#pictures-status").textContent(), /plays a set of your pictures/);
    console.log("ok   the pictures are kept over a reload (IndexedDB)");
    // "Remove all" asks; kept, nothing goes; removed, "Undo" brings the set back.
    const before = await listed(page);
    await page.locator("#pictures-clear").click();
    assert.match(await page.locator("#pictures-clear-question").textContent(),
                 /^Remove all 5 pictures from this browser\?$/);
    await page.locator("#pictures-clear-no").click();
    assert.deepEqual(await listed(page), before);
    await removeAll(page);
    await settled(page, 0);
    assert.equal(await page.locator("#pictures-undo-words").textContent(), "5 pictures removed.");
    await page.locator("#pictures-undo-button").click();
    await settled(page, 5);
    assert.deepEqual(await listed(page), before);
    await page.reload();
    await openPanel(page);
    await settled(page, 5);
    assert.deepEqual(await listed(page), before);
    console.log("ok   Remove all asks first, and Undo restores the set (kept over a reload)");
    await removeAll(page);
    await settled(page, 0);
    await page.locator("#pictures-load").setInputFiles(at("saved.zip"));
    await settled(page, 5);
    assert.deepEqual((await listed(page)).map(([name]) => name).sort(), [...chosen].sort());
    const again = await savedZip(page, at("saved-again.zip"));
    for (const [name, bytes] of saved)
      assert.ok(again.get(name).equals(bytes), `${name} differs after loading the .zip back`);
    console.log("ok   the saved .zip loads back into the same set");

    // The game's own pictures again.
    await Promise.all([page.waitForNavigation(), page.locator("#pictures-own").click()]);
    await playScript(page, at("frames-own"), script);
    console.log("ok   the game's own pictures chosen again");
    assert.deepEqual(errors, []);
    await context.close();

    // The panel closed, the keys are the game's: Space passes the title's prompt.
    // And the preview fits the panel, on a laptop and on a phone, scaled
    // down smoothly at the screen's pixels.
    for (const [width, height, ratio] of [[1366, 768, 1], [390, 844, 3]]) {
      const small = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio,
                                               isMobile: ratio > 1, hasTouch: ratio > 1 });
      const tab = await small.newPage();
      await tab.goto(url);
      await waitingForKey(tab);
      // The screen's words, as the page's live region says them.
      const title = await tab.locator("#said").textContent();
      assert.match(title, /PRESS A KEY/);
      await openPanel(tab);
      await tab.locator("#pictures-choose").setInputFiles(chosen.map(name => at("five", name)));
      await settled(tab, 5);
      const fit = await tab.evaluate(() => {
        const sheet = document.getElementById("pictures-sheet");
        const panel = document.getElementById("pictures-panel");
        const box = sheet.getBoundingClientRect();
        return { right: box.right, room: panel.clientWidth - parseFloat(getComputedStyle(panel).paddingRight),
                 shown: box.width, backing: sheet.width,
                 rendering: getComputedStyle(sheet).imageRendering };
      });
      assert.ok(fit.right <= fit.room, `${width} x ${height}: the preview reaches ${fit.right}, the panel ${fit.room}`);
      assert.equal(fit.rendering, "auto");
      // Drawn at the screen's pixels: the browser does not resample it again.
      assert.ok(Math.abs(fit.backing - fit.shown * ratio) <= 1,
                `${width} x ${height}: the preview's ${fit.backing} pixels are shown over ${fit.shown * ratio}`);
      await tab.screenshot({ path: path.join(screenshots, `your-pictures-panel-${width}x${height}.png`),
                             fullPage: false });
      await tab.locator("#pictures-preview").scrollIntoViewIfNeeded();
      await tab.screenshot({ path: path.join(screenshots, `your-pictures-preview-${width}x${height}.png`) });
      await tab.locator("#pictures-close").click();
      await tab.keyboard.press("Space");
      await tab.waitForFunction(() => canvas.game && canvas.game.waitingForKey);
      await tab.waitForFunction(title => document.getElementById("said").textContent !== title,
                                title, { timeout: 5000 });
      assert.ok(await tab.locator("#pictures-panel").isHidden(), "Space opened the panel again");
      console.log(`ok   ${width} x ${height}: the preview fits (${fit.shown.toFixed(0)} px of ${fit.room}, ` +
                  `${fit.backing} pixels); closed, Space passes the title`);
      await small.close();
    }

    // Figures: 16 pictures made in the panel, against the desktop tool on the same files.
    const timing = await browser.newContext({ viewport: { width: 1366, height: 900 } });
    const fresh = await timing.newPage();
    await fresh.goto(url);
    await waitingForKey(fresh);
    await openPanel(fresh);
    await settled(fresh, 0);
    const sixteen = fs.readdirSync(at("sixteen")).map(name => at("sixteen", name));
    await fresh.locator("#pictures-choose").setInputFiles(sixteen);
    await settled(fresh, 16);
    const browserMs = await fresh.evaluate(() => window.yourPicturesMadeMs);
    const started = process.hrtime.bigint();
    assert.equal(desktop([at("sixteen"), at("sixteen-set")]).status, 0);
    const desktopMs = Number(process.hrtime.bigint() - started) / 1e6;
    console.log(`figure 16 pictures of 400 x 300 made: in the panel ${browserMs.toFixed(0)} ms, ` +
                `korvalembitrus-art ${desktopMs.toFixed(0)} ms (${(browserMs / desktopMs).toFixed(2)} times)`);
    await timing.close();
  } finally {
    await browser.close();
    server.kill();
  }
})().catch(error => {
  console.error(error);
  process.exit(1);
});
