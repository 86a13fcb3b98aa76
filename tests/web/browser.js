// What the browser tests share: the site served by the README's command
// (scripts/serve_web.py) on a free port, and the system's Chromium.
"use strict";
const { execFileSync, spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const serveScript = path.join(__dirname, "..", "..", "scripts", "serve_web.py");

// Resolves to { server, url, log }: log holds the server's lines, one a request.
function serve(site) {
  const server = spawn("python3", ["-u", serveScript, "--port", "0", site],
                       { stdio: ["ignore", "pipe", "pipe"] });
  const log = [];
  server.stderr.on("data", data => log.push(...data.toString().split("\n").filter(Boolean)));
  return new Promise((resolve, reject) => {
    server.stdout.on("data", data => {
      const port = /127\.0\.0\.1:(\d+)/.exec(data.toString());
      if (port)
        resolve({ server, url: `http://127.0.0.1:${port[1]}/`, log });
    });
    server.on("exit", status => reject(new Error(`the web server ended with ${status}`)));
  });
}

function options() {
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync"];
  // Chromium's sandbox cannot start as root; everywhere else it stays on.
  if (process.getuid() === 0)
    args.push("--no-sandbox");
  return { executablePath, args, headless: true };
}

// The browser on a fresh profile of Playwright's own (--user-data-dir), whose
// contexts are private windows.
const launch = () => chromium.launch(options());

// One context on a profile in the directory given, as a player's browser is
// (a private window cannot install a web app); more context options may follow.
const launchProfile = (directory, contextOptions) =>
  chromium.launchPersistentContext(directory, { ...options(), ...contextOptions });

// The processes this script started (the browsers, the web server), by pid.
function children() {
  const pids = [];
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry))
      continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      if (Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]) === process.pid)
        pids.push(Number(entry));
    } catch {} // gone meanwhile
  }
  return pids;
}

// The CPU time in ms that the process `pid` and all its descendants have
// used, to the nanosecond the scheduler counts (every thread's schedstat).
function treeCpuMs(pid) {
  const parents = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry))
      continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  const inTree = candidate => {
    for (let at = candidate; at > 1; at = parents.get(at))
      if (at === pid)
        return true;
    return false;
  };
  let ns = 0;
  for (const member of parents.keys()) {
    if (!inTree(member))
      continue;
    try {
      for (const task of fs.readdirSync(`/proc/${member}/task`))
        ns += Number(fs.readFileSync(`/proc/${member}/task/${task}/schedstat`, "utf8").split(" ")[0]);
    } catch {}
  }
  return ns / 1e6;
}

// A browser of its own with its process id: launched, its one new child.
async function launchWithPid() {
  const before = new Set(children());
  const browser = await launch();
  const pid = children().find(child => !before.has(child));
  return { browser, pid };
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];

module.exports = { serve, launch, launchProfile, launchWithPid, treeCpuMs, median };
