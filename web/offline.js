// Registers the service worker that keeps the game for offline play and makes
// the page installable. Browsers allow one only on https and on this machine
// (localhost); elsewhere the page plays as before, online. It starts after
// the page's load, when the program's files are in the browser's HTTP cache,
// so that the worker's copies cost a check each, not a second download.
if ("serviceWorker" in navigator && window.isSecureContext) {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("service-worker.js").catch(error =>
      console.warn("The game cannot be kept for offline play:", error));
  });
}
