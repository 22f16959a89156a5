// Drives Slate's web page in headless Chromium as a child and a teacher would: the menu,
// a long-division lesson answered from what the screen shows, the results file in the
// browser's storage, a printed worksheet, and the cost of a program waiting for a key.
//
// usage: node page_test.js URL
// Environment: SLATE_CHROMIUM (the browser), SLATE_LAYOUT_DUMP (the desktop's page layout
// of a printer stream, as JSON), SLATE_DESKTOP (the desktop suite, for a reference print
// run), SLATE_WORK (a folder for the browser profile and files).
"use strict";
const { chromium } = require("playwright-core");
const assert = require("assert/strict");
const { execFileSync, spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const url = process.argv[2];
const work = process.env.SLATE_WORK;
const figures = {};

// ------------------------------------------------------------------ helpers
const screenText = (page) => page.evaluate(() => window.slateText());
const row = (text, n) => text.split("\n")[n - 1];

// Waits until the screen's text passes `check` (a string it contains, or a function).
async function screenShows(page, check, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let text = "";
  for (;;) {
    text = await screenText(page);
    if (typeof check === "string" ? text.includes(check) : check(text)) return text;
    if (Date.now() > deadline) throw new Error("screen never showed " + check + "; it shows:\n" + text);
    await page.waitForTimeout(25);
  }
}

async function typeKeys(page, keys) {
  for (const k of keys) {
    if (k.length === 1) await page.keyboard.type(k);
    else await page.keyboard.press(k);
  }
}

// The printer stream of a desktop run of `program` with `keys` (it ends waiting for more).
function desktopPrint(program, keys) {
  const file = path.join(work, "desktop.prn");
  const run = spawnSync(process.env.SLATE_DESKTOP, [program, "--headless", "--keys", keys, "--printer", file],
    { stdio: ["ignore", "ignore", "inherit"], cwd: work });
  assert.ok(run.status === 10 || run.status === 0, `the desktop run ended with status ${run.status}`);
  const stream = fs.readFileSync(file, "latin1");
  assert.ok(stream.length > 0, "the desktop run printed");
  return stream;
}

// The record the results file keeps for a child: label (15), name (7), 32 digits.
function record(label, name, digits) {
  return label.padEnd(15) + name.padEnd(7) + digits;
}

// The processor time (user + system, seconds) of a process and all its descendants.
function treeCpuSeconds(rootPid) {
  const parent = new Map(), cpu = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parent.set(Number(entry), Number(fields[1]));
    cpu.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let ticks = 0;
  for (const [pid, t] of cpu) {
    for (let p = pid; p; p = parent.get(p)) {
      if (p === rootPid) {
        ticks += t;
        break;
      }
    }
  }
  return ticks / 100;  // USER_HZ
}

function browserPid(profile) {
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmd = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8").split("\0");
      if (cmd.some((a) => a === `--user-data-dir=${profile}`) && !cmd.some((a) => a.startsWith("--type="))) {
        return Number(entry);
      }
    } catch {}
  }
  return 0;
}

function pdfPages(buffer) {
  return (buffer.toString("latin1").match(/\/Type\s*\/Page(?![s\w])/g) || []).length;
}

// ------------------------------------------------------------------ the tests
const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test("the menu comes up and takes the child's name and class, edited with Backspace", async ({ page }) => {
  const started = Date.now();
  await page.goto(url);
  const text = await screenShows(page, "What is your name?");
  figures.menuMs = Date.now() - started;
  assert.match(row(text, 3), /S L A T E/);
  await typeKeys(page, ["A", "n", "n", "x", "Backspace", "Enter"]);
  await screenShows(page, "What is your class?");
  await typeKeys(page, ["5", "B", "Enter"]);
  const menu = await screenShows(page, "Hello, Ann!");
  assert.match(menu, /1\. Long division/);
  assert.match(menu, /Your choice \(1-6\)\?/);
});

