// SPDX-License-Identifier: GPL-3.0-or-later
// Drives Slate's web page in Firefox (WebDriver BiDi) and WebKitGTK (WebKitWebDriver) as a
// new user of each would: a whole longquo lesson, its results after a reload, the results
// file's buttons, the key pad and the live region, read-aloud, a printed worksheet's pages,
// and no error in the page all the while.
//
// usage: node browsers_test.js URL
// Environment: SLATE_FIREFOX (the browser), SLATE_WEBKIT_DRIVER and SLATE_WEBKIT_BROWSER
// (WebKitWebDriver and the browser it starts), SLATE_WORK (a folder for profiles and files).
// A browser missing from the environment, or one that cannot start here, is skipped with a
// line saying why.
"use strict";
const assert = require("assert/strict");
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { firefox, webkit, sleep } = require("./webdriver.js");

const url = process.argv[2];
const work = process.env.SLATE_WORK;

const row = (text, n) => text.split("\n")[n - 1];
const record = (label, name, digits) => label.padEnd(15) + name.padEnd(7) + digits;

async function screenShows(b, check, timeout = 15000) {
  const deadline = Date.now() + timeout;
  let text = "";
  for (;;) {
    text = (await b.evaluate("window.slateText ? window.slateText() : ''")) || "";
    if (typeof check === "string" ? text.includes(check) : check(text)) return text;
    if (Date.now() > deadline) throw new Error("screen never showed " + check + "; it shows:\n" + text);
    await sleep(40);
  }
}

async function until(b, expression, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    if (await b.evaluate(expression)) return;
    if (Date.now() > deadline) throw new Error("never: " + what);
    await sleep(40);
  }
}

async function answerProblem(b) {
  const text = await screenShows(b, (t) => (row(t, 9) || "").includes("Divide:"));
  const parts = row(text, 13).split("~").filter((p) => /\d/.test(p));
  assert.equal(parts.length, 2, "row 13 should hold divisor and dividend: " + row(text, 13));
  const divisor = Number(parts[0].replace(/ /g, ""));
  const dividend = parts[1].replace(/ /g, "");
  const digits = String(Number(dividend) / divisor).padStart(dividend.length, "0");
  for (const d of digits) {
    await b.keys([d]);
    await sleep(30);
  }
  return screenShows(b, (t) => (row(t, 9) || "").includes("Ann!"));
}

// The words of a PDF with their boxes, by page (as page_test.js reads them).
function pdfSheets(file) {
  const xml = execFileSync("pdftotext", ["-bbox", file, "-"], { encoding: "utf8" });
  return xml.split("<page ").slice(1).map((page) => {
    const [, width, height] = page.match(/^width="([\d.]+)" height="([\d.]+)"/);
    const words = [...page.matchAll(/<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)<\/word>/g)]
      .map((m) => ({ text: m[5], left: +m[1], top: +m[2], right: +m[3], bottom: +m[4] }));
    return { width: +width, height: +height, words };
  });
}

// ------------------------------------------------------------------ the tests
const tests = [];
const test = (name, fn) => tests.push({ name, fn });
const figures = {};

test("a whole longquo lesson in mode 4 plays, with its tune as it sounds, and records 02 of 02", async (b) => {
  await b.goto(url);
  await screenShows(b, "What is your name?");
  await b.keys(["A", "n", "n", "Enter"]);
  await screenShows(b, "What is your class?");
  await b.keys(["5", "B", "Enter"]);
  await screenShows(b, "Hello, Ann!");
  await b.keys(["1"]);
  await screenShows(b, "Do you want to:");
  await b.keys(["4"]);
  await screenShows(b, "How many problems (2-10)?");
  await b.keys(["2", "Enter"]);
  await screenShows(b, "dividend? (3-5)");
  await b.keys(["4"]);
  await screenShows(b, "divisor? (1-3)");
  await b.keys(["2"]);
  const praised = await answerProblem(b);
  assert.match(row(praised, 9), /(Great|Super|Well done|Terrific), Ann!/);
  await sleep(300);
  await b.keys([" "]);
  await answerProblem(b);
  await sleep(300);
  await b.keys([" "]);
  const summary = await screenShows(b, "Your choice? (1-4)");
  assert.match(summary, /You got 2 right in 2 problems/);
  // The tunes are counted as they sound; where the browser has no sound device at all,
  // the page says so instead, once.
  const sound = await b.evaluate("window.slateSound()");
  const status = await b.evaluate(`document.getElementById("status").textContent`);
  figures.sound = sound;
  if (sound.context === "running") {
    assert.ok(sound.notes >= 10, "both success tunes sounded: " + JSON.stringify(sound));
    assert.notEqual(status, "No sound device: Slate runs silent.");
  } else {
    assert.equal(sound.notes, 0, "no note sounded");
    assert.equal(status, "No sound device: Slate runs silent.");
  }
  figures.scores = await b.evaluate("window.slateScores()");
  assert.equal(figures.scores, record("5B", "Ann", "0".repeat(12) + "0202" + "0".repeat(16)));
  await b.keys(["2"]);
  await screenShows(b, "Hello, Ann!");
});

