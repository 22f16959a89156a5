// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's view for the README: a made-up class's lessons sent to the class server
// (fixed dates and results, so the picture is the same each time), then the view opened
// with the passcode and photographed.   node teacher_screenshot.js CHROMIUM URL PASSCODE PNG [REVIEW_DIR]
// With REVIEW_DIR, also the view 768 px wide (teacher-768.png) and its printout
// (teacher-print.pdf), to look at the page as a teacher with a small screen or a printer.
"use strict";
const { chromium } = require("playwright-core");

const [browserPath, url, passcode, png, review] = process.argv.slice(2);

// Each child: class, name, and per lesson [day of November 2026, program slot, exercise slot, right of 10].
const CLASS = [
  ["Room 5", "Anna", [[1, 2, 1, 6], [2, 2, 1, 5], [3, 2, 1, 8], [4, 2, 2, 4], [5, 2, 2, 7], [6, 2, 2, 6], [8, 2, 2, 8],
    [9, 2, 2, 9], [10, 1, 2, 10], [10, 1, 1, 7], [11, 1, 2, 8], [11, 3, 1, 7], [12, 1, 2, 10], [12, 3, 1, 9]]],  // a busy child
  ["Room 5", "Ben", [[1, 1, 1, 5], [2, 1, 2, 6], [4, 1, 2, 8], [8, 2, 1, 4], [11, 2, 1, 6]]],
  ["Room 5", "Chloe", [[2, 2, 1, 9], [3, 2, 2, 10], [8, 3, 1, 8], [9, 3, 2, 9], [10, 1, 2, 9]]],
  ["Room 5", "Dev", [[1, 1, 1, 3], [3, 1, 1, 4], [5, 1, 2, 5], [9, 1, 2, 7], [12, 2, 1, 5]]],
  ["Room 6", "Ema", [[2, 2, 1, 7], [4, 2, 2, 8], [9, 2, 2, 6], [11, 1, 2, 9]]],
  ["Room 6", "Finn", [[1, 1, 2, 10], [2, 2, 1, 9], [5, 2, 2, 10], [10, 3, 1, 6], [12, 3, 2, 8]]],
  ["Room 6", "Gus", [[3, 1, 1, 2], [5, 1, 1, 5], [10, 1, 2, 4], [11, 1, 1, 3], [12, 2, 1, 3]]],  // needs help
  ["Room 6", "Hana", [[1, 2, 1, 8], [4, 2, 2, 7], [8, 2, 2, 9], [11, 3, 1, 9], [12, 3, 2, 10]]],
];

(async () => {
  const browser = await chromium.launch({ executablePath: browserPath, headless: true,
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking"] });
  const context = await browser.newContext({ viewport: { width: 1180, height: 560 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  for (const [label, name, lessons] of CLASS) {
    for (const [i, [day, program_slot, exercise_slot, right]] of lessons.entries()) {
      const sent = await page.request.post(url + "api/record", { data: { label, name, program_slot, exercise_slot,
        problems: 10, right, date: `2026-11-${String(day).padStart(2, "0")}`, time: `10:${String(10 + i).padStart(2, "0")}:00` } });
      if (sent.status() !== 200) throw new Error("the server refused a lesson: " + sent.status());
    }
  }
  await page.goto(url + "teacher");
  await page.fill("#passcode", passcode);
  await page.click("button[type=submit]");
  await page.waitForFunction(() => window.slateClassShown >= 1);
  // Work set for Room 5 through the form, done since by two of its children.
  await page.fill("#assign-class", "Room 5");
  await page.selectOption("#assign-tutor", "longquo");
  await page.selectOption("#assign-mode", "4");
  await page.selectOption("#assign-dividend", "4");
  await page.selectOption("#assign-divisor", "2");
  await page.fill("#assign-problems", "8");
  await page.uncheck("#assign-free");
  const shown = await page.evaluate(() => window.slateClassShown);
  await page.click("#assign button[type=submit]");
  await page.waitForFunction((n) => window.slateClassShown > n, shown);
  for (const [name, right] of [["Anna", 7], ["Chloe", 8]]) {
    const sent = await page.request.post(url + "api/record", { data: { label: "Room 5", name, program_slot: 2,
      exercise_slot: 2, problems: 8, right } });
    if (sent.status() !== 200) throw new Error("the server refused a lesson: " + sent.status());
  }
  const done = await page.evaluate(() => window.slateClassShown);
  await page.waitForFunction((n) => window.slateClassShown > n, done, { timeout: 10000 });
  // Today's date, which those two lessons and the assignment carry, as a fixed day.
  await page.evaluate(() => {
    document.getElementById("status").textContent = "8 children shown.";
    const now = new Date(), two = (n) => String(n).padStart(2, "0");
    const today = now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate());
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (n.nodeValue.includes(today))
        n.nodeValue = n.nodeValue.replace(today, "2026-11-13").replace(/2026-11-13 \d\d:\d\d/, "2026-11-13 08:30");
    }
  });
  await page.screenshot({ path: png, fullPage: true });
  if (review) {
    // The class list open, with a list loaded that names a child who has not played.
    const list = await page.evaluate(() => window.slateClassShown);
    await page.evaluate(() => { document.getElementById("roster").open = true; });
    await page.setInputFiles("#list-file", { name: "class.csv", mimeType: "text/csv",
      buffer: Buffer.from("class,name\nRoom 5,Anna\nRoom 5,Ben\nRoom 5,Chloe\nRoom 5,Dev\nRoom 5,Ines\n") });
    await page.waitForFunction((n) => window.slateClassShown > n, list);
    await page.selectOption("#filter", "Room 5");
    await page.setViewportSize({ width: 768, height: 560 });
    await page.screenshot({ path: review + "/teacher-768.png", fullPage: true });
    await page.pdf({ path: review + "/teacher-print.pdf", preferCSSPageSize: true, printBackground: true });
  }
  await browser.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
