// The "Your pictures" panel: a class's own pictures made into the game's
// artwork in the browser, by korvalembitrus-art's own code compiled into a
// module of its own (korvalembitrus-art.js, loaded when the panel first
// opens). The browser decodes each picture to RGBA; the module trims, fits,
// dithers and makes the silhouette, writes the set and draws the preview.
// The pictures stay in this browser (IndexedDB) until removed; "Play with
// these pictures" keeps the made set there too, and every game the page
// starts reads it, through --data-dir, until the game's own are chosen again.
import { beforeStart, canvas as gameCanvas, placeInBar, testHooks } from "./page.js";

const database = "korvalembitrus-your-pictures";
const setDirectory = "/your-pictures";

// IndexedDB: "pictures" holds one record per picture the user gave, with
// what was made of it; "played" the set the game plays, as its files.
function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(database, 1);
    request.onupgradeneeded = () => {
      request.result.createObjectStore("pictures", { keyPath: "id", autoIncrement: true });
      request.result.createObjectStore("played");
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
async function stored(store, mode, work) {
  const db = await openDatabase();
  try {
    return await new Promise((resolve, reject) => {
      const transaction = db.transaction(store, mode);
      const result = work(transaction.objectStore(store));
      transaction.oncomplete = () => resolve(result && "result" in result ? result.result : result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  } finally {
    db.close();
  }
}
const allPictures = () => stored("pictures", "readonly", store => store.getAll());
const putPicture = record => stored("pictures", "readwrite", store => store.put(record));
const deletePicture = id => stored("pictures", "readwrite", store => store.delete(id));
const playedSet = () => stored("played", "readonly", store => store.get("files"));
// A mark beside it, read at once, so that a page without a set played
// starts its game without waiting to open the database.
const playedMark = "korvalembitrus-your-pictures-played";
const setPlayed = async files => {
  await stored("played", "readwrite", store =>
    files ? store.put(files, "files") : store.delete("files"));
  if (files)
    localStorage.setItem(playedMark, "yes");
  else
    localStorage.removeItem(playedMark);
};
const markedPlayed = () => {
  try {
    return localStorage.getItem(playedMark) === "yes";
  } catch (error) {
    return true; // storage refused: the database says
  }
};

// Each game the page starts, given the played set: its files written into
// the program's file system before main runs. The set is read while the
// program loads, which waits for it as for its data (a run dependency); the
// command line is the array the program keeps, filled in before main reads
// it.
beforeStart(instance => {
  const played = markedPlayed() ? playedSet() : Promise.resolve(null);
  const commandLine = instance.arguments = instance.arguments || [];
  instance.preRun = [].concat(instance.preRun || [], () => {
    instance.addRunDependency("your pictures");
    played.then(files => {
      if (!files)
        return;
      instance.FS_createPath("/", setDirectory.slice(1), true, true);
      for (const { name, bytes } of files)
        instance.FS_createDataFile(setDirectory, name, bytes, true, true, true);
      commandLine.push("--data-dir", setDirectory);
    }).catch(error => console.warn("Your pictures: the kept set cannot be read:", error))
      .finally(() => instance.removeRunDependency("your pictures"));
  });
});

// A classic script of the site, run once; resolves when it has run.
const scripts = new Map();
function classicScript(src) {
  if (!scripts.has(src))
    scripts.set(src, new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => {
        scripts.delete(src);
        reject(new Error(`${src} cannot be loaded`));
      };
      document.head.appendChild(script);
    }));
  return scripts.get(src);
}

// The conversion module, made once.
let art = null;
function artModule() {
  if (!art)
    // The game's own credits, which the set's CREDITS ends with, beside its files.
    art = classicScript("korvalembitrus-art.js").then(() => Promise.all([
      globalThis.createArt({}), fetch("CREDITS.txt").then(response => {
        if (!response.ok)
          throw new Error(`CREDITS.txt: ${response.status} ${response.statusText}`);
        return response.arrayBuffer();
      })])).then(([module, credits]) => {
      module.FS.writeFile("/CREDITS", new Uint8Array(credits));
      return module;
    }, error => {
      art = null;
      throw error;
    });
  return art;
}
const text = (module, name, ...args) =>
  module.ccall(name, "string", args.map(a => typeof a === "number" ? "number" : "string"), args);
const number = (module, name, ...args) =>
  module.ccall(name, "number", args.map(a => typeof a === "number" ? "number" : "string"), args);
const message = module => module.UTF8ToString(module._art_message());

// Decoding: what the browser reads, as straight RGBA with no colour
// management, as gdk-pixbuf gives it on the desktop. An SVG is drawn at
// 1024 pixels on its longer side (the desktop renders it as a drawing).
const svgSize = 1024;
const isSvg = (blob, name) => blob.type === "image/svg+xml" || /\.svg$/i.test(name);
async function decoded(blob, name) {
  let source;
  if (isSvg(blob, name)) {
    const image = new Image();
    const url = URL.createObjectURL(blob.type ? blob : new Blob([blob], { type: "image/svg+xml" }));
    try {
      image.src = url;
      await image.decode();
    } finally {
      URL.revokeObjectURL(url);
    }
    const longer = Math.max(image.naturalWidth, image.naturalHeight);
    const scale = longer > 0 ? svgSize / longer : 1;
    const width = Math.max(1, Math.round((image.naturalWidth || svgSize) * scale));
    const height = Math.max(1, Math.round((image.naturalHeight || svgSize) * scale));
    source = { image, width, height };
  } else {
    const image = await createImageBitmap(blob, { colorSpaceConversion: "none",
                                                  premultiplyAlpha: "none" });
    source = { image, width: image.width, height: image.height };
  }
  return {
    width: source.width, height: source.height,
    pixels() {
      const canvas = new OffscreenCanvas(source.width, source.height);
      const context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(source.image, 0, 0, source.width, source.height);
      if (source.image.close)
        source.image.close();
      return context.getImageData(0, 0, source.width, source.height).data;
    },
  };
}

// The size a picture file declares, as the browser reads it from the file's
// header before it decodes any pixel; null when it cannot tell.
function declaredSize(blob) {
  return new Promise(resolve => {
    const image = new Image();
    const url = URL.createObjectURL(blob);
    image.onload = image.onerror = () => {
      URL.revokeObjectURL(url);
      resolve(image.naturalWidth > 0 ? [image.naturalWidth, image.naturalHeight] : null);
    };
    image.src = url;
  });
}

// The desktop's refusals, in its words, before the browser decodes the
// file: an SVG document not well-formed or referring outside itself, a HEIC
// photo, a file cut short, a size too large. The line, or "".
async function refusedBeforeDecoding(module, record) {
  const bytes = new Uint8Array(await record.blob.arrayBuffer());
  const extension = (/\.[^./]*$/.exec(record.name.toLowerCase()) || [""])[0];
  const svg = isSvg(record.blob, record.name);
  const at = module._malloc(Math.max(1, bytes.length));
  module.HEAPU8.set(bytes, at);
  try {
    if (number(module, "art_refused_bytes", record.name, extension, svg ? 1 : 0, at, bytes.length))
      return message(module);
  } finally {
    module._free(at);
  }
  if (svg)
    return "";
  const size = await declaredSize(record.blob);
  return size && number(module, "art_refused_size", record.name, ...size) ? message(module) : "";
}

// One picture made into the animal's artwork, or refused: the record's
// `made` or `refusal`; `undecoded` when it was refused before the browser
// read it, which then draws no thumbnail of it either.
async function make(module, record) {
  record.made = null;
  record.refusal = await refusedBeforeDecoding(module, record) || null;
  record.undecoded = !!record.refusal;
  if (record.refusal)
    return;
  let picture;
  try {
    picture = await decoded(record.blob, record.name);
  } catch (error) {
    record.refusal = text(module, "art_unreadable", record.name, "the browser cannot decode it");
    return;
  }
  const at = number(module, "art_pixels", record.name, picture.width, picture.height);
  if (!at) {
    record.refusal = message(module);
    return;
  }
  module.HEAPU8.set(picture.pixels(), at);
  if (!number(module, "art_make", record.animal, record.name)) {
    record.refusal = message(module);
    return;
  }
  const file = which => module.HEAPU8.slice(module._art_made_file(which),
                                            module._art_made_file(which) + module._art_made_size(which));
  record.made = { picture: file(0), silhouette: module._art_made_size(1) ? file(1) : null,
                  note: message(module),
                  kept: module.UTF8ToString(module._art_made_warnings()) };
}
// Hands the module a made picture (its two files and its warnings) for the
// animal: 1 with its notes in art_message, 0 with the reason there.
function take(module, animal, name, made) {
  const copy = bytes => {
    const at = module._malloc(Math.max(1, bytes ? bytes.length : 0));
    if (bytes)
      module.HEAPU8.set(bytes, at);
    return at;
  };
  const picture = copy(made.picture), silhouette = copy(made.silhouette);
  try {
    return number(module, "art_take", animal, name, picture, made.picture.length, silhouette,
                  made.silhouette ? made.silhouette.length : 0, made.kept || "");
  } finally {
    module._free(picture);
    module._free(silhouette);
  }
}
// The module's own set, from the records: every made picture taken in,
// the rest forgotten.
function takeSet(module, records) {
  const count = number(module, "art_animal_count");
  for (let animal = 0; animal < count; ++animal)
    module._art_forget(animal);
  for (const record of records.filter(r => r.made))
    if (!take(module, record.animal, record.name, record.made))
      record.made = null;
}

// The whole set, 32 pictures, the two platform files and CREDITS, written
// by the module; its files and the preview.
function writeSet(module, records) {
  takeSet(module, records);
  if (!module._art_write_set())
    throw new Error(message(module));
  const warnings = new Map(records.filter(r => r.made).map(record =>
    [text(module, "art_picture_file", record.animal), record.made.kept]));
  const files = module.FS.readdir("/set").filter(name => !name.startsWith("."))
    .sort().map(name => ({ name, bytes: module.FS.readFile("/set/" + name),
                           comment: warnings.get(name) }));
  const width = module._art_sheet_width(), height = module._art_sheet_height();
  const rgb = module.HEAPU8.subarray(module._art_sheet_rgb(), module._art_sheet_rgb() + width * height * 3);
  const sheet = new ImageData(width, height);
  for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
    sheet.data[j] = rgb[i];
    sheet.data[j + 1] = rgb[i + 1];
    sheet.data[j + 2] = rgb[i + 2];
    sheet.data[j + 3] = 255;
  }
  return { files, sheet };
}

// Saved sets are read and written with zip.js (zip.js in the site, from
// npm), which checks each member's CRC. Its work stays on the page's
// thread (no workers of its own) and inflates through the browser's own
// DecompressionStream, a piece at a time, so a member can be stopped as
// soon as it unpacks to more than it may.
const zipLibrary = () => classicScript("zip.js").then(() => {
  globalThis.zip.configure({ useWebWorkers: false });
  return globalThis.zip;
});
// A member's words: each picture's warnings travel in its comment, as
// art_made_warnings gives them, so a loaded set says them again.
async function zipOf(files) {
  const zip = await zipLibrary();
  const writer = new zip.ZipWriter(new zip.BlobWriter("application/zip"), {
    level: 0, extendedTimestamp: false, dataDescriptor: false,
    lastModDate: new Date(1980, 0, 1) });
  for (const { name, bytes, comment } of files)
    await writer.add(name, new zip.Uint8ArrayReader(bytes), { comment: comment || "" });
  return writer.close();
}

// Why a saved set, or one of its members, cannot be taken.
class SetProblem extends Error {}
const zipSignature = [0x50, 0x4b, 0x03, 0x04];
// The members of a saved set by their base names (a set unpacked by a file
// manager and packed again may sit in a folder, or under "../").
async function membersOfZip(blob) {
  const zip = await zipLibrary();
  try {
    const reader = new zip.ZipReader(new zip.BlobReader(blob), { checkSignature: true });
    const members = new Map();
    for (const entry of await reader.getEntries()) {
      const base = entry.filename.split(/[/\\]/).pop();
      if (!entry.directory && base && !members.has(base))
        members.set(base, entry);
    }
    return members;
  } catch (error) {
    const start = new Uint8Array(await blob.slice(0, 4).arrayBuffer());
    throw new SetProblem(zipSignature.every((byte, at) => start[at] === byte)
      ? `${blob.name}: the file is cut short (was its download finished?)`
      : `${blob.name}: not a .zip file`);
  }
}
// One member's bytes, at most `limit` of them: refused before unpacking by
// the size it declares, and stopped while unpacking at the first byte past
// the smaller of that and the limit.
async function unpacked(entry, limit) {
  const name = entry.filename.split(/[/\\]/).pop();
  if (entry.uncompressedSize > limit)
    throw new SetProblem(`${name}: too large (${entry.uncompressedSize} bytes unpacked; ` +
                         `a file of a set is at most ${limit})`);
  const parts = [];
  let size = 0, stopped = null;
  const collected = new WritableStream({
    write(chunk) {
      size += chunk.length;
      if (size > entry.uncompressedSize)
        throw (stopped = new SetProblem(`${name}: damaged: it unpacks to more than the ` +
                                        `${entry.uncompressedSize} bytes it declares`));
      parts.push(chunk);
    },
  });
  try {
    await entry.getData(collected, { checkSignature: true });
  } catch (error) {
    // Stopped here, zip.js says only that it cannot close the stream.
    if (stopped)
      throw stopped;
    // zip.js's own checks: the CRC, and no more bytes than declared.
    const why = /signature/i.test(error.message) ? "its bytes do not match their CRC"
              : /uncompressed size/i.test(error.message)
                ? `it unpacks to more than the ${entry.uncompressedSize} bytes it declares`
                : "it cannot be unpacked";
    throw new SetProblem(`${name}: damaged: ${why}`);
  }
  if (size !== entry.uncompressedSize)
    throw new SetProblem(`${name}: damaged: it unpacks to ${size} of the ` +
                         `${entry.uncompressedSize} bytes it declares`);
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

// The panel, in the page's element for it.
const container = document.getElementById("your-pictures");
if (container)
  makePanel(container);

function makePanel(container) {
  const style = document.createElement("link");
  style.rel = "stylesheet";
  style.href = "pictures.css";
  document.head.append(style);
  container.innerHTML = `
    <button type="button" id="pictures-open" aria-expanded="false" aria-controls="pictures-panel">Your pictures</button>
    <section id="pictures-panel" hidden aria-labelledby="pictures-title">
      <header>
        <h2 id="pictures-title">Your pictures</h2>
        <button type="button" id="pictures-close">Close</button>
      </header>
      <p>Choose pictures of the animals, or drop them onto the page. A picture named after its
        animal (<i>tiger.png</i>, <i>polar-bear.jpg</i>) goes to it; any other you give an animal
        from the menu beside it. They stay in this browser until you remove them.</p>
      <div class="pictures-actions">
        <label class="pictures-button">Choose pictures…
          <input type="file" id="pictures-choose" multiple accept="image/*,.svg,.webp"></label>
        <label class="pictures-button">Load a saved set…
          <input type="file" id="pictures-load" accept=".zip,application/zip"></label>
      </div>
      <ul id="pictures-list"></ul>
      <p id="pictures-status" role="status" aria-live="polite"></p>
      <div class="pictures-actions">
        <button type="button" id="pictures-play">Play with these pictures</button>
        <button type="button" id="pictures-save">Save as .zip</button>
        <button type="button" id="pictures-own">Play with the game's own pictures</button>
        <button type="button" id="pictures-clear">Remove all</button>
      </div>
      <div class="pictures-actions" id="pictures-clear-ask" role="alertdialog"
           aria-labelledby="pictures-clear-question" hidden>
        <span id="pictures-clear-question"></span>
        <button type="button" id="pictures-clear-yes">Remove them</button>
        <button type="button" id="pictures-clear-no">Keep them</button>
      </div>
      <div class="pictures-actions" id="pictures-undo" hidden>
        <span id="pictures-undo-words"></span>
        <button type="button" id="pictures-undo-button">Undo</button>
      </div>
      <figure id="pictures-preview" hidden>
        <figcaption>How the game will show them:</figcaption>
      </figure>
    </section>`;
  const $ = id => document.getElementById(id);
  // The button goes into the page's bar, so that it covers nothing of the game.
  placeInBar($("pictures-open"));
  const panel = $("pictures-panel"), list = $("pictures-list"), status = $("pictures-status");
  let records = [];
  let names = [];
  let playing = false;
  let busy = Promise.resolve();
  // One change at a time, in order; the panel says when it is done.
  const queue = work => (busy = busy.then(work).catch(error => {
    status.textContent = error.message;
    console.error(error);
  }));

  // Which records are refused because an earlier one shows the same animal.
  function checkNames(module) {
    const owner = new Map();
    for (const record of records) {
      record.duplicate = null;
      if (record.animal < 0)
        continue;
      const earlier = owner.get(record.animal);
      if (earlier)
        record.duplicate = text(module, "art_second_picture", record.name, record.animal, earlier.name);
      else
        owner.set(record.animal, record);
    }
  }

  function render() {
    list.textContent = "";
    for (const record of records) {
      const item = document.createElement("li");
      const thumbnail = document.createElement("img");
      record.url = record.url || URL.createObjectURL(record.blob);
      if (!record.undecoded)
        thumbnail.src = record.url;
      thumbnail.alt = "";
      const name = document.createElement("span");
      name.className = "pictures-name";
      name.textContent = record.name;
      const menu = document.createElement("select");
      menu.setAttribute("aria-label", `The animal in ${record.name}`);
      menu.add(new Option("(no animal)", "-1"));
      names.forEach((animal, index) => menu.add(new Option(animal, String(index))));
      menu.value = String(record.animal);
      menu.disabled = !!record.fromSet;
      menu.addEventListener("change", () => queue(async () => {
        record.animal = Number(menu.value);
        record.chosen = true;
        await remake(record);
      }));
      const remove = document.createElement("button");
      remove.type = "button";
      remove.textContent = "Remove";
      remove.setAttribute("aria-label", `Remove ${record.name}`);
      remove.addEventListener("click", () => queue(async () => {
        records = records.filter(r => r !== record);
        URL.revokeObjectURL(record.url);
        await deletePicture(record.id);
        await refresh();
      }));
      const says = document.createElement("span");
      const refusal = record.duplicate || record.refusal;
      says.className = refusal ? "pictures-refusal" : record.made && record.made.note ? "pictures-note" : "pictures-made";
      says.textContent = refusal || (record.made && record.made.note) ||
                         (record.made ? (record.made.silhouette ? "picture and silhouette made"
                                                                : "picture made")
                                      : "Choose its animal from the menu.");
      item.append(thumbnail, name, menu, remove, says);
      item.dataset.name = record.name;
      list.append(item);
    }
    const usable = records.some(r => r.made && !r.duplicate);
    $("pictures-play").disabled = $("pictures-save").disabled = !usable;
    $("pictures-clear").disabled = records.length === 0;
    $("pictures-own").hidden = !playing;
  }

  // The preview, as wide as the panel lets it be and never wider than its
  // own pixels: scaled down smoothly at the screen's pixels (the browser's
  // best resampling, so the dithered mixes stay mixes), shown 1:1 where it fits.
  let sheetShown = null;
  function drawSheet() {
    if (!sheetShown)
      return;
    // Made when first drawn: until then the game's canvas is the page's only one.
    let canvas = $("pictures-sheet");
    if (!canvas) {
      canvas = document.createElement("canvas");
      canvas.id = "pictures-sheet";
      $("pictures-preview").append(canvas);
    }
    const ratio = devicePixelRatio || 1;
    const room = $("pictures-preview").clientWidth;
    if (!room)
      return;
    const width = Math.min(sheetShown.width, Math.round(room * ratio));
    const height = Math.round(sheetShown.height * width / sheetShown.width);
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    if (canvas.width === width && canvas.height === height && canvas.drawn === sheetShown)
      return;
    canvas.width = width;
    canvas.height = height;
    canvas.drawn = sheetShown;
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = "high";
    context.drawImage(sheetShown, 0, 0, width, height);
  }
  new ResizeObserver(drawSheet).observe($("pictures-preview"));

  // The set and the preview, from every usable record.
  async function refresh() {
    const module = await artModule();
    checkNames(module);
    render();
    const usable = records.filter(r => r.made && !r.duplicate);
    const { sheet } = writeSet(module, usable);
    sheetShown = await createImageBitmap(sheet);
    $("pictures-preview").hidden = false;
    drawSheet();
    status.textContent = (playing ? "The game plays a set of your pictures. " : "") +
      `${usable.length} of 16 animals from your pictures.`;
  }

  async function remake(record) {
    const module = await artModule();
    if (record.animal >= 0) {
      await make(module, record);
    } else {
      record.made = null;
      record.refusal = null;
      record.undecoded = false;
    }
    await putPicture(storable(record));
    await refresh();
  }
  const storable = ({ id, name, blob, animal, chosen, made, refusal, undecoded, fromSet }) =>
    Object.assign(id === undefined ? {} : { id },
                  { name, blob, animal, chosen, made, refusal, undecoded, fromSet });

  async function add(files) {
    const module = await artModule();
    status.textContent = `Making ${files.length} picture${files.length === 1 ? "" : "s"}…`;
    const started = performance.now();
    for (const file of files) {
      // A picture named after no animal (a camera's IMG_2041.jpg) gets the
      // nearest animal's name in its menu, or none, to be chosen there.
      let animal = number(module, "art_animal_named", file.name);
      if (animal < 0)
        animal = number(module, "art_nearest_animal", file.name);
      const record = { name: file.name, blob: file, animal, chosen: false, made: null, refusal: null };
      if (record.animal >= 0)
        await make(module, record);
      record.id = await putPicture(storable(record));
      records.push(record);
      render();
      await new Promise(resolve => setTimeout(resolve));
    }
    if (testHooks)
      window.yourPicturesMadeMs = performance.now() - started;
    await refresh();
  }

  // A saved set: each animal its CREDITS names, from its files, each read
  // by the module as the game reads it before it is kept. A member that
  // cannot be taken is named with the reason, and the rest are taken.
  async function loadSet(blob) {
    const module = await artModule();
    const members = await membersOfZip(blob);
    const limit = number(module, "art_largest_set_file");
    const member = name => members.has(name) ? unpacked(members.get(name), limit) : null;
    let credits;
    try {
      credits = await member("CREDITS");
    } catch (error) {
      throw error instanceof SetProblem ? new SetProblem(`${blob.name}: ${error.message}`) : error;
    }
    if (!credits)
      throw new SetProblem(`${blob.name}: not a saved set of pictures (it holds no CREDITS)`);
    const creditsText = new TextDecoder().decode(credits);
    const problems = [];
    for (let animal = 0; animal < names.length; ++animal) {
      const credited = number(module, "art_credited", creditsText, animal);
      if (!credited)
        continue;
      const name = message(module);
      const pictureName = text(module, "art_picture_file", animal);
      const silhouetteName = credited === 2 ? text(module, "art_silhouette_file", animal) : null;
      try {
        const picture = await member(pictureName);
        const silhouette = silhouetteName ? await member(silhouetteName) : null;
        if (!picture || (silhouetteName && !silhouette))
          throw new SetProblem(`the ${names[animal]}'s files are missing from it`);
        const kept = members.get(pictureName).comment || "";
        const made = { picture, silhouette, note: "", kept };
        if (!take(module, animal, name, made))
          throw new SetProblem(message(module));
        made.note = message(module);
        const record = { name, blob: new Blob([picture], { type: "image/bmp" }), animal,
                         chosen: true, fromSet: true, refusal: null, made };
        record.id = await putPicture(storable(record));
        records.push(record);
      } catch (error) {
        if (!(error instanceof SetProblem))
          throw error;
        problems.push(`${blob.name}: ${error.message}`);
      }
      // The page answers between members.
      await new Promise(resolve => setTimeout(resolve));
    }
    await refresh();
    if (problems.length)
      status.textContent += " Not taken: " + problems.join("; ") + ".";
  }

  async function open() {
    panel.hidden = false;
    $("pictures-open").setAttribute("aria-expanded", "true");
    $("pictures-close").focus();
    await queue(async () => {
      if (names.length)
        return;
      status.textContent = "Loading…";
      const module = await artModule();
      names = Array.from({ length: number(module, "art_animal_count") },
                         (_, animal) => text(module, "art_animal_name", animal));
      records = await allPictures();
      playing = !!(await playedSet());
      await refresh();
    });
  }
  // Closed, the keys are the game's again: the next Space passes its prompt.
  function close() {
    panel.hidden = true;
    $("pictures-open").setAttribute("aria-expanded", "false");
    gameCanvas.focus();
  }

  $("pictures-open").addEventListener("click", () => panel.hidden ? open() : close());
  $("pictures-close").addEventListener("click", close);
  $("pictures-choose").addEventListener("change", event => {
    const files = [...event.target.files];
    event.target.value = "";
    queue(() => add(files));
  });
  $("pictures-load").addEventListener("change", event => {
    const [file] = event.target.files;
    event.target.value = "";
    if (file)
      queue(() => loadSet(file));
  });
  $("pictures-save").addEventListener("click", () => queue(async () => {
    const module = await artModule();
    const { files } = writeSet(module, records.filter(r => r.made && !r.duplicate));
    const link = document.createElement("a");
    link.href = URL.createObjectURL(await zipOf(files));
    link.download = "korvalembitrus-pictures.zip";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }));
  $("pictures-play").addEventListener("click", () => queue(async () => {
    const module = await artModule();
    const { files } = writeSet(module, records.filter(r => r.made && !r.duplicate));
    await setPlayed(files);
    location.reload();
  }));
  $("pictures-own").addEventListener("click", () => queue(async () => {
    await setPlayed(null);
    location.reload();
  }));
  // "Remove all" asks first; what it removed comes back with "Undo" for the
  // rest of the visit.
  let removed = [];
  const plural = count => `${count} picture${count === 1 ? "" : "s"}`;
  $("pictures-clear").addEventListener("click", () => {
    $("pictures-clear-question").textContent = `Remove all ${plural(records.length)} from this browser?`;
    $("pictures-clear-ask").hidden = false;
    $("pictures-clear-no").focus();
  });
  $("pictures-clear-no").addEventListener("click", () => {
    $("pictures-clear-ask").hidden = true;
    $("pictures-clear").focus();
  });
  $("pictures-clear-yes").addEventListener("click", () => queue(async () => {
    $("pictures-clear-ask").hidden = true;
    for (const record of records)
      await deletePicture(record.id);
    removed = removed.concat(records);
    records = [];
    $("pictures-undo-words").textContent = `${plural(removed.length)} removed.`;
    $("pictures-undo").hidden = false;
    $("pictures-undo-button").focus();
    await refresh();
  }));
  $("pictures-undo-button").addEventListener("click", () => queue(async () => {
    for (const record of removed)
      await putPicture(storable(record));
    records = removed.concat(records);
    removed = [];
    $("pictures-undo").hidden = true;
    $("pictures-clear").focus();
    await refresh();
  }));
  // Keys typed in the panel are the panel's, not the game's.
  panel.addEventListener("keydown", event => {
    event.stopPropagation();
    if (event.key === "Escape")
      close();
  });
  // Pictures dropped anywhere on the page.
  document.addEventListener("dragover", event => {
    if (event.dataTransfer && [...event.dataTransfer.types].includes("Files"))
      event.preventDefault();
  });
  document.addEventListener("drop", event => {
    if (!event.dataTransfer || !event.dataTransfer.files.length)
      return;
    event.preventDefault();
    const files = [...event.dataTransfer.files];
    open().then(() => queue(() => add(files)));
  });
}
