// SPDX-License-Identifier: GPL-3.0-or-later
// Drives Slate's web page in headless Chromium as a child and a teacher would: the menu,
// a long-division lesson answered from what the screen shows, the results file in the
// browser's storage, a printed worksheet, and the cost of a program waiting for a key.
//
// usage: node page_test.js URL
// Environment: SLATE_CHROMIUM (the browser), SLATE_LAYOUT_DUMP (the desktop's page layout
// of a printer stream, as JSON), SLATE_DESKTOP (the desktop suite, for a reference print
// run), SLATE_WORK (a folder for the browser profile and files), SLATE_PROGRAMS (the
// native build's programs.txt: the suite's programs in the menu's order, a name and a tab
// and its menu line a line).
"use strict";
const { chromium } = require("playwright-core");
const assert = require("assert/strict");
const { execFileSync, spawn, spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const url = process.argv[2];
const work = process.env.SLATE_WORK;
const figures = {};
const requested = [];  // every address the browser asked for
const programs = fs.readFileSync(process.env.SLATE_PROGRAMS, "utf8").split("\n").filter((l) => l)
  .map((l) => { const [name, line] = l.split("\t"); return { name, line }; });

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

// The words of a PDF with their boxes (points from the top left), by page, from
// pdftotext -bbox; and the size of its first page as pdfinfo names it.
function pdfWords(file) {
  const xml = execFileSync("pdftotext", ["-bbox", file, "-"], { encoding: "utf8" });
  return xml.split("<page ").slice(1).map((page) => {
    const [, width, height] = page.match(/^width="([\d.]+)" height="([\d.]+)"/);
    const words = [...page.matchAll(/<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)<\/word>/g)]
      .map((m) => ({ text: m[5], left: +m[1], top: +m[2], right: +m[3], bottom: +m[4] }));
    return { width: +width, height: +height, words };
  });
}
function pdfPaper(file) {
  return (execFileSync("pdfinfo", [file], { encoding: "utf8" }).match(/^Page size:.*\((\w+)\)$/m) || [])[1];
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
  programs.forEach((p, i) => assert.ok(menu.includes(`${i + 1}. ${p.line}`), p.name));
  // The programs, then "Someone else".
  assert.ok(menu.includes(`Your choice (1-${programs.length + 1})?`), menu);
});

// In mode 4 the child types one quotient digit above each dividend digit, leading zeros
// included; the problem is read off row 13: divisor, bracket, spread dividend digits.
// In the bracket row 13 is the divisor, the bracket, the dividend; with the dividend first
// (stacked, the language's notation in Spanish) the bar stands between them.
async function answerProblem(page, name = "Ann", dividendFirst = false) {
  const text = await screenShows(page, (t) => row(t, 9).includes("Divide:"), 15000);
  // The problem's row holds the divisor and the dividend, apart by the layout's signs (the
  // bracket, the bar and the corner read as "~"; the colon and staart forms write their own).
  const parts = row(text, 13).split(/[~:=()]/).filter((p) => /\d/.test(p));
  assert.equal(parts.length, 2, "row 13 should hold divisor and dividend: " + row(text, 13));
  if (dividendFirst) parts.reverse();
  const divisor = Number(parts[0].replace(/ /g, ""));
  const dividend = parts[1].replace(/ /g, "");
  const quotient = Number(dividend) / divisor;
  assert.ok(Number.isInteger(quotient), `${dividend} / ${divisor} should divide exactly`);
  const digits = String(quotient).padStart(dividend.length, "0");
  for (const d of digits) {
    await page.keyboard.type(d);
    await page.waitForTimeout(30);
  }
  return screenShows(page, (t) => row(t, 9).includes(name + "!"));
}

// longquo's questions before a lesson: mode 4, two problems, four digits by two.
async function chooseAnswersOnly(page) {
  await screenShows(page, "Do you want to:");
  await page.keyboard.type("4");
  await screenShows(page, "How many problems (2-10)?");
  await typeKeys(page, ["2", "Enter"]);
  await screenShows(page, "dividend? (3-5)");
  await page.keyboard.type("4");
  await screenShows(page, "divisor? (1-3)");
  await page.keyboard.type("2");
}

