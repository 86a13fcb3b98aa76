// What the screen says, in words: the program hands the words on its screen
// (one a line) to a polite live region for screen readers whenever they
// change; and, with "Read aloud" on, the browser says what the program's
// read aloud picks (a new screen, an animal's name, a miss at once, the
// label the silhouette rests on), for children who cannot read yet. The
// page adds the end state. Nothing is kept here but what is shown now.
import { hooks } from "./contract.js";
import { beforeStart, toggleButton } from "./page.js";

const region = document.getElementById("said");
const ended = document.getElementById("ended");
let readAloud = false;
let waiting = null; // a saying due later (the label under the silhouette)

function speak(text, cutOff) {
  if (!readAloud || !window.speechSynthesis)
    return;
  if (cutOff)
    speechSynthesis.cancel();
  if (!text)
    return;
  const utterance = new SpeechSynthesisUtterance(text);
  utterance.lang = "en";
  speechSynthesis.speak(utterance);
}

// Each saying drops one still waiting to be said.
function say(text, cutOff, afterMs) {
  clearTimeout(waiting);
  waiting = null;
  if (afterMs > 0)
    waiting = setTimeout(() => speak(text, cutOff), afterMs);
  else
    speak(text, cutOff);
}

function showWords(text) {
  region.replaceChildren(...text.split("\n").filter(Boolean).map(line => {
    const paragraph = document.createElement("p");
    paragraph.textContent = line.replace(/\s+/g, " ").trim();
    return paragraph;
  }));
}

// Switched on, it says what the screen shows now.
const current = () => ended.hidden ? region.innerText.replace(/\s+/g, " ").trim()
                                   : "The game has ended. Play again.";
toggleButton(document.getElementById("read-aloud"), "readAloud", false, on => {
  readAloud = on;
  if (on)
    say(current(), true, 0);
  else
    say("", true, 0);
});

// The end state: its words and its button.
new MutationObserver(() => {
  if (!ended.hidden)
    say("The game has ended. Play again.", true, 0);
}).observe(ended, { attributes: true, attributeFilter: ["hidden"] });

beforeStart(instance => {
  showWords("");
  instance[hooks.onWords] = showWords;
  instance[hooks.onSay] = say;
});
