// Read aloud in the system's headless Chromium, speechSynthesis stubbed,
// over one whole first game and on to the page's end state: switched on at
// the title it says the title; then each screen once, each animal's name on
// the field and at its picture, the miss at once with what came before cut
// off, the end state's words; a label only alone, never the labels' list,
// and no word that had been erased. The whole sequence is written out.
//
//   node voice.js SITE FRAMES OUTPUT_FILE
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { serve, launch } = require("./browser.js");

const [site, frames, output] = process.argv.slice(2);
const script = JSON.parse(fs.readFileSync(path.join(frames, "script.json"), "utf8"));
const { extended, plain } = script;
const keysOf = codes => {
  const keys = [];
  for (let i = 0; i < codes.length; ++i)
    keys.push(codes[i] === 0 ? extended[codes[++i]] : plain[codes[i]]);
  return keys;
};
const waitingForKey = page => page.waitForFunction(() => canvas.game && canvas.game.waitingForKey);
const pausing = page => page.waitForFunction(() => canvas.game && canvas.game.pausing, null,
                                             { polling: 20 });

// The game's words, as the player must hear them.
const title = "ANIMAL KORVALEMBITRUS PRESS A KEY or ESC to quit.";
const prompt = "PRESS A KEY or ESC to quit.";
const animals = ["caribou", "polar bear", "skunk", "hippopotamus", "moose", "kangaroo", "rabbit",
                 "tiger", "penguin", "camel", "seal", "deer", "beaver", "elephant", "giraffe",
                 "squirrel"];
const labels = ["CARIBOU", "POLARBEAR", "SKUNK", "HIPPOPOTAMUS", "MOOSE", "KANGAROO", "RABBIT",
                "TIGER", "PENGUIN", "CAMEL", "SEAL", "DEER", "BEAVER", "ELEPHANT", "GIRAFFE",
                "SQUIRREL"];

(async () => {
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const page = await (await browser.newContext({ viewport: { width: 1366, height: 768 } }))
      .newPage();
    const errors = [];
    page.on("pageerror", error => errors.push(error.message));
    await page.addInitScript(() => {
      window.spoken = [];
      speechSynthesis.speak = utterance => spoken.push(utterance.text);
      speechSynthesis.cancel = () => spoken.push("(cut off)");
    });
    await page.goto(url);
    await waitingForKey(page);
    const before = await page.evaluate(() => spoken.length);
    await page.locator("#read-aloud").click();
    await page.waitForFunction(() => spoken.length > 0);
    await page.waitForTimeout(200);
    assert.equal(before, 0, "nothing is said with Read aloud off");
    // The first game: the caribou into the skunk's space and home, the
    // others straight home.
    const groups = [
      { keys: [13] }, // the title
      { keys: [13] }, // the first instructions
      { keys: script.steps.find(step => step.wait === "field").keys },
      { keys: script.steps.find(step => step.wait === "miss").keys, pause: true },
      ...script.whole.slice(3, 18),
      { keys: [13] }, // the score
    ];
    for (const group of groups) {
      await waitingForKey(page);
      for (const key of keysOf(group.keys))
        await page.keyboard.press(key);
      if (group.pause)
        await pausing(page);
    }
    await waitingForKey(page); // the second instructions
    await page.keyboard.press("Escape");
    await page.locator("#ended").waitFor({ state: "visible" });
    await page.waitForFunction(() => spoken.at(-1) === "The game has ended. Play again.");
    const spoken = await page.evaluate(() => spoken);
    fs.writeFileSync(output, spoken.join("\n") + "\n");

    // Labels said alone, where the silhouette rested, are left aside here.
    const withoutLabels = spoken.filter(text => !labels.includes(text));
    const expected = [
      "(cut off)", title, // switched on at the title, which the program said before
      "(cut off)", /^A number of rectangles .* GOOD LUCK! PRESS A KEY or ESC to quit\.$/,
      "(cut off)", "The caribou.",
      "(cut off)", "NO. This is SKUNK's space.",
      "(cut off)", "The caribou.",
      ...animals.slice(1).flatMap(name => ["(cut off)", `The ${name}.`, "(cut off)", `The ${name}.`]),
      "(cut off)", "YOU GOT 16 ANIMALS CORRECT. YOU MISSED 1 ANIMALS. " + prompt,
      "(cut off)", /^This time a number of rectangles .* GOOD LUCK! PRESS A KEY or ESC to quit\.$/,
      "(cut off)", "The game has ended. Play again.",
    ];
    assert.equal(withoutLabels.length, expected.length, withoutLabels.join("\n"));
    expected.forEach((want, i) => {
      if (want instanceof RegExp)
        assert.match(withoutLabels[i], want, `saying ${i}`);
      else
        assert.equal(withoutLabels[i], want, `saying ${i}`);
    });
    for (const text of spoken)
      assert.ok(labels.filter(label => text.split(/\W+/).includes(label)).length <= 1,
                `the labels' list said: ${text}`);
    assert.deepEqual(errors, []);
    console.log(`ok   read aloud over the first game: ${spoken.length} sayings, each screen once, ` +
                "each animal by name, the miss at once, the end state; no labels' list");
  } finally {
    await browser.close();
    server.kill();
  }
})().catch(error => {
  console.error("FAIL", error);
  process.exitCode = 1;
});
