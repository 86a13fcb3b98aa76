// The page around the game: loading the program and its data with a
// progress bar, saying on the page what went wrong, sizing the canvas,
// passing keys on, and the end of a game with "Play again". The other
// scripts of the page take from here the kept settings, the keys and the
// game's start (beforeStart), and a place in the bar.
import { dataPackage, escapeHoldMs, hooks, modifierBits, repeats, screen } from "./contract.js";

export const canvas = document.getElementById("canvas");
const screenBox = document.getElementById("screen");
const ended = document.getElementById("ended");
const loading = document.getElementById("loading");
const progress = document.getElementById("progress");
const failure = document.getElementById("failure");
export const isTouch = matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
// Settled at the first frame the game shows: what can wait (the offline
// worker) waits for it.
let firstFrameShown;
export const firstFrame = new Promise(resolve => { firstFrameShown = resolve; });
// The running game's instance, once it can take keys; null between games.
// The page's tests read it from the canvas, as they read the frame there.
let game = null;
Object.defineProperty(canvas, "game", { get: () => game });

// A setting kept in the browser between visits.
export function setting(name, fallback) {
  try {
    return localStorage.getItem("korvalembitrus." + name) ?? fallback;
  } catch {
    return fallback; // storage turned off
  }
}
export function keepSetting(name, value) {
  try {
    localStorage.setItem("korvalembitrus." + name, value);
  } catch {}
}

// An on/off button of the bar, remembered between visits.
export function toggleButton(button, name, fallback, changed) {
  const set = on => {
    button.setAttribute("aria-pressed", on);
    changed(on);
  };
  set(setting(name, fallback ? "on" : "off") === "on");
  button.addEventListener("click", event => {
    const on = button.getAttribute("aria-pressed") !== "true";
    keepSetting(name, on ? "on" : "off");
    set(on);
    // Clicked, the keyboard goes back to the game; worked from the
    // keyboard, the focus stays on the button.
    if (event.detail > 0)
      canvas.focus();
  });
}

// ---- Saying what went wrong, in words a parent understands ----

function showFailure(...parts) {
  game = null;
  loading.hidden = true;
  failure.replaceChildren(...parts.map(part => {
    const line = document.createElement("p");
    line.textContent = part;
    return line;
  }));
  failure.hidden = false;
}
function cannotLoad(what) {
  const names = { program: "the game's program", data: "the game's pictures" };
  showFailure(`The game could not start: ${names[what]} could not be loaded.`,
              "Check the connection and reload the page. If it keeps happening, the game's " +
              "files on this web site may be incomplete.");
}
function noWebAssembly() {
  showFailure("This browser cannot run the game: it lacks WebAssembly, which every current " +
              "browser has.", "Please update the browser, or try another one.");
}

// ---- Loading: the program and its data fetched at once, with progress ----

// Counts the bytes of `response` into `count` as they arrive; returns a
// response of the same bytes.
function counted(response, count, onProgress) {
  if (!response.ok)
    throw new Error(`${response.url}: ${response.status}`);
  count.total = Number(response.headers.get("Content-Length")) || 0;
  const counter = new TransformStream({
    transform(chunk, controller) {
      count.loaded += chunk.length;
      onProgress();
      controller.enqueue(chunk);
    },
  });
  return new Response(response.body.pipeThrough(counter), { headers: response.headers });
}