test("a longquo lesson in mode 4, answered right twice, praises and records 02 of 02", async ({ page }) => {
  await page.keyboard.type("1");
  await chooseAnswersOnly(page);

  const before = await page.evaluate(() => window.slateSound());
  const praised = await answerProblem(page);
  assert.match(row(praised, 9), /(Great|Super|Well done|Terrific), Ann!/);
  const after = await page.evaluate(() => window.slateSound());
  assert.equal(after.state, "running", "sound should run after the first key");
  // Notes count once they have sounded.
  await page.waitForFunction((n) => window.slateSound().notes - n >= 5, before.notes, { timeout: 5000 })
    .catch(() => assert.fail("the success tune's five notes should sound"));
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

// Firefox and WebKit may take up to seconds to wake a sleeping audio context; imitated here
// by a resume that answers late (a page opened with #slow-wake), the page keeps it running.
test("after a silence the sound sleeps, unless waking it was slow: then it is kept running", async ({ page }) => {
  await page.addInitScript(() => {
    if (location.hash !== "#slow-wake") return;
    const resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
      return new Promise((r) => setTimeout(r, 400)).then(() => resume.call(this));
    };
  });
  for (const [hash, slow] of [["#fast", false], ["#slow-wake", true]]) {
    await page.goto(url + hash);
    await page.reload();
    await screenShows(page, "What is your name?");
    await page.keyboard.type("A");
    await page.waitForFunction(() => window.slateSound().context === "running");
    await page.waitForTimeout(1600);  // past the second of silence after which it sleeps
    const sound = await page.evaluate(() => window.slateSound());
    assert.equal(sound.asleep, !slow, hash + ": " + JSON.stringify(sound));
    assert.equal(sound.keptAwake, slow, hash);
    assert.notEqual(await page.evaluate(() => document.getElementById("status").textContent),
      "No sound device: Slate runs silent.", hash);
  }
  await page.goto(url);
  await page.reload();
  await screenShows(page, "What is your name?");
});

test("the teacher saves the results and brings them back; a file that is no results file is refused", async ({ page }) => {
  assert.ok(figures.scores, "needs the lesson's results");
  // The buttons say what they do; the file's name is in their tooltips.
  assert.equal(await page.locator("#scores-download").innerText(), "Save the results");
  assert.equal(await page.locator("#scores-load-button").innerText(), "Bring back saved results\u2026");
  for (const id of ["#scores-download", "#scores-load-button"]) {
    assert.match(await page.locator(id).getAttribute("title"), /scores\.DAT/, id);
  }
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#scores-download")]);
  assert.equal(download.suggestedFilename(), "scores.DAT");
  const saved = path.join(work, "downloaded.DAT");
  await download.saveAs(saved);
  assert.equal(fs.readFileSync(saved, "latin1"), figures.scores);

  // The page's own record and one as the desktop writes it, with any characters the menu
  // takes in class and name.
  const two = figures.scores + record("Mrs. O'Hara #2", "Beatrix", "0".repeat(8) + "1007" + "0".repeat(20));
  const good = path.join(work, "two.DAT");
  fs.writeFileSync(good, two, "latin1");
  page.once("dialog", (d) => d.accept());
  await page.setInputFiles("#scores-load", good);
  await page.waitForFunction((want) => window.slateScores() === want, two);
  await page.waitForFunction(() => document.getElementById("status").textContent ===
    "Brought back the results of 2 children from two.DAT.");
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.equal(await page.evaluate(() => window.slateScores()), two);

  const status = () => page.evaluate(() => document.getElementById("status").textContent);
  const bad = [
    ["empty", "", "it is empty."],
    ["53-bytes", two.slice(0, 53), "its length is not a whole number of 54-byte records."],
    ["one-and-a-half", two.slice(0, 81), "its length is not a whole number of 54-byte records."],
    ["random", Buffer.from(Array.from({ length: 54 }, (_, i) => (i * 151 + 7) % 256)).toString("latin1"), "record 1 has"],
    ["blank-count", two.slice(0, 54 + 22) + " " + "0".repeat(31), "record 2 has"],
    ["letter-count", two.slice(0, 53) + "O" + two.slice(54), "record 1 has"],
  ];
  // Were the page to take one, it would ask to replace the results: let it, to say so.
  const accept = (d) => d.accept();
  page.on("dialog", accept);
  for (const [name, bytes, why] of bad) {
    const file = path.join(work, name + ".DAT");
    fs.writeFileSync(file, bytes, "latin1");
    await page.setInputFiles("#scores-load", file);
    await page.waitForFunction((n) => document.getElementById("status").textContent.includes(n), name + ".DAT");
    assert.ok((await status()).startsWith(`${name}.DAT is no results file: ${why}`), name + ": " + (await status()));
    assert.equal(await page.evaluate(() => window.slateScores()), two, name + " left the results kept as they were");
  }
  page.off("dialog", accept);
  // The keys still go to the program after the buttons were used.
  await typeKeys(page, ["C", "y", "Enter", "5", "B", "Enter"]);
  await screenShows(page, "Hello, Cy!");
});

test("the status line is read whole in a window of any size, and the page has its icon", async ({ page }) => {
  const status = () => page.evaluate(() => document.getElementById("status").textContent);
  const long = path.join(work, "results-of-class-5B-from-the-spring-term-before-the-holidays.DAT");
  fs.writeFileSync(long, "not a results file", "latin1");
  for (const [width, height] of [[1280, 720], [800, 600], [480, 800], [360, 640]]) {
    await page.setViewportSize({ width, height });
    await page.evaluate(() => { document.getElementById("status").textContent = ""; });
    await page.setInputFiles("#scores-load", long);
    await page.waitForFunction(() => document.getElementById("status").textContent.includes("is no results file"));
    const shown = await page.evaluate(() => {
      const box = document.getElementById("status");
      const area = box.getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(box);
      const text = range.getBoundingClientRect();
      return {
        clipped: box.scrollWidth > box.clientWidth || box.scrollHeight > box.clientHeight,
        textInside: text.left >= area.left - 1 && text.right <= area.right + 1 && text.bottom <= area.bottom + 1,
        inWindow: area.left >= 0 && area.right <= window.innerWidth,
      };
    });
    assert.deepEqual(shown, { clipped: false, textInside: true, inWindow: true }, `${width} x ${height}: ${await status()}`);
  }
  await page.setViewportSize({ width: 1280, height: 720 });

  const href = await page.evaluate(() => document.querySelector('link[rel~="icon"]').href);
  const icon = await page.request.get(href);
  assert.equal(icon.status(), 200, href);
  assert.equal(icon.headers()["content-type"], "image/png");
  const size = await page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    return [image.naturalWidth, image.naturalHeight];
  }, href);
  assert.deepEqual(size, [32, 32]);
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

  // On either paper, through the browser's print path, every word stays 12 mm from each
  // edge of the sheet, where any office printer prints; the heading and the Name line
  // are there whole. The paper chosen last is kept for the next visit.
  const margin = (12 * 72) / 25.4;
  for (const paper of ["letter", "a4"]) {
    await page.selectOption("#print-paper", paper);
    const file = path.join(work, `printed-${paper}.pdf`);
    fs.writeFileSync(file, await page.pdf({ preferCSSPageSize: true }));
    assert.equal(pdfPaper(file), paper === "a4" ? "A4" : "letter");
    const sheets = pdfWords(file);
    assert.equal(sheets.length, desktopPages, paper);
    for (const [n, sheet] of sheets.entries()) {
      assert.ok(sheet.words.length > 0, `${paper} page ${n + 1} has words`);
      for (const w of sheet.words) {
        const gaps = [w.left, w.top, sheet.width - w.right, sheet.height - w.bottom];
        assert.ok(Math.min(...gaps) >= margin, `${paper} page ${n + 1}: "${w.text}" is ${Math.min(...gaps).toFixed(1)} pt from an edge`);
      }
    }
    const first = sheets[0].words.map((w) => w.text).join(" ");
    assert.match(first, /^MULTIPLICATION FACTS WORKSHEET Name_+ \(\d\d-\d\d-\d{4}\)/, paper);
  }
  await page.evaluate(() => { window.print = () => { window.printAsked = true; }; });
  await page.click("#print-now");
  assert.equal(await page.evaluate(() => window.printAsked), true);

  // While the pages are shown the keys are the page's; Escape gives them back.
  const screenBefore = await screenText(page);
  await page.keyboard.press("3");
  assert.equal(await screenText(page), screenBefore);
  await page.keyboard.press("Escape");
  assert.equal(await page.locator("#print-view").isHidden(), true);

  await page.reload();
  await screenShows(page, "What is your name?");
  assert.equal(await page.evaluate(() => document.getElementById("print-paper").value), "a4");
});

// The desktop's PDF of a run that printed nothing is one blank sheet of the paper it
// chose for the environment.
function desktopPaper(locale) {
  const file = path.join(work, "paper.pdf");
  const env = { ...process.env, LANG: locale, LC_ALL: "", LC_PAPER: "", PAPERSIZE: "" };
  const run = spawnSync(process.env.SLATE_DESKTOP, ["--headless", "--pdf", file], { stdio: "ignore", cwd: work, env });
  assert.equal(run.status, 10, "the desktop run waits for a key");
  return pdfPaper(file);
}

test("the print view starts on the paper of the browser's languages, as the desktop's follows the locale", async ({ page }) => {
  const cases = [
    [["en-US", "en"], "letter", "en_US.UTF-8"],
    [["en-GB", "en"], "a4", "en_GB.UTF-8"],
    [["fr-CA"], "letter", "fr_CA.UTF-8"],
    [["de-DE", "de"], "a4", "de_DE.UTF-8"],
    [["es-MX"], "letter", "es_MX.UTF-8"],
    [["pt-BR"], "a4", "pt_BR.UTF-8"],
    [["zh-Hant-TW"], "a4", "zh_TW.UTF-8"],
    [["es-419", "es-CO"], "letter", "es_CO.UTF-8"],
    [["en"], "letter", null],
  ];
  for (const [languages, paper, locale] of cases) {
    assert.equal(await page.evaluate((l) => window.slatePaperOf(l), languages), paper, languages.join(","));
    if (locale) assert.equal(desktopPaper(locale), paper === "a4" ? "A4" : "letter", locale);
  }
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
    "letters in UTF-8, a column each": Buffer.from("Zoë à ł 😀|" + "é".repeat(75), "utf8").toString("latin1") + "\xc3",
    "form feed ends wide": wide + "W" + ff + "n",
    "letters of other languages, wide too, and broken sequences": Buffer.from("Zoë é ñ ł Ж ‘x’ ", "utf8").toString("latin1") +
      wide + "\xc3\xa9\xc3\x28\xe2\x82\xed\xa0\x80\xf0\x9f\x98\x80" + "\r\n" + "\xc3",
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
  // What a program's first screen shows, where this test knows it; any other program is
  // known by the page's title.
  const firstScreen = { longquo: "Do you want to:", pointquo: "Do you want:", groupquo: "Speed Drill",
    quosheet: "Division", tablesheet: "Multiplication" };
  for (const [i, { name }] of programs.entries()) {
    await page.reload();
    await screenShows(page, "What is your name?");
    await typeKeys(page, ["E", "d", "Enter", "5", "B", "Enter"]);
    await screenShows(page, "Hello, Ed!");
    await page.keyboard.type(String(i + 1));
    if (firstScreen[name]) await screenShows(page, firstScreen[name]);
    await page.waitForFunction((n) => document.title === "Slate - " + n, name);
  }
  await page.reload();
  await screenShows(page, "What is your name?");
  await page.keyboard.press("Escape");
  await page.waitForSelector("#notice:not([hidden])");
  assert.equal(await page.locator("#notice-text").innerText(), "Slate has ended.");
  await page.click("#restart");
  await screenShows(page, "What is your name?");
});