// In mode 4 the child types one quotient digit above each dividend digit, leading zeros
// included; the problem is read off row 13: divisor, bracket, spread dividend digits.
async function answerProblem(page) {
  const text = await screenShows(page, (t) => row(t, 9).includes("Divide:"), 15000);
  const parts = row(text, 13).split("~").filter((p) => /\d/.test(p));
  assert.equal(parts.length, 2, "row 13 should hold divisor and dividend: " + row(text, 13));
  const divisor = Number(parts[0].replace(/ /g, ""));
  const dividend = parts[1].replace(/ /g, "");
  const quotient = Number(dividend) / divisor;
  assert.ok(Number.isInteger(quotient), `${dividend} / ${divisor} should divide exactly`);
  const digits = String(quotient).padStart(dividend.length, "0");
  for (const d of digits) {
    await page.keyboard.type(d);
    await page.waitForTimeout(30);
  }
  return screenShows(page, (t) => row(t, 9).includes("Ann!"));
}

test("a longquo lesson in mode 4, answered right twice, praises and records 02 of 02", async ({ page }) => {
  await page.keyboard.type("1");
  await screenShows(page, "Do you want to:");
  await page.keyboard.type("4");
  await screenShows(page, "How many problems (2-10)?");
  await typeKeys(page, ["2", "Enter"]);
  await screenShows(page, "dividend? (3-5)");
  await page.keyboard.type("4");
  await screenShows(page, "divisor? (1-3)");
  await page.keyboard.type("2");

  const before = await page.evaluate(() => window.slateSound());
  const praised = await answerProblem(page);
  assert.match(row(praised, 9), /(Great|Super|Well done|Terrific), Ann!/);
  const after = await page.evaluate(() => window.slateSound());
  assert.equal(after.state, "running", "sound should run after the first key");
  assert.ok(after.notes - before.notes >= 5, "the success tune's five notes should be scheduled");
  await page.waitForTimeout(300);
  await page.keyboard.press(" ");
  await answerProblem(page);
  await page.waitForTimeout(300);
  await page.keyboard.press(" ");
  const summary = await screenShows(page, "Your choice? (1-4)");
  assert.match(summary, /You got 2 right in 2 problems/);

  const scores = await page.evaluate(() => window.slateScores());
  assert.equal(scores, record("5B", "Ann", "0".repeat(12) + "0202" + "0".repeat(16)));
  assert.equal(scores.length, 54);
  figures.scores = scores;
  await page.keyboard.type("2");
  await screenShows(page, "Hello, Ann!");
});

test("the results outlast a reload of the page", async ({ page }) => {
  assert.ok(figures.scores, "needs the lesson's results");
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.equal(await page.evaluate(() => window.slateScores()), figures.scores);
});

test("the teacher downloads scores.DAT and loads one back; a file of the wrong size is refused", async ({ page }) => {
  assert.ok(figures.scores, "needs the lesson's results");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#scores-download")]);
  assert.equal(download.suggestedFilename(), "scores.DAT");
  const saved = path.join(work, "downloaded.DAT");
  await download.saveAs(saved);
  assert.equal(fs.readFileSync(saved, "latin1"), figures.scores);

  const two = figures.scores + record("Room 5", "Bea", "0".repeat(8) + "1007" + "0".repeat(20));
  const good = path.join(work, "two.DAT");
  fs.writeFileSync(good, two, "latin1");
  page.once("dialog", (d) => d.accept());
  await page.setInputFiles("#scores-load", good);
  await page.waitForFunction((want) => window.slateScores() === want, two);
  await page.waitForFunction(() => /Loaded two\.DAT: 2 children/.test(document.getElementById("status").textContent));
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.equal(await page.evaluate(() => window.slateScores()), two);

  const bad = path.join(work, "bad.DAT");
  fs.writeFileSync(bad, two.slice(0, 53), "latin1");
  await page.setInputFiles("#scores-load", bad);
  await page.waitForFunction(() => /not a whole number/.test(document.getElementById("status").textContent));
  assert.equal(await page.evaluate(() => window.slateScores()), two);
  // The keys still go to the program after the buttons were used.
  await typeKeys(page, ["C", "y", "Enter", "Enter"]);
  await screenShows(page, "Hello, Cy!");
});

