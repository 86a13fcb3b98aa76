// A finger, a pen or the mouse on the game: the page only says where the
// pointer is on the game's screen (the canvas's scale undone) and when it is
// pressed, moved and lifted; the program turns that into keys (a tap at a
// page gives "next", a drag on the silhouette steers it). One pointer at a
// time, the first one down.
import { pointerKinds, screen } from "./contract.js";
import { canvas } from "./page.js";

let pointer = null; // the id of the pointer held down on the canvas

function tell(kind, event) {
  const game = canvas.game;
  if (!game)
    return;
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) * screen.width / box.width);
  const y = Math.floor((event.clientY - box.top) * screen.height / box.height);
  game._pointer_event(kind, x, y);
}

canvas.addEventListener("pointerdown", event => {
  if (pointer !== null || event.button !== 0)
    return;
  event.preventDefault(); // no text selection, no focus taken from the game
  canvas.focus();
  pointer = event.pointerId;
  canvas.setPointerCapture(pointer);
  tell(pointerKinds.press, event);
});
canvas.addEventListener("pointermove", event => {
  if (event.pointerId === pointer)
    tell(pointerKinds.move, event);
});
for (const type of ["pointerup", "pointercancel"])
  canvas.addEventListener(type, event => {
    if (event.pointerId !== pointer)
      return;
    pointer = null;
    tell(pointerKinds.release, event);
  });
canvas.addEventListener("contextmenu", event => event.preventDefault());