test("the teacher chooses how a division is written, and the browser keeps the choice", async ({ page }) => {
  await page.selectOption("#notation", { label: "colon" });
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.equal(await page.$eval("#notation", (s) => s.options[s.selectedIndex].textContent), "colon");
  await typeKeys(page, ["E", "d", "Enter", "5", "B", "Enter"]);
  await screenShows(page, "Hello, Ed!");
  await page.keyboard.type("1");
  await chooseAnswersOnly(page);
  const text = await screenShows(page, (t) => row(t, 9).includes("Divide:"), 15000);
  assert.match(row(text, 13), /^ +[\d ]+ : [\d ]+ = *$/, row(text, 13));
  // The language's again, for the tests that follow.
  await page.selectOption("#notation", "-1");
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.equal(await page.$eval("#notation", (s) => s.value), "-1");
});

// A whole lesson in every way of writing a division: the same keys answer it and the same
// results are kept.
test("a lesson in each notation plays with the same keys and keeps the same results", async ({ page }) => {
  const names = await page.$$eval("#notation option", (os) => os.filter((o) => o.value !== "-1").map((o) => o.textContent));
  assert.ok(names.length >= 7, names.join());
  for (const name of names) {
    await page.selectOption("#notation", { label: name });
    await page.reload();
    await screenShows(page, "What is your name?");
    await typeKeys(page, ["A", "n", "n", "Enter", "5", "B", "Enter"]);
    await screenShows(page, "Hello, Ann!");
    await page.keyboard.type("1");
    await chooseAnswersOnly(page);
    // The divisor comes first in the bracket and staart forms, the dividend in the others.
    const divisorFirst = name === "bracket" || name === "staart";
    for (let i = 0; i < 2; ++i) {
      await answerProblem(page, "Ann", !divisorFirst);
      await page.waitForTimeout(300);
      await page.keyboard.press(" ");
    }
    const summary = await screenShows(page, "Your choice? (1-4)");
    assert.match(summary, /You got 2 right in 2 problems/, name);
    const scores = await page.evaluate(() => window.slateScores());
    assert.ok(scores.includes(record("5B", "Ann", "0".repeat(12) + "0202" + "0".repeat(16))), name + ": " + scores);
  }
  await page.selectOption("#notation", "-1");
  await page.reload();
  await screenShows(page, "What is your name?");
});

