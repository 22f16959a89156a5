// SPDX-License-Identifier: GPL-3.0-or-later
// What Slate's web page costs while it waits, set against an empty tab, in headless
// Chromium with a fresh profile for every tab measured; and how fast a key reaches the
// canvas. bench/measure.py runs it and reads the "name value" lines it prints.
//
// usage: node web_wait.js SITE_DIR SECONDS ROUNDS
// Environment: SLATE_CHROMIUM (the browser); NODE_PATH must reach playwright-core.
//
// Per round, interleaved, each in a browser of its own: an empty tab, the page waiting at
// the menu before any key, the same with its key pad shown (as on a tablet), the page
// waiting after keys started its sound (some 20 s before), the same with the sound kept
// running, as where waking it is slow, and the page with read-aloud on, after its first
// sentence. Each is measured for SECONDS from 30 s after its browser started: the
// processor time of all the browser's processes (from the scheduler, to the nanosecond),
// the timer calls the page made and the frames it drew. Keys: the time from a key's
// keydown to the page's drawing of the canvas, and to the start of the browser's frame
// that shows it, the first key of a load apart. The start: from the navigation to the
// page's first frame, in English (all in the module) and in German (its pack fetched first).
// Read-aloud: from the drawing of a screen to the first samples of its sentence scheduled.
"use strict";
const { chromium } = require("playwright-core");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const [site, secondsText, roundsText] = process.argv.slice(2);
const seconds = Number(secondsText || 10), rounds = Number(roundsText || 3);

// Counts the page's timer calls and canvas drawings, and times keys to the canvas. Runs
// before the page's own scripts.
const INSTRUMENT = `(() => {
  const count = { timers: 0, frames: 0, draws: 0 };
  window.slateBench = { count, keys: [], painted: [], drawnAt: [] };
  const frame = window.requestAnimationFrame.bind(window);
  const wrap = (name, key) => {
    const real = window[name];
    window[name] = function () { ++count[key]; return real.apply(this, arguments); };
  };
  wrap("setTimeout", "timers");
  wrap("setInterval", "timers");
  wrap("requestAnimationFrame", "frames");
  let pending = null;
  document.addEventListener("keydown", () => { pending = performance.now(); }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    ++count.draws;
    window.slateBench.drawnAt.push(performance.now());
    if (pending !== null) {
      const t = pending;
      window.slateBench.keys.push(performance.now() - t);
      frame(() => window.slateBench.painted.push(performance.now() - t));  // the frame that shows it
      pending = null;
    }
    return put.apply(this, arguments);
  };
})();`;

function serve(dir) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css" };
  const server = http.createServer((req, res) => {
    const file = path.join(dir, path.normalize(decodeURIComponent(req.url.split("?")[0])).replace(/^(\.\.[/\\])+/, ""));
    const target = fs.existsSync(file) && fs.statSync(file).isDirectory() ? path.join(file, "index.html") : file;
    fs.readFile(target, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { "Content-Type": types[path.extname(target)] || "application/octet-stream" });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Run time (s) of every thread of the browser and all its descendants.
function treeRunSeconds(rootPid) {
  const parent = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      parent.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  let ns = 0;
  for (const pid of parent.keys()) {
    let p = pid;
    while (p && p !== rootPid) p = parent.get(p);
    if (p !== rootPid) continue;
    try {
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        ns += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
      }
    } catch {}
  }
  return ns / 1e9;
}

function browserPid(profile) {
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmd = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8").split("\0");
      if (cmd.some((a) => a === `--user-data-dir=${profile}`) && !cmd.some((a) => a.startsWith("--type="))) return Number(entry);
    } catch {}
  }
  return 0;
}

// A new browser keeps busy after it starts (its profile, its services, and bursts of its
// own work 25-40 s on, with an empty tab too): every measurement starts this long after
// its browser's launch, so that each is made at the same age.
const AGE_MS = 30000;

// The page remembers its key pad shown, as after a child's tablet first showed it.
const PAD_SHOWN = `if (location.protocol === "http:") localStorage.setItem("slate-keypad", "shown");`;
// The page remembers read-aloud switched on.
const SPEECH_ON = `if (location.protocol === "http:") localStorage.setItem("slate-speech", "on");`;

// The first sentence read aloud after a key: from the canvas drawing that shows its screen
// (the first after the key) to its first samples scheduled in the audio context. Where the
// program says nothing of its own, the bench hands the page a sentence and measures from
// that.
async function firstSentence(page, key, text) {
  const before = await page.evaluate(() => ({ draws: window.slateBench.drawnAt.length,
    said: window.slateSpeech.state().sentences.length }));
  await page.keyboard.press(key);
  await page.waitForFunction((n) => window.slateBench.drawnAt.length > n, before.draws);
  await page.waitForTimeout(300);
  const own = (await page.evaluate(() => window.slateSpeech.state().sentences.length)) > before.said;
  if (!own) await page.evaluate((t) => window.slateSpeech.say(t, "en"), text);
  await page.waitForFunction((n) => window.slateSpeech.state().sentences.slice(n).some((s) => s.scheduledAt), before.said,
    { timeout: 10000 });
  return page.evaluate(([n, draws, own]) => {
    const s = window.slateSpeech.state().sentences.slice(n).find((r) => r.scheduledAt);
    return s.scheduledAt - (own ? window.slateBench.drawnAt[draws] : s.saidAt);
  }, [before.said, before.draws, own]).then((ms) => [ms, own]);
}

