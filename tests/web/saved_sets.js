// Saved sets (.zip) in the "Your pictures" panel, in the system's headless
// Chromium: a set saved by the panel loads back with its pictures' warnings
// (from the .zip, and again from IndexedDB after a reload); a set of the
// desktop tool's files loads whole; and each damaged set is refused or taken
// in part with a line naming the member and what is wrong, while the tab
// answers within 0.5 s, the browser grows by less than 256 MiB, and the
// pictures already kept stay as they were. Prints the time to load the
// desktop's set of 35 files.
//
//   node saved_sets.js SITE_DIRECTORY NATIVE_BUILD WORK_DIRECTORY SCREENSHOT_DIRECTORY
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
const at = (...parts) => path.join(work, ...parts);

// A .zip of the members given, each { name, bytes } stored, or deflated
// (`deflated`: the packed bytes); `size` and `crc` stand in for the true
// ones where a member lies.
function zipOf(members) {
  const parts = [], directory = [];
  let offset = 0;
  for (const member of members) {
    const name = Buffer.from(member.name);
    const packed = member.deflated || member.bytes;
    const size = member.size ?? member.bytes.length;
    const crc = member.crc ?? zlib.crc32(member.bytes);
    const common = Buffer.alloc(26);
    common.writeUInt16LE(20, 0);
    common.writeUInt16LE(member.deflated ? 8 : 0, 4);
    common.writeUInt16LE(0x21, 8);
    common.writeUInt32LE(crc, 10);
    common.writeUInt32LE(packed.length, 14);
    common.writeUInt32LE(size, 18);
    common.writeUInt16LE(name.length, 22);
    const local = Buffer.concat([Buffer.from([0x50, 0x4b, 3, 4]), common, name]);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    common.copy(central, 6);
    central.writeUInt32LE(offset, 42);
    parts.push(local, packed);
    directory.push(central, name);
    offset += local.length + packed.length;
  }
  const directoryBytes = Buffer.concat(directory);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(members.length, 8);
  end.writeUInt16LE(members.length, 10);
  end.writeUInt32LE(directoryBytes.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...parts, directoryBytes, end]);
}

// 1 GiB of zeros, deflated (about 1 MB).
function gibOfZeros() {
  const deflater = zlib.createDeflateRaw({ level: 9 });
  const packed = [];
  deflater.on("data", chunk => packed.push(chunk));
  const zeros = Buffer.alloc(1 << 20);
  return new Promise(resolve => {
    deflater.on("end", () => resolve(Buffer.concat(packed)));
    let left = 1024;
    (function more() {
      while (left > 0)
        if (--left, !deflater.write(zeros))
          return deflater.once("drain", more);
      deflater.end();
    })();
  });
}

// The resident memory of this test and every process under it (the browser
// and the server), in bytes.
function treeMemory(root) {
  const children = new Map();
  const memory = new Map();
  for (const pid of fs.readdirSync("/proc").filter(name => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const parent = Number(fields[1]);
      children.set(parent, [...(children.get(parent) || []), Number(pid)]);
      memory.set(Number(pid), Number(fields[21]) * 4096);
    } catch {}
  }
  let total = 0;
  const walk = pid => {
    total += memory.get(pid) || 0;
    (children.get(pid) || []).forEach(walk);
  };
  walk(root);
  return total;
}

const statusOf = page => page.locator("#pictures-status").textContent();

// Loads the .zip into the panel and waits until the status says `expected`,
// watching meanwhile the longest the tab's thread was busy (the longest gap
// between the ticks of a 20 ms timer in the page) and the growth of the
// memory of the processes under this test.
async function loadWatched(page, zipName, bytes, expected) {
  const before = treeMemory(process.pid);
  let peak = before, done = false;
  const watcher = (async () => {
    while (!done) {
      peak = Math.max(peak, treeMemory(process.pid));
      await new Promise(resolve => setTimeout(resolve, 50));
    }
  })();
  await page.evaluate(() => {
    window.lag_ = { last: performance.now(), longest: 0 };
    lag_.timer = setInterval(() => {
      const now = performance.now();
      lag_.longest = Math.max(lag_.longest, now - lag_.last);
      lag_.last = now;
    }, 20);
  });
  await page.locator("#pictures-load").setInputFiles({ name: zipName, mimeType: "application/zip",
                                                       buffer: bytes });
  try {
    await page.waitForFunction(expected => document.getElementById("pictures-status").textContent.includes(expected),
                               expected, { timeout: 60000 });
  } catch (error) {
    throw new Error(`the panel says "${await statusOf(page)}", not "${expected}"`);
  } finally {
    done = true;
    await watcher;
  }
  const slowest = await page.evaluate(() => {
    clearInterval(lag_.timer);
    return Math.round(lag_.longest);
  });
  return { slowest, growth: peak - before };
}