test("with no notation chosen, the menu's change of language brings the new language's", async ({ page }) => {
  await page.reload();
  await screenShows(page, "What is your name?");
  await typeKeys(page, ["E", "d", "Enter", "5", "B", "Enter"]);
  await screenShows(page, "Hello, Ed!");
  // "+" steps through the shipped languages in the menu's order, to Spanish.
  let menu = "";
  for (let i = 0; i < 10 && !menu.includes("+ cambia el idioma"); ++i) {
    await page.keyboard.type("+");
    await page.waitForTimeout(300);
    menu = await screenShows(page, (t) => row(t, 22).trim().length > 0);
  }
  assert.ok(menu.includes("+ cambia el idioma"), menu);
  await page.keyboard.type("1");
  await screenShows(page, "¿Qué quieres hacer?");
  await page.keyboard.type("4");
  await screenShows(page, "¿Cuántos problemas (2-10)?");
  await typeKeys(page, ["2", "Enter"]);
  await screenShows(page, "dividendo? (3-5)");
  await page.keyboard.type("4");
  await screenShows(page, "divisor? (1-3)");
  await page.keyboard.type("2");
  const text = await screenShows(page, (t) => row(t, 9).includes("Divide:"), 15000);
  assert.match(row(text, 13), /^ +\d[\d ]* ~ \d/, row(text, 13));  // stacked
  // The continue prompt is Spanish now, and a click on it goes on to the next problem.
  await answerProblem(page, "Ed", true);
  await page.waitForTimeout(300);
  const box = await page.locator("#screen").boundingBox();
  await page.mouse.click(box.x + (20.5 * 8 * box.width) / 320, box.y + (22.5 * 8 * box.height) / 200);
  await screenShows(page, (t) => row(t, 9).includes("Divide:"), 5000);
  // The page starts in the browser's language again for the tests that follow.
  await page.reload();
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

// ------------------------------------------------------------------ the class server
// `slate serve` on 127.0.0.1 (SLATE_SERVER), with the class's folder in the work folder; a
// ------------------------------------------------------------------ touch
// A tablet or a phone with no keyboard: a browser of its own with touch emulation.
async function touchPage(viewport) {
  const browser = await chromium.launch({
    executablePath: process.env.SLATE_CHROMIUM,
    headless: true,
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  return { browser, page, errors };
}

// A finger on the screen's cell (row, column), both counted from 1.
async function tapCell(page, r, column) {
  const box = await page.locator("#screen").boundingBox();
  await page.touchscreen.tap(box.x + ((column - 0.5) * 8 * box.width) / 320, box.y + ((r - 0.5) * 8 * box.height) / 200);
}

// A finger on the screen's line that shows `text`, on its first letter.
async function tapLine(page, text) {
  const lines = (await screenShows(page, text)).split("\n");
  const r = lines.findIndex((l) => l.includes(text));
  await tapCell(page, r + 1, lines[r].indexOf(text) + 1);
}

async function tapKeys(page, keys) {
  for (const k of keys) {
    const key = page.locator(`#keypad button[data-key="${k}"]:visible`).first();
    await key.tap();
    await page.waitForTimeout(30);
  }
}

// The accessibility tree's nodes as Chromium gives them to screen readers, each with the
// roles of its ancestors.
async function axNodes(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  return nodes.map((n) => {
    const above = [];
    for (let p = byId.get(n.parentId); p; p = byId.get(p.parentId)) above.push(p.role && p.role.value);
    return { role: n.role && n.role.value, name: (n.name && n.name.value) || "", above };
  });
}

for (const device of [{ name: "phone", viewport: { width: 390, height: 844 } },
  { name: "tablet", viewport: { width: 768, height: 1024 } }]) {
  test(`on a ${device.name} with no keyboard, a longquo lesson is played by taps alone and recorded`, async () => {
    const { browser, page, errors } = await touchPage(device.viewport);
    try {
      await page.goto(url);
      await screenShows(page, "What is your name?");
      assert.ok(await page.locator("#keypad").isVisible(), "the pad shows by itself on a touch device");
      assert.ok(await page.locator("#pad-letters").isVisible(), "letters while a name is asked for");
      for (const b of await page.locator("#keypad button:visible").all()) {
        const r = await b.boundingBox();
        assert.ok(r.width >= 48 && r.height >= 48, `a key of ${r.width} x ${r.height} CSS px`);
      }
      const size = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
      assert.ok(size[0] <= device.viewport.width && size[1] <= device.viewport.height, `the page is ${size} for ${device.name}`);
      await tapKeys(page, ["A", "n", "n", "Enter"]);  // the letters are capitals, the pad's N a small one
      await screenShows(page, "What is your class?");
      await tapKeys(page, ["5", "B", "Enter"]);
      await screenShows(page, "Hello, Ann!");
      await page.waitForSelector("#pad-letters", { state: "hidden", timeout: 3000 });  // no letters at the menu
      await page.screenshot({ path: path.join(work, `touch-${device.name}.png`) });
      if (process.env.SLATE_SHOTS) fs.copyFileSync(path.join(work, `touch-${device.name}.png`), path.join(process.env.SLATE_SHOTS, `touch-${device.name}.png`));
      await tapLine(page, "1. Long division");
      await tapLine(page, "4. Answers only");
      await screenShows(page, "How many problems (2-10)?");
      await tapKeys(page, ["2", "Enter"]);
      await screenShows(page, "dividend? (3-5)");
      await tapKeys(page, ["4"]);
      await screenShows(page, "divisor? (1-3)");
      await tapKeys(page, ["2"]);
      for (let problem = 0; problem < 2; ++problem) {
        const text = await screenShows(page, (t) => row(t, 9).includes("Divide:"), 15000);
        // The problem's row holds the divisor and the dividend, apart by the layout's signs (the
  // bracket, the bar and the corner read as "~"; the colon and staart forms write their own).
  const parts = row(text, 13).split(/[~:=()]/).filter((p) => /\d/.test(p));
        const dividend = parts[1].replace(/ /g, "");
        const digits = String(Number(dividend) / Number(parts[0].replace(/ /g, ""))).padStart(dividend.length, "0");
        await tapKeys(page, digits.split(""));
        await screenShows(page, (t) => row(t, 9).includes("Ann!"));
        await page.waitForTimeout(300);
        await tapCell(page, 23, 21);  // the continue prompt, under the problem
      }
      const summary = await screenShows(page, "Your choice? (1-4)");
      assert.match(summary, /You got 2 right in 2 problems/);
      assert.equal(await page.evaluate(() => window.slateScores()), record("5B", "Ann", "0".repeat(12) + "0202" + "0".repeat(16)));
      // What a screen reader is given: the step's question in the live region, the screen
      // as an image with its text, and the pad's keys by name.
      // The tree follows the page at its next frame: read until the screen's step is in it.
      let ax = await axNodes(page);
      const canvasSays = () => ax.some((n) => n.role === "image" && n.name.includes("You got 2 right in 2 problems"));
      for (let tries = 0; tries < 40 && !canvasSays(); ++tries) {
        await page.waitForTimeout(50);
        ax = await axNodes(page);
      }
      assert.ok(canvasSays(), "the canvas follows the screen");
      assert.ok(ax.some((n) => n.role === "StaticText" && n.name.includes("Your choice? (1-4)") && n.above.includes("status")),
        "the live region holds the question");
      assert.ok(ax.some((n) => n.role === "button" && n.name === "Backspace"), "the pad's keys are named");
      assert.ok(ax.some((n) => n.role === "button" && n.name === "space"), "go on is the space bar");
      await tapLine(page, "2. Back to the menu");
      await screenShows(page, "Hello, Ann!");
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
}

test("the pad is shown and hidden with its button, and stays so after a reload", async ({ page }) => {
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.ok(!(await page.locator("#keypad").isVisible()), "no pad where the pointer is fine");
  await page.click("#keypad-toggle");
  assert.ok(await page.locator("#keypad").isVisible());
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.ok(await page.locator("#keypad").isVisible(), "remembered");
  // A click on the pad types as the keyboard does: a refused key beeps.
  const beeps = await page.evaluate(() => window.slateSound().notes);
  await page.click('#keypad button[data-key="7"]');  // no digit in a name
  await page.waitForFunction((n) => window.slateSound().notes > n, beeps);
  for (const size of [{ width: 1024, height: 768 }, { width: 1366, height: 768 }, { width: 768, height: 1024 }]) {
    await page.setViewportSize(size);
    await page.waitForTimeout(100);
    const screen = await page.locator("#screen").boundingBox(), pad = await page.locator("#keypad").boundingBox();
    const inside = (b) => b.x >= 0 && b.y >= 0 && b.x + b.width <= size.width + 0.5 && b.y + b.height <= size.height + 0.5;
    assert.ok(inside(screen) && inside(pad), `screen ${JSON.stringify(screen)} and pad ${JSON.stringify(pad)} fit ${size.width}x${size.height}`);
    assert.ok(pad.y >= screen.y + screen.height - 1 || pad.x >= screen.x + screen.width - 1, "beside or under, not over");
    const shot = path.join(work, `pad-${size.width}x${size.height}.png`);
    await page.screenshot({ path: shot });
    if (process.env.SLATE_SHOTS) fs.copyFileSync(shot, path.join(process.env.SLATE_SHOTS, path.basename(shot)));
  }
  await page.setViewportSize({ width: 1280, height: 720 });
  await page.click("#keypad-toggle");
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.ok(!(await page.locator("#keypad").isVisible()), "hidden again, and remembered");
});

test("the page can be added to a home screen: its manifest and icons", async ({ page }) => {
  const manifest = await (await page.request.get(new URL("manifest.webmanifest", url).href)).json();
  assert.equal(manifest.display, "fullscreen");
  for (const icon of manifest.icons) {
    const png = await (await page.request.get(new URL(icon.src, url).href)).body();
    assert.equal(png.readUInt32BE(16) + "x" + png.readUInt32BE(20), icon.sizes, icon.src);
  }
});

// page it hands out records each test lesson there.
const classFolder = fs.mkdtempSync(path.join(work, "class-"));
let server = null, classPort = 0;
const classUrl = () => `http://127.0.0.1:${classPort}/`;

function startServer(options = []) {
  return new Promise((resolve, reject) => {
    const proc = spawn(process.env.SLATE_SERVER, ["serve", "--bind", "127.0.0.1", "--port", String(classPort),
      "--folder", classFolder, ...options], { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    const timer = setTimeout(() => reject(new Error("the class server did not start: " + out)), 10000);
    proc.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/^Slate is at http:\/\/127\.0\.0\.1:(\d+)\/$/m);
      if (m) {
        clearTimeout(timer);
        classPort = Number(m[1]);
        server = proc;
        resolve();
      }
    });
    proc.on("exit", (code) => reject(new Error("the class server ended with status " + code + ": " + out)));
  });
}

function stopServer() {
  return new Promise((resolve) => {
    server.once("exit", (code, signal) => resolve({ code, signal }));
    server.kill("SIGTERM");
    server = null;
  });
}

const classScores = () => (fs.existsSync(path.join(classFolder, "scores.DAT")) ? fs.readFileSync(path.join(classFolder, "scores.DAT"), "latin1") : "");

// A whole longquo lesson in mode 4 with two problems, both answered right, for Ann; from
// the menu, or from longquo's own first question.
async function answersOnlyLesson(page, fromMenu = true, name = "Ann") {
  if (fromMenu) await page.keyboard.type("1");
  await chooseAnswersOnly(page);
  for (let i = 0; i < 2; ++i) {
    await answerProblem(page, name);
    await page.waitForTimeout(300);
    await page.keyboard.press(" ");
  }
  return screenShows(page, "Your choice? (1-4)");
}

// The page opened from the class server, and a lesson there for Ann of class `label`, sent
// at once.
async function lessonFromTheServer(page, label) {
  await page.goto(classUrl());
  await screenShows(page, "What is your name?");
  await typeKeys(page, ["A", "n", "n", "Enter", ...label, "Enter"]);
  await screenShows(page, "Hello, Ann!");
  const summary = await answersOnlyLesson(page);
  assert.doesNotMatch(row(summary, 25), /sent/, "nothing waits to be sent");
}

test("a page from the class server records each test lesson in the class's scores.DAT", async ({ page }) => {
  await startServer();
  await lessonFromTheServer(page, "6C");
  // The results are the class's, kept by the server: the page offers none to save or
  // bring back, and still prints.
  assert.equal(await page.locator("#scores-download").isVisible(), false);
  assert.equal(await page.locator("#scores-load-button").isVisible(), false);
  assert.equal(await page.locator("#printed-open").isVisible(), true);
  for (const [file, type] of [["favicon.png", "image/png"], ["print.woff", "font/woff"]]) {
    const served = await page.request.get(classUrl() + file);
    assert.equal(served.status(), 200, file);
    assert.equal(served.headers()["content-type"], type, file);
  }
  assert.equal(await page.evaluate(() => window.slateUnsent()), 0);
  assert.equal(classScores(), record("6C", "Ann", "0".repeat(12) + "0202" + "0".repeat(16)));
});

test("a lesson while the class server is down is kept, said on row 25, and sent when it is back", async ({ page }) => {
  assert.ok(server, "needs the class server of the test before");
  const stopped = await stopServer();
  assert.equal(stopped.code, 0, "SIGTERM ends the server with status 0");
  await page.keyboard.type("1");  // the closing menu: the same tutor again
  const summary = await answersOnlyLesson(page, false);
  assert.equal(row(summary, 25).trimEnd(), "Results will be sent when online.");
  assert.equal(await page.evaluate(() => window.slateUnsent()), 1);
  // The child goes on while the server is away; the result waits in the browser's storage.
  await page.keyboard.type("2");
  await screenShows(page, "Hello, Ann!");
  assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem("slate-unsent-lessons")).length), 1);
  await startServer();
  await page.waitForFunction(() => window.slateUnsent() === 0, null, { timeout: 15000 });
  const csv = execFileSync(process.env.SLATE_SERVER, ["results", "--folder", classFolder, "--csv", "-"], { encoding: "utf8" });
  assert.equal(csv, "class,name,program,mode,problems,right,percent\n6C,Ann,longquo,4,2,2,100\n");
});

test("the teacher's view: shut without a passcode, refused without it, then the class at a glance", async ({ page }) => {
  await page.goto(classUrl() + "teacher");
  assert.match(page.url(), /\/teacher\/login$/);
  const shut = await page.locator("main").innerText();
  assert.match(shut, /Set a passcode on the teacher's machine \(slate passcode\)\./);
  assert.ok(!shut.includes(classFolder), "the server's folder is not told to any device");
  assert.equal(await page.locator("form").count(), 0, "no passcode form while none is set");
  const set = spawnSync(process.env.SLATE_SERVER, ["passcode", "--folder", classFolder], { input: "apple tree 7\n" });
  assert.equal(set.status, 0, "slate passcode: " + set.stderr);

  for (const file of ["teacher/class.json", "teacher/results.csv", "teacher/history.csv", "teacher/teacher.js"]) {
    assert.equal((await page.request.get(classUrl() + file)).status(), 401, file + " without the session");
  }
  await page.goto(classUrl() + "teacher");
  await page.fill("#passcode", "apple tree 8");
  const started = Date.now();
  await page.click("button[type=submit]");
  await page.waitForSelector("#message");
  assert.ok(Date.now() - started >= 900, "a wrong passcode is answered only after a delay");
  assert.equal(await page.locator("#message").innerText(), "That passcode is not right.");

  // Two more children, one whose name is markup: it shows as the text it is.
  for (const [label, name, right] of [["6C", "Bea", 0], ["5A", "<b>Zo", 2]]) {
    const sent = await page.request.post(classUrl() + "api/record", { data: { label, name, program_slot: 1,
      exercise_slot: 2, problems: 2, right } });
    assert.equal(sent.status(), 200);
  }
  await page.fill("#passcode", "apple tree 7");
  await page.click("button[type=submit]");
  await page.waitForFunction(() => window.slateClassShown >= 1);
  assert.match(page.url(), /\/teacher$/);
  const ann = page.locator('tr[data-child="6C / Ann"]');
  assert.deepEqual(await ann.locator("td.score").allInnerTexts(), ["\u2013", "\u2013", "\u2013", "2/2 100%", "\u2013", "\u2013"]);
  assert.equal(await ann.locator("td.good").count(), 1);
  assert.equal(await ann.locator("svg.chart circle").count(), 2, "both lessons in Ann's chart");
  // Ann's two lessons on the page came with their problems: each in the history's export,
  // and problem by problem when her name is chosen (the latest lesson first).
  const problems = (await (await page.request.get(classUrl() + "teacher/problems.csv")).text()).trim().split("\n");
  assert.equal(problems[0], "date,time,class,name,program,mode,problem,answers,right,first_wrong_step,skip_count,seconds");
  const anns = problems.filter((l) => /^\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,6C,Ann,longquo,4,\d{3,4}\/\d\d,\d{3,4},1,,0,\d+\.\d$/.test(l));
  assert.equal(anns.length, 4, problems.join("\n"));
  assert.equal(problems.length, 5, "the lessons sent without problems (Bea's, Zo's) have none");
  const lessonShown = () => page.evaluate(() => window.slateLessonShown || 0);
  let shownLessons = await lessonShown();
  await ann.locator("button.child").click();
  await page.waitForFunction((n) => (window.slateLessonShown || 0) > n, shownLessons);
  assert.equal(await page.locator("#lessons-title").innerText(), "Ann of 6C, problem by problem");
  const cells = await page.locator("#lesson tbody tr").evaluateAll((rows) =>
    rows.map((r) => Array.from(r.cells, (c) => c.textContent)));
  assert.deepEqual(cells.map((c) => c[0] + " " + c[1]), anns.slice(2).map((l) => l.split(",")[6] + " " + l.split(",")[7]));
  for (const c of cells) assert.deepEqual(c.slice(2, 5), ["yes", "\u2013", "no"]);
  shownLessons = await lessonShown();
  await page.locator('tr[data-child="6C / Bea"] button.child').click();
  await page.waitForFunction((n) => (window.slateLessonShown || 0) > n, shownLessons);
  assert.equal(await page.locator("#lesson-none").isVisible(), true, "a lesson sent without its problems");
  await page.click("#lessons-close");
  // The columns and the legend are the ones the server sends with the class.
  assert.deepEqual(await page.locator("#class thead tr").nth(1).locator("th").allInnerTexts(),
    ["Do it yourself", "Speed Drill", "Step by step", "Answers only", "Step by step", "Answers only"]);
  assert.deepEqual(await page.locator("#tutors .key").allInnerTexts(), ["Division facts", "Long division", "With decimals"]);
  // The day of each child's last lesson: the server's today, for lessons sent without one.
  const today = await page.evaluate(() => new Date().toLocaleDateString("sv"));
  assert.equal(await ann.locator("td.last").innerText(), today);
  assert.equal(await page.locator('tr[data-child="5A / <b>Zo"] th.name').innerText(), "<b>Zo");
  assert.equal(await page.locator("tbody b").count(), 0, "no markup from a name");
  assert.equal(await page.locator('tr[data-child="6C / Bea"] td.poor').innerText(), "0/2 0%");

  // The filter by class, and sorting by a column.
  await page.selectOption("#filter", "6C");
  assert.deepEqual(await page.locator("tbody th.name").allInnerTexts(), ["Ann", "Bea"]);
  await page.selectOption("#filter", "");
  await page.click('button.sort[data-key="groupquo 4"]');
  assert.deepEqual((await page.locator("tbody th.name").allInnerTexts()).slice(0, 2), ["<b>Zo", "Bea"], "best first");

  // A result that arrives shows without a reload.
  const shown = await page.evaluate(() => window.slateClassShown);
  await page.request.post(classUrl() + "api/record", { data: { label: "6C", name: "Cy", program_slot: 3,
    exercise_slot: 1, problems: 4, right: 4 } });
  await page.waitForFunction((n) => window.slateClassShown > n, shown, { timeout: 10000 });
  assert.equal(await page.locator('tr[data-child="6C / Cy"] td.good').innerText(), "4/4 100%");

  // The CSV files as `slate results` writes them, byte for byte.
  const csv = execFileSync(process.env.SLATE_SERVER, ["results", "--folder", classFolder, "--csv", "-"]);
  assert.deepEqual(Buffer.from(await (await page.request.get(classUrl() + "teacher/results.csv")).body()), csv);
  const history = (await (await page.request.get(classUrl() + "teacher/history.csv")).text()).split("\n");
  assert.equal(history[0], "date,time,class,name,program,mode,problems,right");
  assert.equal(history.filter((l) => /^\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,6C,Ann,longquo,4,2,2$/.test(l)).length, 2);

  // Printed, a whole class is one page: 40 more children, each with a chart of two lessons.
  const before = await page.evaluate(() => window.slateClassShown);
  for (let i = 1; i <= 40; ++i) {
    for (const day of ["01", "02"]) {
      const sent = await page.request.post(classUrl() + "api/record", { data: { label: "4D", name: "Kid" + String(i).padStart(2, "0"),
        program_slot: 1 + (i % 3), exercise_slot: 1 + (i % 2), problems: 10, right: i % 11, date: "2026-12-" + day, time: "10:00:00" } });
      assert.equal(sent.status(), 200);
    }
  }
  await page.waitForFunction((n) => window.slateClassShown > n && document.querySelectorAll("#class tbody tr").length === 44, before,
    { timeout: 10000 });
  assert.equal(await page.locator('tr[data-child="4D / Kid01"] td.last').innerText(), "2026-12-02");
  // A busy child's lessons: a chart of one line in each cell, never a tangle of lines.
  for (const charts of await page.locator("svg.chart").evaluateAll((all) => all.map((c) => c.querySelectorAll("polyline").length))) {
    assert.ok(charts <= 1, "one line a chart");
  }
  // On a small tablet's screen the whole table fits, within the page's right edge.
  await page.setViewportSize({ width: 768, height: 720 });
  const fits = await page.evaluate(() => ({ page: document.documentElement.scrollWidth,
    table: document.getElementById("class").getBoundingClientRect().right }));
  assert.ok(fits.page <= 768 && fits.table <= 768, "768 px wide: " + JSON.stringify(fits));
  await page.setViewportSize({ width: 1280, height: 720 });
  // Printed, the page says which class and when.
  for (const [label, printed] of [["4D", "Class 4D"], ["", "Every class"]]) {
    await page.selectOption("#filter", label);
    await page.emulateMedia({ media: "print" });
    assert.equal(await page.locator("#printed").innerText(), printed + ", printed " + today);
    await page.emulateMedia({ media: null });
  }
  const pdf = await page.pdf({ preferCSSPageSize: true });
  assert.equal(pdfPages(pdf), 1);
  await page.click("text=Log out");
  assert.match(page.url(), /\/teacher\/login$/);
  assert.equal((await page.request.get(classUrl() + "teacher/class.json")).status(), 401, "logged out");
});

test("the teacher sets work for a child on the page and sees who is in a tutor now", async ({ page }) => {
  // Mia's page starts long division from the menu: the class table says she is in it.
  const child = await page.context().newPage();
  try {
    await workSetWhileMiaPlays(page, child);
  } finally {
    if (!child.isClosed()) await child.close();
  }
});

async function workSetWhileMiaPlays(page, child) {
  await child.goto(classUrl());
  await screenShows(child, "What is your name?");
  await typeKeys(child, ["M", "i", "a", "Enter", "8", "F", "Enter"]);
  await screenShows(child, "Hello, Mia!");
  await child.keyboard.type("1");
  await page.goto(classUrl() + "teacher");
  if (page.url().endsWith("/teacher/login")) {
    await page.fill("#passcode", "apple tree 7");
    await page.click("button[type=submit]");
  }
  await page.waitForFunction(() => window.slateClassShown >= 1);
  const mia = page.locator('tr[data-child="8F / Mia"]');
  await mia.locator(".playing-now").waitFor({ timeout: 5000 });
  assert.equal(await mia.locator(".playing-now").innerText(), "in Long division now");

  // Work set for her alone through the form, given to her device when it asks.
  await page.fill("#assign-class", "8F");
  await page.dispatchEvent("#assign-class", "input");
  await page.selectOption("#assign-child", "Mia");
  await page.selectOption("#assign-tutor", "groupquo");
  await page.check('#assign-divisors input[value="3"]');
  await page.check('#assign-divisors input[value="4"]');
  await page.fill("#assign-problems", "5");
  await page.click("#assign button[type=submit]");
  const item = page.locator("#assignments li").first();
  await item.waitFor();
  assert.match(await item.innerText(), /^8F: Mia \u2013 Division facts, Do it yourself, 5 problems; divisors 3, 4;/);
  assert.match(await item.innerText(), /Not started: Mia/);
  const given = await (await page.request.get(classUrl() + "api/assignment?class=8F&name=Mia")).json();
  assert.deepEqual([given.assignment.program, given.assignment.divisors, given.assignment.problems], ["groupquo", [3, 4], 5]);

  // Her tab closed, she is in no tutor within the next polls.
  await child.close();
  await page.waitForFunction(() => !document.querySelector('tr[data-child="8F / Mia"] .playing-now'), null, { timeout: 5000 });
  await page.click("text=Log out");
}

// Read-aloud. Every request the browser makes is kept (`requested`, the page's and its
// workers'), so that the tests before this one show that nothing of espeak was fetched
// while speech was off.
const speechFile = (u) => new URL(u).pathname.startsWith("/speech/");
const lastSentence = (page) => page.evaluate(() => window.slateSpeech.state().sentences.slice(-1)[0] || null);
async function spoken(page, text, language) {
  await page.evaluate(([t, l]) => window.slateSpeech.say(t, l), [text, language]);
  await page.waitForFunction((t) => { const s = window.slateSpeech.state().sentences.slice(-1)[0];
    return s && s.text === t && s.ended; }, text, { timeout: 10000 })
    .catch(async () => assert.fail(`"${text}" never sounded: ${JSON.stringify(await page.evaluate(() => window.slateSpeech.state()))}`));
  return lastSentence(page);
}

test("read aloud: off, nothing of espeak is fetched; on, each sentence sounds whole, in English and German", async ({ page }) => {
  await page.goto(url);
  await screenShows(page, "What is your name?");
  const button = page.locator("#speech-toggle");
  assert.equal(await button.innerText(), "Read aloud");
  assert.equal(await button.getAttribute("aria-pressed"), "false");
  // Said while off: it does not sound, and fetches nothing.
  await page.evaluate(() => window.slateSpeech.say("52 divided by 7", "en"));
  await page.waitForTimeout(300);
  assert.deepEqual(requested.filter(speechFile), [], "espeak files fetched while speech was off");
  assert.deepEqual((await page.evaluate(() => window.slateSpeech.state())).sentences, []);

  await button.click();
  assert.equal(await button.getAttribute("aria-pressed"), "true");
  // Switched on, the sentence said last (the one on the screen) is read.
  const first = await lastSentence(page);
  assert.equal(first && first.text, "52 divided by 7");
  for (const [text, language] of [["52 divided by 7", "en"], ["52 geteilt durch 7", "de"]]) {
    const s = await spoken(page, text, language);
    // espeak-ng speaks at 22,050 samples a second: a short sentence is one to three seconds.
    assert.ok(s.samples > 22050 && s.samples < 3 * 22050, `${language}: ${s.samples} samples`);
    assert.equal(s.played, s.samples, `${language}: every sample sounded`);
    assert.ok(!s.cut, language);
  }
  const fetched = requested.filter(speechFile).map((u) => new URL(u).pathname).sort();
  assert.deepEqual(fetched, ["/speech/common.pack", "/speech/de.pack", "/speech/en.pack", "/speech/espeak-ng.js",
    "/speech/espeak-ng.wasm"], "each file once, and only the languages spoken");
  assert.equal(await page.evaluate(() => localStorage.getItem("slate-speech")), "on");
});

test("read aloud: a key, a new sentence or an empty one cuts the sentence sounding; the choice outlasts a reload", async ({ page }) => {
  const long = "How many times does 7 go into 52? Write the answer above the line, then press Enter.";
  for (const [how, cut] of [
    ["a key", () => page.keyboard.press("Shift")],
    ["a new sentence", () => page.evaluate(() => window.slateSpeech.say("Well done!", "en"))],
    ["an empty sentence", () => page.evaluate(() => window.slateSpeech.say("", "en"))],
  ]) {
    await page.evaluate((t) => window.slateSpeech.say(t, "en"), long);
    await page.waitForFunction((t) => { const s = window.slateSpeech.state().sentences.find((r) => r.text === t && !r.ended);
      return s && s.scheduledAt; }, long);
    await page.waitForTimeout(500);
    await cut();
    await page.waitForFunction((t) => window.slateSpeech.state().sentences.filter((r) => r.text === t).slice(-1)[0].ended, long);
    const s = (await page.evaluate(() => window.slateSpeech.state().sentences)).filter((r) => r.text === long).slice(-1)[0];
    assert.ok(s.cut, how);
    assert.ok(s.played > 0 && s.played < s.samples / 2, `${how}: ${s.played} of ${s.samples} samples sounded`);
  }
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.equal(await page.locator("#speech-toggle").getAttribute("aria-pressed"), "true", "remembered");
  await page.click("#speech-toggle");
  assert.equal(await page.locator("#speech-toggle").getAttribute("aria-pressed"), "false");
  await page.reload();
  await screenShows(page, "What is your name?");
  assert.equal(await page.locator("#speech-toggle").getAttribute("aria-pressed"), "false", "off, and remembered");

  // From the class server, whose policy lets the page's own scripts, workers and
  // WebAssembly run and nothing else: the voice sounds there too.
  await page.goto(classUrl());
  await screenShows(page, "What is your name?");
  await page.click("#speech-toggle");
  const s = await spoken(page, "52 divided by 7", "en");
  assert.equal(s.played, s.samples);
  await page.click("#speech-toggle");
});

// The program hands each sentence to the page where its device forwards them
// (slate_js_say in platform/web/web_device.cpp); a build whose program says nothing yet
// skips this test with a line saying so.
test("read aloud through the whole page: with speech on, a lesson speaks its prompts and its problem as a teacher says them", async ({ page }) => {
  const script = await (await page.request.get(new URL("slate.js", url).href)).text();
  if (!script.includes("slateSpeech.say")) {
    console.log("skip the program's own sentences: this build's device hands the page none");
    return;
  }
  await page.goto(url);
  await screenShows(page, "What is your name?");
  await page.click("#speech-toggle");
  const said = () => page.evaluate(() => window.slateSpeech.state().sentences);
  // Switched on, the question on the screen is read.
  await page.waitForFunction(() => window.slateSpeech.state().sentences.some((s) => s.text === "What is your name?" && s.scheduledAt));
  await typeKeys(page, ["A", "n", "n", "Enter"]);
  await screenShows(page, "What is your class?");
  await page.waitForFunction(() => window.slateSpeech.state().sentences.some((s) => s.text === "What is your class?"));
  await typeKeys(page, ["5", "B", "Enter"]);
  await screenShows(page, "Hello, Ann!");
  await page.keyboard.type("1");
  await chooseAnswersOnly(page);
  const text = await screenShows(page, (t) => row(t, 9).includes("Divide:"), 15000);
  const [divisor, dividend] = row(text, 13).split("~").filter((p) => /\d/.test(p)).map((p) => p.replace(/ /g, ""));
  const problem = `${Number(dividend)} divided by ${Number(divisor)}`;
  await page.waitForFunction((p) => window.slateSpeech.state().sentences.some((s) => s.text.includes(p) && s.scheduledAt), problem)
    .catch(async () => assert.fail(`"${problem}" never sounded: ${JSON.stringify(await said())}`));
  // The screen's text is never read: no sentence holds the bracket or the prompt's keys.
  assert.ok((await said()).every((s) => !/[)~<>]/.test(s.text)), JSON.stringify(await said()));
  await page.click("#speech-toggle");
  await page.goto(url);
  await screenShows(page, "What is your name?");
});

// The teacher sets work through the server; Ann of 9G sees it after her name and class,
// and Enter plays exactly that lesson, which the server marks done for her.
test("the work the teacher set reaches the child's page, and Enter plays it as set", async ({ page }) => {
  await page.goto(classUrl() + "teacher");
  if (page.url().endsWith("/teacher/login")) {
    await page.fill("#passcode", "apple tree 7");
    await page.click("button[type=submit]");
  }
  await page.waitForFunction(() => window.slateClassShown >= 1);
  const token = (await (await page.request.get(classUrl() + "teacher/class.json")).json()).token;
  const set = await page.request.post(classUrl() + "teacher/assignment", {
    headers: { "X-Slate-Token": token },
    data: { label: "9G", name: "Ann", program: "longquo", mode: 4, dividend_digits: 4, divisor_digits: 2, problems: 2,
      free_after: true },
  });
  assert.equal(set.status(), 200, await set.text());
  const id = (await set.json()).id;

  // Another class, or a page that came from no server: the menu as it has always been.
  const menuOf = async (address, label) => {
    await page.goto(address);
    await screenShows(page, "What is your name?");
    await typeKeys(page, ["A", "n", "n", "Enter", ...label, "Enter"]);
    return screenShows(page, "Your choice (1-6)?");
  };
  const asToday = await menuOf(url, "9G");
  assert.equal(await menuOf(classUrl(), "9H"), asToday, "another class sees no line");

  const offered = await menuOf(classUrl(), "9G");
  assert.equal(row(offered, 20), "Your teacher set: Long division, answers");
  assert.equal(row(offered, 21).trimEnd(), "only, 2 problems. Enter starts it.");
  await page.keyboard.press("Enter");
  // longquo's own screens, answered as set, then the problems: a divisor of two digits and
  // a quotient of two (the dividend has the four digits set at the most).
  const first = await screenShows(page, (t) => row(t, 9).includes("Divide:"), 15000);
  assert.match(row(first, 13).replace(/ /g, ""), /^\d\d~\d{3,4}$/, row(first, 13));
  for (let i = 0; i < 2; ++i) {
    await answerProblem(page);
    await page.waitForTimeout(300);
    await page.keyboard.press(" ");
  }
  const summary = await screenShows(page, "Your choice? (1-4)");
  assert.match(summary, /You got 2 right in 2 problems/);
  const view = await (await page.request.get(classUrl() + "teacher/class.json")).json();
  const work = view.assignments.find((a) => a.id === id);
  assert.deepEqual(work.done.map((d) => [d.label, d.name, d.program, d.mode, d.problems, d.right]),
    [["9G", "Ann", "longquo", 4, 2, 2]]);
  // Done: back on the menu, the list as it is with nothing set.
  await page.keyboard.type("2");
  const back = await screenShows(page, "Your choice (1-6)?");
  assert.equal(row(back, 20).trim(), "");
  await page.goto(classUrl() + "teacher");
  await page.click("text=Log out");
});

// The teacher's page in the browser's French: the login page, every text of the view and the
// tutors' and modes' names the server sends; then German chosen on the page, kept by the
// browser for the login page and the next visit.
test("the teacher's page speaks the browser's French, and German once chosen on it", async ({ page }) => {
  await page.setExtraHTTPHeaders({ "Accept-Language": "fr-CH,fr;q=0.9,en;q=0.5" });
  try {
    await page.goto(classUrl() + "teacher/login");
    assert.equal(await page.locator("label[for=passcode]").innerText(), "Code de l'enseignant");
    await page.fill("#passcode", "apple tree 7");
    await page.click("button[type=submit]");
    await page.waitForFunction(() => window.slateClassShown >= 1);
    assert.equal(await page.locator("html").getAttribute("lang"), "fr");
    assert.equal(await page.title(), "Slate : la classe");
    assert.equal(await page.locator("#language").inputValue(), "fr");
    assert.deepEqual(await page.locator("#class thead tr").first().locator("th").allInnerTexts(),
      ["Classe", "Nom", "Divisions simples", "Division posée", "Avec décimaux", "Dernière séance"]);
    assert.deepEqual(await page.locator("#class thead tr").nth(1).locator("th").allInnerTexts(),
      ["À toi de jouer", "Calcul rapide", "Pas à pas", "Juste les réponses", "Pas à pas", "Juste les réponses"]);
    assert.match(await page.locator("#status").innerText(), /^\d+ élèves affichés\. Mis à jour à /);
    // Mia's work, set in English by a test before, told in French.
    assert.match(await page.locator("#assignments li").filter({ hasText: "8F : Mia" }).first().innerText(),
      /^8F : Mia \u2013 Divisions simples, À toi de jouer, 5 problèmes; diviseurs 3, 4;.*Pas encore commencé : Mia/s);
    assert.match(await page.locator(".legend").innerText(),
      /^Chaque case : .*\(Divisions simples, Division posée, Avec décimaux\)\. Dernière séance : /s);
    // No English left in what the page writes itself (the class list's tools are in it too).
    await page.evaluate(() => { document.getElementById("roster").open = true; });
    const everything = await page.locator("body").innerText();
    for (const english of ["Log out", "Print", "Every class", "Last lesson", "Work set", "Divisor digits",
      "The class list", "Average of", "children shown", "Each cell", "Long division", "Answers only",
      "problem by problem"]) {
      assert.ok(!everything.includes(english), `"${english}" is on the French page:\n${everything}`);
    }
    await Promise.all([page.waitForNavigation(), page.selectOption("#language", "de")]);
    await page.waitForFunction(() => window.slateClassShown >= 1);
    assert.equal(await page.locator("#print").innerText(), "Drucken");
    assert.equal(await page.locator("#work-title").innerText(), "Aufgegebene Arbeit");
    await page.click("text=Abmelden");
    assert.match(page.url(), /\/teacher\/login$/);
    assert.equal(await page.locator("label[for=passcode]").innerText(), "Kennwort der Lehrkraft");
  } finally {
    // The next tests read the page in English.
    await page.evaluate(() => { document.cookie = "slate-teacher-language=; Path=/teacher; Max-Age=0"; });
    await page.setExtraHTTPHeaders({});
  }
});

test("a page whose browser keeps no storage still sends each lesson to the class server", async ({ page }) => {
  await page.addInitScript(() => {
    Object.defineProperty(window, "localStorage", { get() { throw new DOMException("switched off", "SecurityError"); } });
  });
  await lessonFromTheServer(page, "7E");
  assert.ok(classScores().includes(record("7E", "Ann", "0".repeat(12) + "0202" + "0".repeat(16))), "the lesson is on the server");
});

test("a name and class typed with accents on the page reach the class server in its letters", async ({ page }) => {
  await page.goto(classUrl());
  await screenShows(page, "What is your name?");
  // Pressed as keys of a layout that has them (the browser's own key events, as a Portuguese
  // keyboard sends them): the page takes the key's character, the name field counts it once
  // and refuses the ł that scores.DAT cannot keep.
  const cdp = await page.context().newCDPSession(page);
  for (const k of ["J", "o", "ã", "o", "ł", "Enter", "5", "ª", "Enter"]) {
    const text = k === "Enter" ? "\r" : k;
    const code = k === "Enter" ? 13 : 0;
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: k, text, windowsVirtualKeyCode: code });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: k, windowsVirtualKeyCode: code });
  }
  await screenShows(page, "Hello, João!");
  await answersOnlyLesson(page, true, "João");
  // scores.DAT keeps them in code page 1254 (ã 0xE3, ª 0xAA); the class's results in UTF-8.
  assert.ok(classScores().includes(record("5\u00aa", "Jo\u00e3o", "0".repeat(12) + "0202" + "0".repeat(16))), classScores());
  const csv = execFileSync(process.env.SLATE_SERVER, ["results", "--folder", classFolder, "--csv", "-"], { encoding: "utf8" });
  assert.ok(csv.includes("\n5ª,João,longquo,4,2,2,100\n"), csv);
});