test("a printed worksheet shows as its pages and prints one sheet a page", async ({ page }) => {
  // The same run on the desktop, for the number of pages it makes.
  const stream = desktopPrint("tablesheet", " 1 ");
  const desktopPages = JSON.parse(execFileSync(process.env.SLATE_LAYOUT_DUMP, { input: Buffer.from(stream, "latin1") })).length;
  assert.ok(desktopPages >= 2);

  await page.keyboard.type("5");
  await screenShows(page, "This program makes Worksheets");
  await page.waitForTimeout(200);
  await page.keyboard.press(" ");
  await screenShows(page, "Which do you want:");
  await page.keyboard.type("1");
  await screenShows(page, "72 problems");
  await page.waitForTimeout(200);
  await page.keyboard.press(" ");
  await page.waitForFunction(() => document.getElementById("printed-open").textContent === "Printed pages (1)");
  await page.click("#printed-open");
  assert.equal(await page.locator("#pages .page").count(), desktopPages);
  assert.match(await page.locator("#pages .page").first().innerText(), /\d/);

  const pdf = await page.pdf({ preferCSSPageSize: true });
  figures.pdfBytes = pdf.length;
  assert.equal(pdfPages(pdf), desktopPages, "one printed sheet a page");
  await page.evaluate(() => { window.print = () => { window.printAsked = true; }; });
  await page.click("#print-now");
  assert.equal(await page.evaluate(() => window.printAsked), true);

  // While the pages are shown the keys are the page's; Escape gives them back.
  const screenBefore = await screenText(page);
  await page.keyboard.press("3");
  assert.equal(await screenText(page), screenBefore);
  await page.keyboard.press("Escape");
  assert.equal(await page.locator("#print-view").isHidden(), true);
});

test("the page lays out printer streams as the desktop does", async ({ page }) => {
  const ff = "\x0c", wide = "\x0e";
  const cases = {
    empty: "",
    "lines and a form feed with its line end": "one\r\ntwo\r\n" + ff + "\r\nthree\r\n",
    "form feed on a fresh page": ff + "\r\nfirst\r\n",
    "lone line ends": "a\rb\nc\n\rd",
    "67 lines": "x\r\n".repeat(67),
    "wide to the end of the line, wrapping": "ab" + wide + "W".repeat(45) + "\r\nnarrow",
    "a line too long": "y".repeat(85),
    "controls and high bytes": "a\x01b\x07c\x80\xffd",
    "form feed ends wide": wide + "W" + ff + "n",
  };
  cases["division facts worksheet"] = desktopPrint("tablesheet", " 2 ");
  for (const [what, bytes] of Object.entries(cases)) {
    const desktop = JSON.parse(execFileSync(process.env.SLATE_LAYOUT_DUMP, { input: Buffer.from(bytes, "latin1") }));
    const web = await page.evaluate((s) => window.slateLayout(s), bytes);
    assert.deepEqual(web, desktop, what);
  }
});

test("a program waiting for a key costs the tab little processor time and sets no timers", async ({ page, profile }) => {
  await page.reload();
  await screenShows(page, "What is your name?");
  await page.waitForTimeout(1000);
  const timers0 = await page.evaluate(() => window.slateTimerCalls);
  const pid = browserPid(profile);
  assert.ok(pid, "the browser's process");
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const metric = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const m0 = await metric(), cpu0 = treeCpuSeconds(pid), t0 = Date.now();
  await page.waitForTimeout(10000);
  const m1 = await metric(), cpu1 = treeCpuSeconds(pid), seconds = (Date.now() - t0) / 1000;
  figures.timerCalls = (await page.evaluate(() => window.slateTimerCalls)) - timers0;
  figures.tabTaskPercent = (100 * (m1.TaskDuration - m0.TaskDuration)) / seconds;
  figures.tabScriptPercent = (100 * (m1.ScriptDuration - m0.ScriptDuration)) / seconds;
  figures.browserCpuPercent = (100 * (cpu1 - cpu0)) / seconds;
  assert.ok(figures.tabTaskPercent < 10, `the tab's main thread was busy ${figures.tabTaskPercent.toFixed(1)}% of the time`);
  assert.ok(figures.timerCalls <= 2, `the waiting page set ${figures.timerCalls} timers in ${seconds.toFixed(0)} s`);
});