test("where waking the sound took long, it is not put to sleep, so the next tune starts on time", async (b) => {
  const sound = figures.sound;
  assert.ok(sound, "needs the lesson's sound");
  if (sound.context !== "running") return;
  await sleep(1500);  // longer than the silence after which the sound sleeps
  const now = await b.evaluate("window.slateSound()");
  assert.equal(now.asleep, now.slowestWakeMs <= 100, JSON.stringify(now));
});

test("the results outlast a reload of the page", async (b) => {
  assert.ok(figures.scores, "needs the lesson's results");
  await b.reload();
  await screenShows(b, "What is your name?");
  assert.equal(await b.evaluate("window.slateScores()"), figures.scores);
});

test("the results file is saved, brought back, and one that is no results file is refused", async (b) => {
  assert.ok(figures.scores, "needs the lesson's results");
  // The saved file is the one the page hands the browser's download: read back from its link.
  await b.evaluate(`(() => { window.slateSaved = null; const real = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (this.download) { fetch(this.href).then((r) => r.arrayBuffer()).then((a) => {
        window.slateSaved = { name: this.download, bytes: Array.from(new Uint8Array(a), (c) => String.fromCharCode(c)).join("") }; });
        return; }
      return real.apply(this, arguments); }; })()`);
  await b.click("#scores-download");
  await until(b, "window.slateSaved !== null", "the results saved");
  assert.deepEqual(await b.evaluate("window.slateSaved"), { name: "scores.DAT", bytes: figures.scores });

  await b.evaluate("window.confirm = () => true");
  const two = figures.scores + record("Mrs. O'Hara #2", "Beatrix", "0".repeat(8) + "1007" + "0".repeat(20));
  const good = path.join(work, "two.DAT");
  fs.writeFileSync(good, two, "latin1");
  await b.setFile("#scores-load", good);
  await until(b, `document.getElementById("status").textContent === "Brought back the results of 2 children from two.DAT."`,
    "the status says the results were brought back");
  assert.equal(await b.evaluate("window.slateScores()"), two);
  const bad = path.join(work, "53-bytes.DAT");
  fs.writeFileSync(bad, two.slice(0, 53), "latin1");
  await b.setFile("#scores-load", bad);
  await until(b, `document.getElementById("status").textContent.startsWith("53-bytes.DAT is no results file")`, "refused");
  assert.equal(await b.evaluate("window.slateScores()"), two);
  await b.reload();
  await screenShows(b, "What is your name?");
  assert.equal(await b.evaluate("window.slateScores()"), two);
});

test("the key pad: shown with its button, a name and class typed by clicks, each question in the live region", async (b) => {
  await b.reload();
  await screenShows(b, "What is your name?");
  const shown = (selector) => `(() => { const e = document.querySelector(${JSON.stringify(selector)});
    return !!e && e.getClientRects().length > 0; })()`;
  await b.click("#keypad-toggle");
  await until(b, shown("#keypad"), "the pad shown");
  await until(b, shown("#pad-letters"), "the letters shown while a name is asked for");
  for (const k of ["B", "O", "Enter"]) await b.click(`#keypad button[data-key="${k}"]`);
  await screenShows(b, "What is your class?");
  await until(b, `document.getElementById("reader").textContent.includes("What is your class?")`, "the live region asks");
  for (const k of ["5", "B", "Enter"]) await b.click(`#keypad button[data-key="${k}"]`);
  await screenShows(b, "Hello, BO!");  // the pad's letters are capitals
  await b.click("#keypad-toggle");
  await until(b, `!${shown("#keypad")}`, "the pad hidden again");
  await b.reload();
  await screenShows(b, "What is your name?");
});

