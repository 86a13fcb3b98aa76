// Registers the service worker that keeps the game for offline play and makes
// the page installable. Browsers allow one only on https and on this machine
// (localhost); elsewhere the page plays as before, online. It starts once the
// game shows its first frame and the browser is idle, when the program's
// files are in the browser's HTTP cache, so that the worker's install costs
// the start nothing and its copies cost a check each, not a second download.
import { firstFrame } from "./page.js";

const whenIdle = window.requestIdleCallback || (work => setTimeout(work, 0));
if ("serviceWorker" in navigator && window.isSecureContext) {
  firstFrame.then(() => whenIdle(() => {
    navigator.serviceWorker.register("service-worker.js").catch(error =>
      console.warn("The game cannot be kept for offline play:", error));
  }));
}
