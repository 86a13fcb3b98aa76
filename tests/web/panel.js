// The "Your pictures" panel as the browser checks see it: what its list
// shows, its "Remove all", and the wait for it to finish what it was given.
"use strict";

// Each row's file name and the words beside it.
const listed = page => page.locator("#pictures-list li").evaluateAll(
  items => items.map(item => [item.dataset.name, item.querySelector("span:last-child").textContent]));

// "Remove all", and yes.
async function removeAll(page) {
  await page.locator("#pictures-clear").click();
  await page.locator("#pictures-clear-yes").click();
}

// Waits until the list holds `count` rows and the status has counted them.
async function settled(page, count) {
  await page.waitForFunction(count => document.querySelectorAll("#pictures-list li").length === count &&
                                      /of 16 animals/.test(document.getElementById("pictures-status").textContent),
                             count, { timeout: 60000 });
}

module.exports = { listed, removeAll, settled };