test("read aloud: switched on, a sentence sounds whole in English and in German, and a key cuts one short", async (b) => {
  await b.reload();
  await screenShows(b, "What is your name?");
  await b.click("#speech-toggle");
  await until(b, `document.getElementById("speech-toggle").getAttribute("aria-pressed") === "true"`, "speech on");
  const last = (text) => `window.slateSpeech.state().sentences.filter((s) => s.text === ${JSON.stringify(text)}).slice(-1)[0]`;
  // Where the browser has no sound device, the samples are made but none sounds.
  const silent = !figures.sound || figures.sound.context !== "running";
  for (const [text, language] of [["52 divided by 7", "en"], ["52 geteilt durch 7", "de"]]) {
    await b.evaluate(`window.slateSpeech.say(${JSON.stringify(text)}, ${JSON.stringify(language)})`);
    await until(b, silent ? `${last(text)}.samples > 22050` : `${last(text)}.ended && ${last(text)}.samples > 22050`,
      `"${text}" made` + (silent ? "" : " and sounded"));
    const s = await b.evaluate(last(text));
    assert.equal(s.played, silent ? 0 : s.samples, JSON.stringify(s));
  }
  if (!silent) {
    const long = "How many times does 7 go into 52? Write the answer above the line.";
    await b.evaluate(`window.slateSpeech.say(${JSON.stringify(long)}, "en")`);
    await until(b, `${last(long)}.scheduledAt > 0`, "the long sentence started");
    await sleep(500);
    await b.keys(["Backspace"]);
    await until(b, `${last(long)}.ended`, "the long sentence ended");
    const s = await b.evaluate(last(long));
    assert.ok(s.cut && s.played < s.samples / 2, JSON.stringify(s));
  }
  assert.equal(await b.evaluate("window.slateSpeech.state().failure"), "");
  await b.click("#speech-toggle");
  await until(b, `document.getElementById("speech-toggle").getAttribute("aria-pressed") === "false"`, "speech off");
});

// Each run of the printed pages, measured in the print view: how far its right edge is from
// its sheet's, and its width beside the width of its characters at 10 to the inch.
const MEASURE_RUNS = `(() => Array.from(document.querySelectorAll("#pages .page")).map((sheet) => {
  const s = sheet.getBoundingClientRect();
  return Array.from(sheet.querySelectorAll(".run")).map((run) => {
    const r = run.getBoundingClientRect();
    const grid = run.parentElement.getBoundingClientRect();
    const cells = Array.from(run.textContent).length * (run.classList.contains("wide") ? 2 : 1);
    return { gap: s.right - r.right, ratio: r.width / (cells * grid.width / 80), text: run.textContent };
  });
}))()`;

test("a printed worksheet shows as its pages, every line inside its sheet's margin", async (b) => {
  await b.keys(["E", "d", "Enter", "5", "B", "Enter"]);
  await screenShows(b, "Hello, Ed!");
  await b.keys(["5"]);
  await screenShows(b, "This program makes Worksheets");
  await sleep(200);
  await b.keys([" "]);
  await screenShows(b, "Which do you want:");
  await b.keys(["1"]);
  await screenShows(b, "72 problems");
  await sleep(200);
  await b.keys([" "]);
  await until(b, `document.getElementById("printed-open").textContent === "Printed pages (1)"`, "the pages printed");
  await b.click("#printed-open");
  await until(b, `!document.getElementById("print-view").hidden`, "the print view shown");
  // Once the page's font is there, the runs have their width.
  await b.evaluate("document.fonts.ready.then(() => true)");
  const margin_px = (12 * 96) / 25.4;
  for (const paper of ["letter", "a4"]) {
    await b.evaluate(`(() => { const s = document.getElementById("print-paper"); s.value = "${paper}";
      s.dispatchEvent(new Event("change", { bubbles: true })); })()`);
    const sheets = await b.evaluate(MEASURE_RUNS);
    assert.ok(sheets.length >= 2, "two pages or more");
    const runs = sheets.flat().filter((r) => r.text.trim());
    assert.ok(runs.length > 0);
    const widest = Math.max(...runs.map((r) => r.ratio));
    figures[`${paper}Widest`] = widest;
    const outside = runs.filter((r) => r.gap < margin_px - 1);
    assert.equal(outside.length, 0, `${paper}: ${outside.length} runs within 12 mm of the sheet's edge, the widest ` +
      `${((widest - 1) * 100).toFixed(1)} % wider than its characters`);
    assert.ok(widest < 1.01, `${paper}: a run ${((widest - 1) * 100).toFixed(1)} % wider than its characters`);
    if (b.pdf) {
      // Through the browser's own print path, too.
      const file = path.join(work, `${b.name}-${paper}.pdf`);
      fs.writeFileSync(file, await b.pdf());
      const printed = pdfSheets(file);
      assert.equal(printed.length, sheets.length, `${paper}: one printed sheet a page`);
      const edge = (12 * 72) / 25.4;
      for (const [n, sheet] of printed.entries()) {
        for (const w of sheet.words) {
          const gap = Math.min(w.left, w.top, sheet.width - w.right, sheet.height - w.bottom);
          assert.ok(gap >= edge - 0.5, `${paper} printed page ${n + 1}: "${w.text}" is ${gap.toFixed(1)} pt from an edge`);
        }
      }
    }
  }
  await b.keys(["Escape"]);
  await until(b, `document.getElementById("print-view").hidden`, "the print view closed");
});