// ------------------------------------------------------------------ running them
// The page in Spanish: chosen in the address (as the chooser does), kept by the chooser, and
// a whole lesson played in it, the answer's praise and summary in Spanish too.
test("a longquo lesson in Spanish: the chooser shows it, and every text of the lesson and the page is Spanish", async ({ page }) => {
  const packs = [];
  const fetched = (r) => { if (r.url().includes("/lang/")) packs.push(new URL(r.url()).pathname); };
  page.on("request", fetched);
  await page.goto(url + "?language=es");
  await screenShows(page, "¿Cómo te llamas?");
  assert.deepEqual(packs, ["/lang/es.bin"], "only the chosen language's pack is fetched");
  page.off("request", fetched);
  const page_texts = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    keypad: document.getElementById("keypad-toggle").textContent,
    save: document.getElementById("scores-download").textContent,
    notation: document.getElementById("notation").options[0].textContent,
    goOn: document.querySelector('#keypad button[data-key=" "]').textContent,
    goOnName: document.querySelector('#keypad button[data-key=" "]').getAttribute("aria-label"),
    language: document.getElementById("language").getAttribute("aria-label"),
  }));
  assert.deepEqual(page_texts, { lang: "es", keypad: "Teclado", save: "Guardar los resultados", notation: "como se escribe en el idioma",
    goOn: "seguir", goOnName: "espacio", language: "Idioma" });
  await typeKeys(page, ["E", "v", "a", "Enter", "3", "A", "Enter"]);
  await screenShows(page, "¡Hola, Eva!  ¿Qué hacemos?");
  assert.equal(await page.locator("#language").inputValue(), "es");
  await page.keyboard.type("1");
  await screenShows(page, "¿Qué quieres hacer?");
  await page.keyboard.type("4");
  await screenShows(page, "¿Cuántos problemas (2-10)?");
  await typeKeys(page, ["2", "Enter"]);
  await screenShows(page, "dividendo? (3-5)");
  await page.keyboard.type("4");
  await screenShows(page, "divisor? (1-3)");
  await page.keyboard.type("2");
  // Written as Spanish schools write it: the dividend, the bar, the divisor, the quotient under it.
  const problem = await screenShows(page, (t) => row(t, 9).includes("Divide:"), 15000);
  assert.match(row(problem, 13), /^ +\d[\d ]* ~ \d/, row(problem, 13));
  const praised = await answerProblem(page, "Eva", true);
  assert.match(row(praised, 9), /¡(Muy bien|Genial|Estupendo|Fantástico), Eva!/);
  await page.waitForTimeout(300);
  await page.keyboard.press(" ");
  await answerProblem(page, "Eva", true);
  await page.waitForTimeout(300);
  await page.keyboard.press(" ");
  const summary = await screenShows(page, "¿Qué eliges? (1-4)");
  assert.match(summary, /Has acertado 2 de 2 problemas/);
  assert.equal(await page.locator("#printed-open").textContent(), "Páginas impresas");
  // Back to English for the next visit: the page's texts are as index.html writes them.
  await Promise.all([page.waitForNavigation(), page.selectOption("#language", "en")]);
  await screenShows(page, "What is your name?");
  assert.equal(await page.locator("#language").inputValue(), "en");
  assert.equal(await page.locator("#keypad-toggle").textContent(), "Key pad");
});