// The compiled program and the data package: fetched at once, side by side,
// while the page is still loading; kept for every game the page plays.
let downloads = null;
function download() {
  if (downloads)
    return downloads;
  const counts = { program: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  const onProgress = () => {
    const { program, data } = counts;
    // A compressed answer has no usable length: the bar then shows only
    // that it is busy.
    if (program.total && data.total)
      progress.value = (program.loaded + data.loaded) /
                       (Math.max(program.loaded, program.total) + Math.max(data.loaded, data.total));
  };
  const fetched = (url, count) =>
    fetch(url).then(response => counted(response, count, onProgress));
  // Compiled as it arrives where the server names it application/wasm, and
  // from the whole file otherwise.
  const program = fetched("korvalembitrus.wasm", counts.program)
    .then(response => {
      const whole = copy => copy.arrayBuffer().then(bytes => WebAssembly.compile(bytes));
      if (!WebAssembly.compileStreaming)
        return whole(response);
      const copy = response.clone();
      return WebAssembly.compileStreaming(response).catch(() => whole(copy));
    })
    .catch(() => Promise.reject("program"));
  // The data package gzipped where the browser can undo it; the program's
  // loader (web/data_loader.js.in) unpacks it.
  const dataName = typeof DecompressionStream === "function" ? dataPackage + ".gz" : dataPackage;
  const data = fetched(dataName, counts.data)
    .then(response => response.arrayBuffer())
    .catch(() => Promise.reject("data"));
  downloads = Promise.all([program, data]).then(([compiled, bytes]) => {
    progress.value = 1;
    return [compiled, bytes];
  });
  downloads.catch(() => { downloads = null; });
  return downloads;
}
// Opened from the disk, where a browser may run modules all the same, the
// page's own classic script (index.html) has said why the game cannot start.
const fromDisk = location.protocol === "file:";
if (!fromDisk && typeof WebAssembly === "object")
  download();

// ---- The canvas: the room left by the bar and the pad, at device pixels ----

// The largest picture of the game screen's shape in the room, in device
// pixels, placed on whole device pixels, so the browser shows the canvas's
// pixels as they are.
function fit(roomWidth, roomHeight) {
  const ratio = devicePixelRatio || 1;
  let width = roomWidth, height = Math.floor(roomWidth * screen.height / screen.width);
  if (height > roomHeight) {
    height = roomHeight;
    width = Math.floor(roomHeight * screen.width / screen.height);
  }
  width = Math.max(width, 1);
  height = Math.max(height, 1);
  canvas.style.width = width / ratio + "px";
  canvas.style.height = height / ratio + "px";
  canvas.style.left = Math.floor((roomWidth - width) / 2) / ratio + "px";
  canvas.style.top = Math.floor((roomHeight - height) / 2) / ratio + "px";
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    if (game)
      game._canvas_resized();
  }
}
new ResizeObserver(([entry]) => {
  // The device-pixel size where the browser gives it and it agrees with the
  // CSS size (an emulated pixel ratio leaves it at CSS pixels).
  const ratio = devicePixelRatio || 1;
  const width = Math.round(entry.contentRect.width * ratio);
  const height = Math.round(entry.contentRect.height * ratio);
  const box = entry.devicePixelContentBoxSize?.[0];
  if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1)
    fit(box.inlineSize, box.blockSize);
  else
    fit(width, height);
}).observe(screenBox, { box: "device-pixel-content-box" });

// ---- Keys ----

// A key press from the keyboard, the pad or a gamepad, handed to the game's
// key table. Returns whether the game took codes from it.
// Called straight, not through ccall: while the program sleeps in a wait,
// ccall hands back a promise in place of the answer.
export function press(code, modifiers = 0, text = "") {
  if (!game)
    return false;
  const strings = [code, text].map(string => {
    const size = string.length * 4 + 1;
    const at = game._malloc(size);
    game.stringToUTF8(string, at, size);
    return at;
  });
  try {
    return game._key_pressed(strings[0], modifiers, strings[1]) !== 0;
  } finally {
    strings.forEach(at => game._free(at));
  }
}

// Tab moves between the game and the page's controls, as on any page. A
// focused button or link keeps the keys that work it (Enter, Space), the
// repeat choice every key but ESC; all other keys are the game's.
function controlKeeps(element, code) {
  if (!element || element === canvas)
    return false;
  if (element.matches("select, input"))
    return code !== "Escape";
  return element.matches("button, a") && ["Enter", "NumpadEnter", "Space"].includes(code);
}
window.addEventListener("keydown", event => {
  if (event.code === "Tab" || controlKeeps(document.activeElement, event.code))
    return;
  if (event.code === "Escape" && holdToQuit)
    return holdEscapeKey(event);
  const modifiers = (event.shiftKey ? modifierBits.shift : 0) |
                    (event.ctrlKey ? modifierBits.ctrl : 0) | (event.altKey ? modifierBits.alt : 0) |
                    (event.getModifierState("NumLock") ? modifierBits.numLock : 0);
  const text = event.key.length === 1 ? event.key : "";
  // Keys with Ctrl or Cmd stay the browser's as well (reload, close, new tab).
  if (press(event.code, modifiers, text) && !event.ctrlKey && !event.metaKey)
    event.preventDefault();
});

// A key held on the pad or a gamepad: given at once, then again after the
// repeat delay and at the repeat rate while held. Returns what stops it.
export function holdKey(code) {
  const { delay, every } = repeats[setting("repeat", "normal")] || repeats.normal;
  press(code);
  let timer = setTimeout(function again() {
    press(code);
    timer = setTimeout(again, every);
  }, delay);
  return () => clearTimeout(timer);
}

