// Gamepads (the browser's Gamepad API, standard mapping): the d-pad and the
// left stick give the arrows, repeating while held as the pad's do; A (the
// bottom face button) gives Enter, "next"; Start held for a second gives
// ESC. The browser's gamepad API is touched only while the bar's "Gamepad"
// switch is on (off by default, remembered between visits) and the page is
// shown: once a page listens for pads or asks for them, the browser polls the
// pads for as long as the page is open, a steady load on a laptop's battery
// while the game waits. Even then the pads are read once a frame only while
// one is connected.
import { escapeHoldMs, tiltThreshold } from "./contract.js";
import { holdFor, holdKey, press, toggleButton } from "./page.js";

// Standard mapping: buttons 12-15 the d-pad, axes 0 and 1 the left stick.
const directions = [
  { code: "ArrowUp",    button: 12, axis: 1, sign: -1 },
  { code: "ArrowDown",  button: 13, axis: 1, sign: 1 },
  { code: "ArrowLeft",  button: 14, axis: 0, sign: -1 },
  { code: "ArrowRight", button: 15, axis: 0, sign: 1 },
];
const buttonA = 0, buttonStart = 9;

// What is held now, over all pads, and what lets each go; the frame that
// reads the pads next; whether the switch is on.
const held = new Map();
let polling = null;
let enabled = false;

const pads = () => [...(navigator.getGamepads ? navigator.getGamepads() : [])].filter(Boolean);
const isDown = button => !!button && (button.pressed || button.value > tiltThreshold);

function whatIsHeld() {
  const now = new Set();
  for (const pad of pads()) {
    for (const { code, button, axis, sign } of directions)
      if (isDown(pad.buttons[button]) || (pad.axes[axis] || 0) * sign > tiltThreshold)
        now.add(code);
    if (isDown(pad.buttons[buttonA]))
      now.add("Enter");
    if (isDown(pad.buttons[buttonStart]))
      now.add("Escape");
  }
  return now;
}

function begin(code) {
  if (code === "Escape")
    return holdFor(escapeHoldMs, () => {}, () => press("Escape"));
  if (code === "Enter") {
    press("Enter");
    return () => {};
  }
  return holdKey(code);
}

function letGo() {
  for (const release of held.values())
    release();
  held.clear();
}

function poll() {
  const now = whatIsHeld();
  for (const [code, release] of held)
    if (!now.has(code)) {
      release();
      held.delete(code);
    }
  for (const code of now)
    if (!held.has(code))
      held.set(code, begin(code));
  polling = pads().length ? requestAnimationFrame(poll) : null;
  if (!polling)
    letGo();
}

const watch = () => {
  if (polling === null && pads().length)
    polling = requestAnimationFrame(poll);
};

// Reading the pads while the switch is on and the page is shown, and
// nothing of the gamepad API otherwise.
function follow() {
  const reading = enabled && document.visibilityState === "visible";
  if (reading) {
    window.addEventListener("gamepadconnected", watch);
    watch();
    return;
  }
  window.removeEventListener("gamepadconnected", watch);
  if (polling !== null)
    cancelAnimationFrame(polling);
  polling = null;
  letGo();
}
toggleButton(document.getElementById("gamepad"), "gamepad", false, on => {
  enabled = on;
  follow();
});
document.addEventListener("visibilitychange", follow);