test("a language whose pack cannot be had, or is broken, leaves the page in English and says so once", async ({ page }) => {
  const whole = fs.readFileSync(path.join(process.env.SLATE_WEB_DIR, "lang", "de.bin"));
  for (const [what, answer] of [["missing", { status: 404, body: "" }], ["cut short", { status: 200, body: whole.subarray(0, 100) }]]) {
    await page.route("**/lang/de.bin", (route) => route.fulfill(answer));
    await page.goto(url + "?language=de");
    await screenShows(page, "What is your name?");
    assert.equal(await page.locator("#status").textContent(),
      "The texts in Deutsch could not be loaded: Slate goes on in English.", what);
    assert.equal(await page.locator("#keypad-toggle").textContent(), "Key pad", what);
    assert.equal(await page.locator("#language").inputValue(), "en", what);
    await page.unroute("**/lang/de.bin");
  }
  await page.goto(url + "?language=en");
  await screenShows(page, "What is your name?");
});

test("the print view prints the letters of other languages as the desktop's pages do", async ({ page }) => {
  await page.evaluate(() => Module.slatePage.printed(new TextEncoder().encode("Zoë Müller, café\r\n\x0eÉLÈVE Łódź\r\n")));
  await page.click("#printed-open");
  const lines = await page.locator("#pages .run").allTextContents();
  assert.deepEqual(lines, ["Zoë Müller, café", "ÉLÈVE Łódź"]);
  // The printed pages' font has a glyph for each (no fallback font's letters among its own).
  const cmap = execFileSync("/usr/bin/python3", ["-c",
    "import sys; from fontTools.ttLib import TTFont; print(''.join(chr(c) for c in TTFont(sys.argv[1]).getBestCmap()))",
    path.join(process.env.SLATE_WEB_DIR, "print.woff")], { encoding: "utf8" });
  for (const letter of "ëüéÉÈŁóźñçãąłśżőЖ") assert.ok(cmap.includes(letter), letter + " is in print.woff");
  await page.click("#print-close");
});