test("every program starts from the menu, and Escape at the menu ends Slate", async ({ page }) => {
  const programs = [
    ["1", "longquo", "Do you want to:"],
    ["2", "pointquo", "Do you want:"],
    ["3", "groupquo", "Speed Drill"],
    ["4", "quosheet", "Division"],
    ["5", "tablesheet", "Multiplication"],
  ];
  for (const [choice, name, shows] of programs) {
    await page.reload();
    await screenShows(page, "What is your name?");
    await typeKeys(page, ["E", "d", "Enter", "Enter"]);
    await screenShows(page, "Hello, Ed!");
    await page.keyboard.type(choice);
    await screenShows(page, shows);
    assert.equal(await page.title(), "Slate - " + name);
  }
  await page.reload();
  await screenShows(page, "What is your name?");
  await page.keyboard.press("Escape");
  await page.waitForSelector("#notice:not([hidden])");
  assert.equal(await page.locator("#notice-text").innerText(), "Slate has ended.");
  await page.click("#restart");
  await screenShows(page, "What is your name?");
});

test("a second tab waits until the first is closed, then starts with the saved results", async ({ page }) => {
  await page.reload();
  await screenShows(page, "What is your name?");
  const scores = await page.evaluate(() => window.slateScores());
  const second = await page.context().newPage();
  await second.goto(url);
  await second.waitForFunction(() => /open in another tab/.test(document.getElementById("status").textContent));
  await second.waitForTimeout(500);
  assert.equal(await second.evaluate(() => window.slateText()), "");
  await page.close();
  await screenShows(second, "What is your name?");
  assert.equal(await second.evaluate(() => window.slateScores()), scores);
  return second;
});

// ------------------------------------------------------------------ running them
(async () => {
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.SLATE_CHROMIUM,
    headless: true,
    acceptDownloads: true,
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"],
  });
  // Every timer the pages set is counted: a page waiting for a key needs none.
  await context.addInitScript(() => {
    window.slateTimerCalls = 0;
    for (const name of ["setTimeout", "setInterval"]) {
      const real = window[name];
      window[name] = function () {
        ++window.slateTimerCalls;
        return real.apply(this, arguments);
      };
    }
  });
  let page = context.pages()[0] || (await context.newPage());
  const errors = [];
  const watch = (p) => p.on("pageerror", (e) => errors.push(e.message));
  watch(page);
  let passed = 0, failed = 0;
  for (const t of tests) {
    try {
      const next = await t.fn({ page, profile });
      if (next) watch((page = next));  // a test that closed the page hands on another
      assert.deepEqual(errors, [], "errors in the page");
      console.log("ok   " + t.name);
      ++passed;
    } catch (e) {
      console.log("FAIL " + t.name + "\n     " + String(e.stack || e).split("\n").join("\n     "));
      errors.length = 0;
      ++failed;
    }
  }
  await context.close();
  const f = (v, d = 1) => (v === undefined ? "?" : v.toFixed(d));
  console.log(`figures: menu shown ${figures.menuMs ?? "?"} ms after opening; while waiting for a key: ` +
    `tab main thread busy ${f(figures.tabTaskPercent)}% (script ${f(figures.tabScriptPercent, 2)}%), ` +
    `browser processes ${f(figures.browserCpuPercent)}% of one core, ${figures.timerCalls ?? "?"} timer calls`);
  console.log(`page: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
