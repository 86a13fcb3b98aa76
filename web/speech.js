// What the screen says, in words: the strings the program has drawn since it
// last cleared the screen, in order, in a polite live region for screen
// readers; and, with "Read aloud" on, spoken by the browser when a screen or
// a message appears, for children who cannot read yet. The program tells it
// through the hooks each game's instance gets at its start.
import { hooks } from "./contract.js";
import { beforeStart, toggleButton } from "./page.js";

const region = document.getElementById("said");
let lines = [];     // drawn on the screen shown now
let shown = 0;      // how many of them the region holds
let fresh = false;  // the screen was cleared since the region was filled
let readAloud = false;

const speak = text => {
  if (!readAloud || !text || !window.speechSynthesis)
    return;
  const utterance = new SpeechSynthesisUtterance(text);
  utterance.lang = "en";
  speechSynthesis.speak(utterance);
};

toggleButton(document.getElementById("read-aloud"), "readAloud", false, on => {
  readAloud = on;
  if (!on && window.speechSynthesis)
    speechSynthesis.cancel();
});

// A line of the screen; the DOS line ends in some are not words. A text
// drawn twice before the program waits (the title's shadow) is one text on
// the screen.
function drawn(text) {
  const words = text.replace(/\s+/g, " ").trim();
  if (words && !lines.slice(shown).includes(words))
    lines.push(words);
}
function cleared() {
  lines = [];
  fresh = true;
}
// Called when the program stops to wait: the region gets what appeared
// since the last wait, a new screen whole, a message alone.
function show() {
  if (fresh) {
    region.replaceChildren();
    shown = 0;
    fresh = false;
    if (readAloud && window.speechSynthesis)
      speechSynthesis.cancel();
  }
  const added = lines.slice(shown);
  if (!added.length)
    return;
  for (const line of added) {
    const paragraph = document.createElement("p");
    paragraph.textContent = line;
    region.append(paragraph);
  }
  shown = lines.length;
  speak(added.join(" "));
}

// Each game starts on a cleared screen.
beforeStart(instance => {
  cleared();
  instance[hooks.onWait] = show;
  instance[hooks.onText] = drawn;
  instance[hooks.onClear] = cleared;
});