test("slate serve --language and --notation give the class's page its language and notation; an unknown one is refused", async ({ page }) => {
  for (const [option, value] of [["--language", "xx"], ["--notation", "sideways"]]) {
    const refused = spawnSync(process.env.SLATE_SERVER, ["serve", "--folder", classFolder, option, value], { encoding: "utf8" });
    assert.equal(refused.status, 2, option);
    assert.match(refused.stderr, new RegExp(`^slate serve: unknown ${option.slice(2)} ${value} \\(see slate --${option.slice(2)}s\\)\n$`));
  }
  if (server) await stopServer();
  await startServer(["--language", "de", "--notation", "staart"]);
  try {
    await page.goto(classUrl());
    await screenShows(page, "Wie heißt du?");
    assert.equal(await page.$eval("#notation", (s) => s.options[s.selectedIndex].textContent), "staart");
    // The address's choice comes first.
    await page.goto(classUrl() + "?language=en");
    await screenShows(page, "What is your name?");
  } finally {
    await stopServer();
  }
});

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
  context.on("request", (r) => requested.push(r.url()));
  let page = context.pages()[0] || (await context.newPage());
  const errors = [];
  // A script, style or request the pages' Content-Security-Policy refused is an error too.
  const watch = (p) => {
    p.on("pageerror", (e) => errors.push(e.message));
    p.on("console", (m) => { if (/Content Security Policy/i.test(m.text())) errors.push(m.text()); });
  };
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
  if (server) await stopServer();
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
