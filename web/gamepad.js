// Gamepads (the browser's Gamepad API, standard mapping): the d-pad and the
// left stick give the arrows, repeating while held as the pad's do; A (the
// bottom face button) gives Enter, "next"; Start held for a second gives
// ESC. The pads are read once a frame only while one is connected, so the
// page does nothing while nobody plays with one.
import { escapeHoldMs, tiltThreshold } from "./contract.js";
import { holdFor, holdKey, press } from "./page.js";

// Standard mapping: buttons 12-15 the d-pad, axes 0 and 1 the left stick.
const directions = [
  { code: "ArrowUp",    button: 12, axis: 1, sign: -1 },
  { code: "ArrowDown",  button: 13, axis: 1, sign: 1 },
  { code: "ArrowLeft",  button: 14, axis: 0, sign: -1 },
  { code: "ArrowRight", button: 15, axis: 0, sign: 1 },
];
const buttonA = 0, buttonStart = 9;

// What is held now, over all pads, and what lets each go.
const held = new Map();
let polling = null;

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
  if (!polling) {
    for (const release of held.values())
      release();
    held.clear();
  }
}

const watch = () => {
  if (polling === null && pads().length)
    polling = requestAnimationFrame(poll);
};
window.addEventListener("gamepadconnected", watch);
watch();