// The page in Spanish: only Spanish's pack fetched, the lesson's screens and the page's own
// buttons in Spanish, the problem written as Spanish schools write it (the dividend first).
test("a longquo lesson in Spanish, with only its pack fetched and the page's buttons in Spanish", async (b) => {
  await b.goto(url + "?language=es");
  await screenShows(b, "¿Cómo te llamas?");
  const packs = await b.evaluate(`performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname)
    .filter((p) => p.startsWith("/lang/"))`);
  assert.deepEqual(packs, ["/lang/es.bin"]);
  assert.equal(await b.evaluate(`document.getElementById("keypad-toggle").textContent`), "Teclado");
  assert.equal(await b.evaluate(`document.getElementById("scores-download").textContent`), "Guardar los resultados");
  await b.keys(["E", "v", "a", "Enter", "3", "A", "Enter"]);
  await screenShows(b, "¡Hola, Eva!");
  await b.keys(["1"]);
  await screenShows(b, "¿Qué quieres hacer?");
  await b.keys(["4"]);
  await screenShows(b, "¿Cuántos problemas (2-10)?");
  await b.keys(["2", "Enter"]);
  await screenShows(b, "dividendo? (3-5)");
  await b.keys(["4"]);
  await screenShows(b, "divisor? (1-3)");
  await b.keys(["2"]);
  for (let i = 0; i < 2; ++i) {
    const text = await screenShows(b, (t) => (row(t, 9) || "").includes("Divide:"));
    const [dividend, divisor] = row(text, 13).split("~").filter((p) => /\d/.test(p)).map((p) => p.replace(/ /g, ""));
    for (const d of String(Number(dividend) / Number(divisor)).padStart(dividend.length, "0")) {
      await b.keys([d]);
      await sleep(30);
    }
    await screenShows(b, (t) => (row(t, 9) || "").includes("Eva!"));
    await sleep(300);
    await b.keys([" "]);
  }
  assert.match(await screenShows(b, "¿Qué eliges? (1-4)"), /Has acertado 2 de 2 problemas/);
  await b.goto(url + "?language=en");
  await screenShows(b, "What is your name?");
});

// ------------------------------------------------------------------ running them
async function start(name) {
  if (name === "Firefox") {
    if (!process.env.SLATE_FIREFOX) return { skipped: "no Firefox here" };
    return { browser: await firefox(process.env.SLATE_FIREFOX, work) };
  }
  if (!process.env.SLATE_WEBKIT_DRIVER) return { skipped: "no WebKitWebDriver here" };
  return { browser: await webkit(process.env.SLATE_WEBKIT_DRIVER, process.env.SLATE_WEBKIT_BROWSER, work) };
}

(async () => {
  let passed = 0, failed = 0;
  const only = (process.env.SLATE_BROWSERS || "Firefox,WebKit").split(",");
  for (const name of only) {
    const started = Date.now();
    let browser;
    try {
      const s = await start(name);
      if (s.skipped) {
        console.log(`skip ${name}: ${s.skipped}`);
        continue;
      }
      browser = s.browser;
    } catch (e) {
      console.log(`skip ${name}: it cannot start here: ${String(e.message || e).split("\n")[0]}`);
      continue;
    }
    await browser.preload();
    for (const k of Object.keys(figures)) delete figures[k];
    for (const t of tests) {
      try {
        await t.fn(browser);
        if (browser.gather) await browser.gather();
        assert.deepEqual(browser.errors, [], "errors in the page");
        console.log(`ok   ${name}: ${t.name}`);
        ++passed;
      } catch (e) {
        console.log(`FAIL ${name}: ${t.name}\n     ` + String(e.stack || e).split("\n").join("\n     "));
        browser.errors.length = 0;
        ++failed;
      }
    }
    await browser.close();
    const pct = (v) => (v === undefined ? "?" : ((v - 1) * 100).toFixed(1) + " %");
    const sound = figures.sound || {};
    console.log(`figures: ${name}: ${((Date.now() - started) / 1000).toFixed(1)} s; the widest printed run against ` +
      `its characters: letter ${pct(figures.letterWidest)}, A4 ${pct(figures.a4Widest)}; sound ${sound.context}, ` +
      `the slowest wake ${(sound.slowestWakeMs ?? 0).toFixed(0)} ms, ${sound.keptAwake ? "kept running" : "sleeps between tunes"}`);
  }
  console.log(`browsers: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
