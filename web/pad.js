// The on-screen pad, for touch screens and for players without a keyboard
// (a mouse, a pen, a whiteboard, a switch user's pointer): the four arrows
// and "next" repeat while held as keys do; ESC counts only when held for a
// second (the contract's escapeHoldMs), so a stray tap does not end the
// game. The "Keys" button shows or hides it (shown by default on touch
// screens), remembered between visits.
import { escapeHoldMs, repeats } from "./contract.js";
import { canvas, holdFor, holdKey, isTouch, keepSetting, press, setting, toggleButton } from "./page.js";

const pad = document.getElementById("pad");
const repeatChoice = document.getElementById("repeat-choice");
const repeat = document.getElementById("repeat");

toggleButton(document.getElementById("keys"), "pad", isTouch, on => {
  pad.hidden = !on;
  repeatChoice.hidden = !on;
});
for (const option of repeat.options)
  option.textContent = `after ${repeats[option.value].delay / 1000} s${option.dataset.words || ""}`;
repeat.value = setting("repeat", "normal");
// Chosen with the pointer, the keyboard goes back to the game.
let pointed = false;
repeat.addEventListener("pointerdown", () => { pointed = true; });
repeat.addEventListener("keydown", () => { pointed = false; });
repeat.addEventListener("change", () => {
  keepSetting("repeat", repeat.value);
  if (pointed)
    canvas.focus();
  pointed = false;
});

// A press with the pointer: held until it lifts or leaves the button.
function onHold(button, begin) {
  let release = null;
  const end = () => {
    if (release)
      release();
    release = null;
    button.classList.remove("pressed");
  };
  button.addEventListener("pointerdown", event => {
    if (event.button !== 0)
      return;
    event.preventDefault(); // the focus stays where it was, on the game
    end();
    button.classList.add("pressed");
    release = begin();
  });
  for (const type of ["pointerup", "pointercancel", "pointerleave"])
    button.addEventListener(type, end);
  button.addEventListener("contextmenu", event => event.preventDefault());
}

for (const button of pad.querySelectorAll("[data-code]")) {
  const code = button.dataset.code;
  onHold(button, () => holdKey(code));
  // Activated without a pointer press (the keyboard on a focused button,
  // a switch or other assistive device): one key.
  button.addEventListener("click", event => {
    if (event.detail === 0)
      press(code);
  });
}

const escape = document.getElementById("escape");
const ring = document.getElementById("ring");
onHold(escape, () => holdFor(escapeHoldMs, part => ring.style.setProperty("--held", part),
                             () => press("Escape")));