async function withBrowser(fn, script = "") {
  const launched = Date.now();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "slate-web-bench-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.SLATE_CHROMIUM,
    headless: true,
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"],
  });
  try {
    await context.addInitScript(INSTRUMENT);
    if (script) await context.addInitScript(script);
    const page = context.pages()[0] || (await context.newPage());
    const pid = browserPid(profile);
    return await fn(page, () => measure(page, pid, launched));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function measure(page, pid, launched) {
  await page.waitForTimeout(Math.max(0, launched + AGE_MS - Date.now()));
  const c0 = await page.evaluate(() => ({ ...(window.slateBench ? window.slateBench.count : {}) }));
  const cpu0 = treeRunSeconds(pid), t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const c1 = await page.evaluate(() => ({ ...(window.slateBench ? window.slateBench.count : {}) }));
  const wall = (Date.now() - t0) / 1000;
  return {
    cpu: (treeRunSeconds(pid) - cpu0) / wall,
    timers: ((c1.timers || 0) - (c0.timers || 0)) / wall,
    frames: ((c1.frames || 0) - (c0.frames || 0)) / wall,
    draws: ((c1.draws || 0) - (c0.draws || 0)) / wall,
  };
}

// Where waking the audio context is slow (Firefox, WebKit), the page keeps it running after
// the first key: imitated here by a resume that answers 400 ms late.
const SLOW_WAKE = `(() => { const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function () { return new Promise((r) => setTimeout(r, 400)).then(() => resume.call(this)); };
})();`;

async function typeName(page) {
  for (const key of ["A", "n", "n", "a"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(150);
  }
}

const menuShown = (page) => page.waitForFunction(() => window.slateText && window.slateText().includes("What is your name?"));

async function main() {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const out = (name, value) => console.log(`${name} ${typeof value === "number" ? value.toFixed(6) : value}`);
  const firstKeys = [], laterKeys = [], sentences = [];
  for (let r = 0; r < rounds; ++r) {
    for (const [language, asks] of [["en", "What is your name?"], ["de", "Wie heißt du?"]]) {
      await withBrowser(async (page) => {
        const packs = [];
        page.on("request", (q) => { if (q.url().includes("/lang/")) packs.push(q.url()); });
        await page.goto(url + "?language=" + language);
        await page.waitForFunction((text) => window.slateText && window.slateText().includes(text), asks);
        if (packs.length !== (language === "en" ? 0 : 1)) throw new Error(`${language}: fetched ${packs}`);
        out(`start_${language}_ms`, await page.evaluate(() => window.slateReadyAt));
      });
    }
    await withBrowser(async (page, measured) => {
      await page.goto("about:blank");
      await page.waitForTimeout(1500);
      const m = await measured();
      for (const k in m) out(`empty_${k}`, m[k]);
    });
    await withBrowser(async (page, measured) => {
      await page.goto(url);
      await menuShown(page);
      const m = await measured();
      for (const k in m) out(`waiting_${k}`, m[k]);
    });
    await withBrowser(async (page, measured) => {
      await page.goto(url);
      await menuShown(page);
      if (!(await page.locator("#keypad").isVisible())) throw new Error("the key pad did not show");
      const m = await measured();
      for (const k in m) out(`pad_waiting_${k}`, m[k]);
    }, PAD_SHOWN);
    await withBrowser(async (page, measured) => {
      await page.goto(url);
      await menuShown(page);
      await page.waitForTimeout(1500);
      await typeName(page);
      const m = await measured();
      for (const k in m) out(`awake_waiting_${k}`, m[k]);
      const sound = await page.evaluate(() => window.slateSound());
      out("awake_sound_state", sound.state + (sound.asleep ? " asleep" : "") + (sound.keptAwake ? " kept-awake" : ""));
    }, SLOW_WAKE);
    await withBrowser(async (page, measured) => {
      await page.goto(url);
      await menuShown(page);
      await page.waitForTimeout(1500);
      // Keys a child types at the name prompt: letters and Backspaces, apart as typed.
      for (const key of ["A", "n", "n", "Backspace", "Backspace", "n", "n", "a", "Backspace", "a"]) {
        await page.keyboard.press(key);
        await page.waitForTimeout(150);
      }
      const { keys, painted } = await page.evaluate(() => window.slateBench);
      firstKeys.push([keys[0], painted[0]]);
      laterKeys.push(...keys.slice(1).map((k, i) => [k, painted[i + 1]]));
      // The sound has started; the page waits on (the keys' own work dies away meanwhile).
      const m = await measured();
      for (const k in m) out(`sounding_waiting_${k}`, m[k]);
      const sound = await page.evaluate(() => window.slateSound());
      out("sound_state", sound.state + (sound.asleep ? " asleep" : ""));
    });
    await withBrowser(async (page, measured) => {
      await page.goto(url);
      await menuShown(page);
      await page.waitForTimeout(1500);
      await typeName(page);  // the first key lets sound start
      sentences.push(await firstSentence(page, "Enter", "What is your class?"));
      // It has been spoken; the page waits on with speech on.
      const m = await measured();
      for (const k in m) out(`speech_waiting_${k}`, m[k]);
      const speech = await page.evaluate(() => window.slateSpeech.state());
      if (speech.failure) throw new Error("read-aloud failed: " + speech.failure);
    }, SPEECH_ON);
  }
  for (const [ms, own] of sentences) out("first_sentence_ms", `${ms} ${own ? 1 : 0}`);
  for (const [drawn, shown] of firstKeys) out("first_key_ms", `${drawn} ${shown}`);
  for (const [drawn, shown] of laterKeys) out("key_ms", `${drawn} ${shown}`);
  server.close();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