// A press that counts only once held for `ms` (ESC on the pad and on a
// gamepad): `shown` gets the part held so far, 0 to 1, each frame. Returns
// what lets go.
export function holdFor(ms, shown, done) {
  const start = performance.now();
  let frame = requestAnimationFrame(function step(now) {
    const part = Math.min((now - start) / ms, 1);
    shown(part);
    if (part < 1) {
      frame = requestAnimationFrame(step);
    } else {
      frame = null;
      done();
    }
  });
  return () => {
    if (frame !== null)
      cancelAnimationFrame(frame);
    shown(0);
  };
}

// The classroom's lock ("Hold ESC", the desktop's --hold-to-quit): the
// keyboard's ESC counts only once held as long as the pad's, and the game
// gets it once, when the hold completes. Off, as the original: at once.
let holdToQuit = false;
let letGoOfEscape = null;
toggleButton(document.getElementById("hold-to-quit"), "holdToQuit", false, on => {
  holdToQuit = on;
});
function holdEscapeKey(event) {
  event.preventDefault();
  if (event.repeat || letGoOfEscape)
    return;
  letGoOfEscape = holdFor(escapeHoldMs, () => {}, () => {
    letGoOfEscape = null;
    press("Escape");
  });
}
function escapeLetGo() {
  if (letGoOfEscape)
    letGoOfEscape();
  letGoOfEscape = null;
}
window.addEventListener("keyup", event => {
  if (event.code === "Escape")
    escapeLetGo();
});
window.addEventListener("blur", escapeLetGo);

document.getElementById("fullscreen").addEventListener("click", () => {
  if (document.fullscreenElement)
    document.exitFullscreen();
  else
    document.getElementById("game").requestFullscreen();
  canvas.focus();
});

// A place in the bar for a control of another part of the page, after the
// page's own, where it covers nothing of the game.
export function placeInBar(element) {
  document.getElementById("bar").append(element);
}

// ---- One game ----

// What other parts of the page do to each game's instance before it is made
// (beforeStart): the hooks they listen on, files they write before main.
const preparations = [];
export function beforeStart(prepare) {
  preparations.push(prepare);
}

// One fresh instance of the program per game, on the program and data the
// page loaded once. The program's script (korvalembitrus.js, loaded by the
// page as a classic script) defines createGame.
export async function start() {
  ended.hidden = true;
  failure.hidden = true;
  if (fromDisk)
    return;
  if (typeof WebAssembly !== "object")
    return noWebAssembly();
  const createGame = globalThis.createGame;
  if (typeof createGame !== "function")
    return cannotLoad("program");
  loading.hidden = false;
  let program, data;
  try {
    [program, data] = await download();
  } catch (what) {
    return cannotLoad(what === "data" ? "data" : "program");
  }
  const instance = {
    canvas,
    // The page keeps its own settings (localStorage); the program has no
    // window to remember in the browser.
    arguments: ["--no-remember"],
    instantiateWasm(imports, received) {
      WebAssembly.instantiate(program, imports).then(made => received(made, program));
      return {};
    },
    // Each game unpacks its own copy of the files.
    getPreloadedPackage: () => data.slice(0),
    // The first frame's time, for the page's tests.
    [hooks.onFrame]() {
      if (!window.firstFrameMs) {
        window.firstFrameMs = performance.now();
        firstFrameShown();
      }
      loading.hidden = true;
    },
    onAbort: () => showFailure("The game stopped because of a fault. Reload the page to play " +
                               "again."),
    // The run time calls this when the program ends (ESC, the closing
    // prompt's key, a picture too large for the memory), and also once when
    // the program first stops to wait and hands the browser back its
    // thread; both times it then throws to unwind.
    quit(exitStatus, unwind) {
      if (!instance[hooks.waitingForKey] && !instance[hooks.pausing]) {
        game = null;
        ended.hidden = false;
        document.getElementById("again").focus();
      }
      throw unwind;
    },
  };
  for (const prepare of preparations)
    prepare(instance);
  await createGame(instance);
  game = instance;
  canvas.focus();
}
document.getElementById("again").addEventListener("click", start);
// The run time throws to unwind the program at its end; that is no fault of
// the page.
const isEnd = reason => reason && reason.name === "ExitStatus";
window.addEventListener("error", event => { if (isEnd(event.error)) event.preventDefault(); });
window.addEventListener("unhandledrejection", event => {
  if (isEnd(event.reason))
    event.preventDefault();
});