(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(screenshots, { recursive: true });
  const script = path.join(__dirname, "make_pictures.py");
  execFileSync("/usr/bin/python3", [script, "five", at("five")]);
  execFileSync("/usr/bin/python3", [script, "warned", at("warned")]);
  // The desktop's set of the caribou and the rabbit (made with a warning).
  fs.mkdirSync(at("two"));
  fs.copyFileSync(at("five", "caribou.png"), at("two", "caribou.png"));
  fs.copyFileSync(at("warned", "rabbit.png"), at("two", "rabbit.png"));
  const made = spawnSync(tool, [at("two"), at("two-set")], { encoding: "utf8" });
  assert.equal(made.status, 0, made.stderr);
  const setFiles = fs.readdirSync(at("two-set")).sort();
  assert.equal(setFiles.length, 35);
  const member = name => ({ name, bytes: fs.readFileSync(at("two-set", name)) });
  const withMember = (name, replacement) =>
    zipOf(setFiles.map(file => file === name ? { name, ...replacement } : member(file)));

  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 1366, height: 768 },
                                               acceptDownloads: true });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", error => errors.push(error.message));
    await page.goto(url);
    await page.locator("#pictures-open").click();
    await settled(page, 0);

    // The desktop's set, its 35 files in a folder of the .zip as a file
    // manager packs them: both pictures taken, timed.
    const started = Date.now();
    await page.locator("#pictures-load").setInputFiles({
      name: "two.zip", mimeType: "application/zip",
      buffer: zipOf(setFiles.map(file => ({ ...member(file), name: "pictures/" + file }))) });
    await settled(page, 2);
    const loadMs = Date.now() - started;
    assert.deepEqual((await listed(page)).map(([name]) => name), ["caribou.png", "rabbit.png"]);
    assert.match(await statusOf(page), /^2 of 16 animals from your pictures\.$/);
    console.log(`ok   the desktop's set of 35 files loads from a folder of a .zip`);
    console.log(`figure a set of 35 files loaded in ${loadMs} ms`);

    // Saved by the panel, the rabbit's warning goes with it: loaded back it
    // is said again, and again after a reload (IndexedDB).
    const rabbitWarning = /rabbit\.png: the picture is only 48 x 36 pixels/;
    await removeAll(page);
    await settled(page, 0);
    await page.locator("#pictures-choose").setInputFiles([at("five", "caribou.png"), at("warned", "rabbit.png")]);
    await settled(page, 2);
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.locator("#pictures-save").click()]);
    await download.saveAs(at("saved.zip"));
    await removeAll(page);
    await settled(page, 0);
    await page.locator("#pictures-load").setInputFiles(at("saved.zip"));
    await settled(page, 2);
    assert.match(new Map(await listed(page)).get("rabbit.png"), rabbitWarning);
    await page.reload();
    await page.locator("#pictures-open").click();
    await settled(page, 2);
    assert.match(new Map(await listed(page)).get("rabbit.png"), rabbitWarning);
    console.log("ok   a saved set's warnings come back from the .zip and from IndexedDB");

    // The pictures kept before each damaged set: the polar bear alone.
    await removeAll(page);
    await settled(page, 0);
    await page.locator("#pictures-choose").setInputFiles(at("five", "polar-bear.png"));
    await settled(page, 1);
    const kept = await listed(page);

    const caribou = member("wcaribou.bmp").bytes;
    const flipped = Buffer.from(caribou);
    flipped[flipped.length - 10] ^= 0x10;
    const zeros = await gibOfZeros();
    const huge = Buffer.from(caribou.subarray(0, 200));
    huge.writeInt32LE(40000, 18);
    huge.writeInt32LE(40000, 22);
    const whole = zipOf(setFiles.map(member));
    const cases = [
      // [what, the .zip, the line said, whether the rabbit is taken]
      ["a member with damaged bytes", withMember("wcaribou.bmp", { bytes: flipped, crc: zlib.crc32(caribou) }),
       "wcaribou.bmp: damaged: its bytes do not match their CRC", true],
      ["a bomb: 1 GiB of zeros, declared", withMember("wcaribou.bmp", { bytes: caribou, deflated: zeros, size: 1 << 30 }),
       `wcaribou.bmp: too large (${1 << 30} bytes unpacked; a file of a set is at most`, true],
      ["a bomb: 1 GiB of zeros, declared as the member's true size", withMember("wcaribou.bmp", { bytes: caribou, deflated: zeros }),
       `wcaribou.bmp: damaged: it unpacks to more than the ${caribou.length} bytes it declares`, true],
      ["a BMP member of 40000 x 40000 pixels", withMember("wcaribou.bmp", { bytes: huge }),
       "wcaribou.bmp: it declares 40000 x 40000 pixels, where the game's file is ", true],
      ["a download cut short", whole.subarray(0, whole.length >> 1),
       "cut.zip: the file is cut short (was its download finished?)", false],
      ["a picture that is no .zip", fs.readFileSync(at("five", "caribou.png")),
       "cut.zip: not a .zip file", false],
    ];
    for (const [what, bytes, words, rabbitTaken] of cases) {
      const { slowest, growth } = await loadWatched(page, "cut.zip", bytes, words);
      const now = await listed(page);
      assert.deepEqual(now.slice(0, kept.length), kept, `${what}: the kept pictures changed`);
      assert.deepEqual(now.slice(kept.length).map(([name]) => name), rabbitTaken ? ["rabbit.png"] : [],
                       `${what}: the list is not what the set holds`);
      if (rabbitTaken)
        assert.match(await statusOf(page), /^2 of 16 animals from your pictures\. Not taken: cut\.zip: /);
      assert.ok(slowest < 500, `${what}: the tab was busy for ${slowest} ms at once`);
      assert.ok(growth < 256 * 2 ** 20, `${what}: the browser grew by ${growth >> 20} MiB`);
      console.log(`ok   ${what}: "${words}…"; busy at most ${slowest} ms at once, grew ${growth >> 20} MiB`);
      if (what.startsWith("a BMP member of 40000"))
        await page.screenshot({ path: path.join(screenshots, "saved-set-refused.png") });
      if (rabbitTaken) {
        await page.locator('li[data-name="rabbit.png"] button').click();
        await settled(page, kept.length);
      }
    }
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await browser.close();
    server.kill();
  }
})().catch(error => {
  console.error(error);
  process.exit(1);
});
