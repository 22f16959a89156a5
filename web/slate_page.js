// SPDX-License-Identifier: GPL-3.0-or-later
// The page around Slate's console: the canvas, the speaker, the printed pages, and the
// results file kept in the browser. The device (platform/web/web_device.cpp) calls the
// functions of Module.slatePage; everything else here answers the page's buttons.
//
// This script runs before the program starts: it mounts the browser's storage (IndexedDB)
// as the working directory, so scores.DAT lives there and outlasts the page. Each write of
// the results file ends with fsync, which saves the whole folder back to IndexedDB.
(function () {
  "use strict";

  // ------------------------------------------------------------------ texts
  // The page's own texts go through the suite's catalogs as the programs' do (English until
  // the suite runs, and for a text the language's catalog lacks); a comment starting
  // "TRANSLATORS:" above a call goes into po/slate.pot, with the field the text stands in.
  function inModule(texts, call) {
    var pointers = texts.map(function (t) {
      var size = lengthBytesUTF8(t) + 1, at = Module._malloc(size);
      stringToUTF8(t, at, size);
      return at;
    });
    var out = UTF8ToString(call.apply(null, pointers));
    pointers.forEach(function (at) { Module._free(at); });
    return out;
  }
  function ready() { return typeof runtimeInitialized !== "undefined" && runtimeInitialized && !!Module._slate_tr; }
  function trc(context, text) { return ready() ? inModule([context, text], Module._slate_tr) : text; }
  function tr(text) { return trc("", text); }
  function tr_n(one, other, n) {
    return ready() ? inModule([one, other], function (a, b) { return Module._slate_tr_n(a, b, n); }) : n === 1 ? one : other;
  }
  // TEXT with each "{name}" replaced by its value, as the suite's fill does.
  function fill(text, values) {
    return text.replace(/\{([a-z]+)\}/g, function (all, name) { return name in values ? String(values[name]) : all; });
  }

  var DIR = "/slate";
  var SCORES = DIR + "/scores.DAT";
  var $ = function (id) { return document.getElementById(id); };

  // ------------------------------------------------------------------ storage
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DIR);
    FS.mount(IDBFS, {}, DIR);
    FS.chdir(DIR);
    addRunDependency("slate-storage");
    whenOnlyTab(function () {
      FS.syncfs(true, function (err) {
        if (err) {
          console.warn("slate: browser storage unavailable:", err);
          // TRANSLATORS: field: page status line, 90 characters, 1 line.
          say(tr("This browser keeps no results: its storage is switched off."));
        }
        removeRunDependency("slate-storage");
      });
    });
  });

  // Each tab holds its own copy of the folder and saves it whole, so two tabs running
  // at once would overwrite each other's results. Slate runs in one tab of a browser at
  // a time: another one waits, and starts (with the results as saved) once the first
  // is closed.
  function whenOnlyTab(then) {
    if (!navigator.locks) return then();
    var hold = function () {
      then();
      return new Promise(function () {});  // kept as long as the page lives
    };
    navigator.locks.request("slate-console", { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      // TRANSLATORS: field: page status line, 100 characters, 1 line.
      say(tr("Slate is open in another tab of this browser. It starts here when that tab is closed."));
      navigator.locks.request("slate-console", function () {
        // TRANSLATORS: field: page status line, 40 characters, 1 line.
        say(tr("Loading Slate") + "\u2026");
        return hold();
      });
    });
  }

  function saveStorage(then) {
    FS.syncfs(false, function (err) {
      // TRANSLATORS: field: page status line, 90 characters, 1 line.
      if (err) say(tr("The results could not be saved in this browser."));
      if (then) then(err);
    });
  }

  function readScores() {
    try {
      return FS.readFile(SCORES);
    } catch (e) {
      return null;  // no results yet
    }
  }

  function bytesToString(bytes) {
    var s = "";
    for (var i = 0; i < bytes.length; i += 8192) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, Math.min(bytes.length, i + 8192)));
    }
    return s;
  }

  // ------------------------------------------------------------------ screen
  var canvas = $("screen");
  var context = canvas.getContext("2d", { alpha: false });
  var image = context.createImageData(320, 200);
  var words = new Uint32Array(image.data.buffer);
  // The hues of colour numbers 0-3, as the program hands them over (ImageData is RGBA in
  // memory: ABGR words).
  var palette = [0, 0, 0, 0];

  function setPalette(rgb) {
    for (var i = 0; i < 4; ++i) {
      palette[i] = ((255 << 24) | (rgb[3 * i + 2] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i]) >>> 0;
    }
  }
  var drawn = false;

  function draw(pixels) {
    for (var i = 0; i < pixels.length; ++i) words[i] = palette[pixels[i] & 3];
    context.putImageData(image, 0, 0);
    if (!drawn) {
      drawn = true;
      if (!packFailedSaid) say(soundAllowed ? "" : soundStarts(), soundStarts);
      window.slateReadyAt = performance.now();
      // The browser takes a while to make its first audio context: once this picture is
      // on the screen, not when the first key wants an answer.
      requestAnimationFrame(function () { setTimeout(makeAudio, 0); });
    }
  }

  // ------------------------------------------------------------------ speaker
  // A square wave, as the console's speaker; browsers let sound start only after the
  // user has done something, so it starts with the first key and tunes played before are
  // not heard. Between sounds the audio context sleeps (a running one renders silence
  // all the time); it wakes for the next sound within a few milliseconds in most
  // browsers. Where a wake took longer (Firefox, WebKit: up to seconds), every tune after
  // a silence would start that late, so there the context is kept running instead. A
  // context that never starts (no sound device) is said once on the status line.
  var audio = null, volume = null, queueEnd = 0, notesPlayed = 0;
  var soundAllowed = false, asleep = false, waking = [], sleepTimer = null;
  var keptAwake = false, silentSaid = false, slowestWakeMs = 0;
  var besideEnd = 0;            // the context's time the read-aloud voice sounds until
  var MAX_QUEUED_SECONDS = 10;  // a sound that would wait longer is dropped
  var RAMP = 0.0015;            // seconds: no click when a tone starts or stops
  var SLEEP_AFTER = 1;          // seconds of silence before the audio context sleeps
  var SLOW_WAKE_MS = 100;       // a wake slower than this keeps the context running
  var NO_SOUND_AFTER_MS = 3000; // a context not running this long after the first key
  // TRANSLATORS: field: page status line, 60 characters, 1 line.
  function noSound() { return tr("No sound device: Slate runs silent."); }
  // TRANSLATORS: field: page status line, 60 characters, 1 line.
  function soundStarts() { return tr("Sound starts with your first key."); }

  // Resumes the context, measuring how long the browser takes to.
  function resumeAudio() {
    var asked = performance.now();
    return audio.resume().then(function () {
      slowestWakeMs = Math.max(slowestWakeMs, performance.now() - asked);
      if (slowestWakeMs > SLOW_WAKE_MS) keptAwake = true;
    });
  }

  function makeAudio() {
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (audio || !AudioContextClass) return;
    try {
      audio = new AudioContextClass();
    } catch (e) {
      return;
    }
    volume = audio.createGain();
    volume.gain.value = 0.12;
    volume.connect(audio.destination);
    if (!soundAllowed) audio.suspend();
  }

  function startAudio() {
    if (soundAllowed) return;
    soundAllowed = true;
    makeAudio();
    if (!audio) return;
    resumeAudio().then(sleepSoon, function () {});  // within the key's event, as browsers ask
    if (statusAgain === soundStarts) say("");
    setTimeout(function () {
      if (audio.state === "running" || silentSaid) return;
      silentSaid = true;
      say(noSound(), noSound);
    }, NO_SOUND_AFTER_MS);
  }

  // A key, a tap or a press of the key pad: sound may start, and the sentence being read
  // aloud stops (the child has moved on).
  function keyCame() {
    startAudio();
    if (window.slateSpeech) window.slateSpeech.cut();
  }

  // The audio context sleeps once the last note has been silent for SLEEP_AFTER.
  function sleepSoon() {
    clearTimeout(sleepTimer);
    if (keptAwake) return;
    var left = Math.max(0, Math.max(queueEnd, besideEnd) - audio.currentTime) + SLEEP_AFTER;
    sleepTimer = setTimeout(function () {
      if (waking.length || audio.currentTime < Math.max(queueEnd, besideEnd)) return sleepSoon();
      asleep = true;
      audio.suspend();
    }, left * 1000);
  }

  function sound(notes, beep) {
    if (!audio || !soundAllowed) return;
    if (beep && notes.length === 0) notes = [{ frequency: 800, length: 250, sounding: 250 }];
    whenAwake(function () { schedule(notes); });
  }

  // Runs `play` at once while the context runs, else once it has woken, in turn.
  function whenAwake(play) {
    if (audio.state === "running" && !asleep && !waking.length) return play();
    waking.push(play);
    if (waking.length > 1) return;
    asleep = false;
    resumeAudio().then(function () {
      var all = waking;
      waking = [];
      all.forEach(function (f) { f(); });
    }, function () {
      waking = [];  // the browser keeps it silent
    });
  }

  // The read-aloud voice (speech.js) sounds through the same context, beside the tones:
  // `start(context, destination)` runs once the context is awake and returns the seconds
  // it will sound, which the context stays awake for. False when sound may not start yet.
  function playBeside(start) {
    if (!audio || !soundAllowed) return false;
    whenAwake(function () {
      besideEnd = Math.max(besideEnd, audio.currentTime + start(audio, audio.destination));
      sleepSoon();
    });
    return true;
  }

  // The voice stopped before its end: the context may sleep after the tones alone.
  function quietBeside() {
    besideEnd = 0;
    if (audio) sleepSoon();
  }

  function schedule(notes) {
    var now = audio.currentTime;
    var t = Math.max(now + 0.005, queueEnd);
    if (t - now > MAX_QUEUED_SECONDS) return;
    notes.forEach(function (n) {
      var sounding = Math.min(n.sounding, n.length) / 1000;
      if (n.frequency > 0 && sounding > 0) {
        var tone = audio.createOscillator();
        tone.type = "square";
        tone.frequency.value = n.frequency;
        var envelope = audio.createGain();
        var ramp = Math.min(RAMP, sounding / 2);
        envelope.gain.setValueAtTime(0, t);
        envelope.gain.linearRampToValueAtTime(1, t + ramp);
        envelope.gain.setValueAtTime(1, t + sounding - ramp);
        envelope.gain.linearRampToValueAtTime(0, t + sounding);
        tone.connect(envelope);
        envelope.connect(volume);
        // Counted once it has sounded: a context that renders nothing never ends it.
        tone.onended = function () { ++notesPlayed; };
        tone.start(t);
        tone.stop(t + sounding + 0.01);
      }
      t += n.length / 1000;
    });
    queueEnd = t;
    sleepSoon();
  }

  // ------------------------------------------------------------------ printer
  // The printer stream laid out as the desktop lays out its PDF pages:
  // - a line end is "\r\n", a lone "\n" or a lone "\r";
  // - character 14 prints the rest of its line double wide (two columns a character);
  //   a line end or a form feed ends that, a wrap onto the next line does not;
  // - character 12 goes to the top of the next page, and a line end right after it
  //   belongs to it; on a page with nothing printed or fed yet it does nothing;
  // - a line past the 66th goes on at the top of the next page; a character that does
  //   not fit in the 80 columns goes on at column 1 of the next line;
  // - a letter of another language is its UTF-8 sequence, as the console writes it, in one
  //   column; character 127, and a byte that begins no well-formed sequence, print "?";
  // - other control characters print nothing;
  // - every stream makes at least one page.
  var COLUMNS = 80, LINES = 66;

  // The character of the UTF-8 sequence at bytes[i] and where the next begins; null for a
  // byte that begins none (a stray continuation byte, an overlong form, a surrogate, a code
  // past U+10FFFF, a sequence cut short), as the desktop's decoder reads them.
  function utf8At(bytes, i) {
    var b = bytes[i], extra, low = 0x80, high = 0xbf, code;
    if (b >= 0xc2 && b <= 0xdf) {
      extra = 1;
      code = b & 0x1f;
    } else if (b >= 0xe0 && b <= 0xef) {
      extra = 2;
      code = b & 0x0f;
      if (b === 0xe0) low = 0xa0;
      if (b === 0xed) high = 0x9f;
    } else if (b >= 0xf0 && b <= 0xf4) {
      extra = 3;
      code = b & 0x07;
      if (b === 0xf0) low = 0x90;
      if (b === 0xf4) high = 0x8f;
    } else {
      return null;
    }
    if (bytes.length - i <= extra) return null;
    for (var k = 1; k <= extra; ++k) {
      var c = bytes[i + k];
      if (c < (k === 1 ? low : 0x80) || c > (k === 1 ? high : 0xbf)) return null;
      code = code * 64 + (c & 0x3f);
    }
    return { text: String.fromCodePoint(code), next: i + extra + 1 };
  }

  function layOut(bytes) {
    var pages = [], page = { lines: [] };
    var row = 0, column = 0, wide = false, used = false, afterFormFeed = false, lastEnd = -1;
    function nextPage() {
      pages.push(page);
      page = { lines: [] };
      row = 0;
      used = false;
    }
    function lineFeed() {
      used = true;
      column = 0;
      if (++row >= LINES) nextPage();
    }
    function put(ch) {
      var width = wide ? 2 : 1;
      if (column > 0 && column + width > COLUMNS) lineFeed();
      used = true;
      var lines = page.lines;
      if (!lines.length || lines[lines.length - 1].row !== row) lines.push({ row: row, runs: [] });
      var runs = lines[lines.length - 1].runs, last = runs[runs.length - 1];
      if (!last || last.wide !== wide || lastEnd !== column) {
        last = { column: column, wide: wide, text: "" };
        runs.push(last);
      }
      last.text += ch;
      column += width;
      lastEnd = column;  // where the line's last run ends (a letter may be two UTF-16 units)
    }
    for (var i = 0; i < bytes.length; ++i) {
      var c = bytes[i];
      if (c === 13 || c === 10) {
        if (c === 13 && bytes[i + 1] === 10) ++i;
        if (afterFormFeed) {
          afterFormFeed = false;
        } else {
          wide = false;
          lineFeed();
        }
        continue;
      }
      afterFormFeed = false;
      if (c === 12) {
        wide = false;
        column = 0;
        if (used) nextPage();
        afterFormFeed = true;
      } else if (c === 14) {
        wide = true;
      } else if (c >= 128) {
        var letter = utf8At(bytes, i);
        put(letter ? letter.text : "?");
        if (letter) i = letter.next - 1;
      } else if (c >= 32) {
        put(c === 127 ? "?" : String.fromCharCode(c));
      }
    }
    if (used || !pages.length) pages.push(page);
    return pages;
  }

  var runs = [];  // the print runs of this visit, each {time, pages}

  // ------------------------------------------------------------------ paper
  // Each page goes on a sheet of A4 or letter, its 80 x 66 grid (8 x 11 inches) shrunk
  // evenly and centred until it keeps MARGIN_PT from every edge: office printers cannot
  // print the outer 4-6 mm of a sheet, and the letters stay 12 mm clear of the edges even
  // where the first line's tallest ones reach a little above it. Sizes are in points
  // (1/72 inch).
  var SHEETS = {
    a4: { width: 210 * 72 / 25.4, height: 297 * 72 / 25.4, css: "210mm 297mm" },
    letter: { width: 612, height: 792, css: "8.5in 11in" },
  };
  var GRID_WIDTH_PT = 576, GRID_HEIGHT_PT = 792;
  var MARGIN_PT = 13 * 72 / 25.4;
  var PAPER_KEY = "slate-paper";  // localStorage: the paper last chosen in this browser
  // The territories whose locales print on letter, as on the desktop; every other
  // prints on A4.
  var LETTER_TERRITORIES = ["BO", "CA", "CL", "CO", "CR", "GT", "MX", "NI", "PA", "PH", "PR", "SV", "US", "VE"];

  // The paper of the first language tag that names a territory ("en-GB", "zh-Hant-TW");
  // letter when none does.
  function paperOf(languages) {
    for (var i = 0; i < languages.length; ++i) {
      var parts = String(languages[i]).split(/[-_]/);
      for (var j = 1; j < parts.length; ++j) {
        if (/^[A-Za-z]{2}$/.test(parts[j])) {
          return LETTER_TERRITORIES.indexOf(parts[j].toUpperCase()) >= 0 ? "letter" : "a4";
        }
      }
    }
    return "letter";
  }

  function chosenPaper() {
    var saved = null;
    try {
      saved = localStorage.getItem(PAPER_KEY);
    } catch (e) {}
    if (SHEETS[saved]) return saved;
    return paperOf(navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""]);
  }
  var paper = chosenPaper();

  function setPaper(name) {
    if (!SHEETS[name]) return;
    paper = name;
    try {
      localStorage.setItem(PAPER_KEY, name);
    } catch (e) {}  // chosen for this visit only
    showPaper();
  }

  function showPaper() {
    $("print-paper").value = paper;
    // Through the sheet's rules: the class server's policy lets no new inline style apply.
    var sheet = $("print-paper-style").sheet;
    while (sheet.cssRules.length) sheet.deleteRule(0);
    sheet.insertRule("@page { size: " + SHEETS[paper].css + "; margin: 0; }", 0);
    if (runs.length && !$("print-view").hidden) renderRun(Number($("print-run").value));
  }

  // Where the grid sits on the sheet: its offset and scale.
  function gridPlace(name) {
    var sheet = SHEETS[name];
    var scale = Math.min(1, (sheet.width - 2 * MARGIN_PT) / GRID_WIDTH_PT, (sheet.height - 2 * MARGIN_PT) / GRID_HEIGHT_PT);
    return {
      left: (sheet.width - GRID_WIDTH_PT * scale) / 2,
      top: (sheet.height - GRID_HEIGHT_PT * scale) / 2,
      scale: scale,
    };
  }

  function printed(bytes) {
    var pages = layOut(bytes);
    runs.push({ time: new Date(), pages: pages });
    var select = $("print-run");
    var option = document.createElement("option");
    option.value = String(runs.length - 1);
    select.appendChild(option);
    runNames();
    $("printed-open").disabled = false;
    $("printed-open").classList.add("fresh");
    showPrintedCount();
    // TRANSLATORS: field: page status line, 60 characters, 1 line. {count} pages were printed;
    // {button} is the page's button that shows them, "Printed pages", in quotation marks.
    say(fill(tr_n("Printed {count} page: see {button}.", "Printed {count} pages: see {button}.", pages.length),
             { count: pages.length, button: "\u201c" + tr("Printed pages") + "\u201d" }));
  }

  // The print runs' list, in the language now in use.
  function runNames() {
    var options = $("print-run").options;
    for (var i = 0; i < options.length && i < runs.length; ++i) {
      // TRANSLATORS: field: page list item, 30 characters, 1 line. A print run: {number} its number,
      // {time} when it was printed.
      options[i].textContent = fill(tr_n("{number} ({count} page, {time})", "{number} ({count} pages, {time})",
                                         runs[i].pages.length),
                                    { number: i + 1, count: runs[i].pages.length, time: runs[i].time.toLocaleTimeString() });
    }
  }

  function showPrintedCount() {
    // TRANSLATORS: field: page button, 24 characters, 1 line. {count} print runs wait there.
    if (runs.length) $("printed-open").textContent = fill(tr("Printed pages ({count})"), { count: runs.length });
  }

  function renderRun(index) {
    var box = $("pages");
    box.textContent = "";
    var run = runs[index];
    if (!run) return;
    var place = gridPlace(paper);
    run.pages.forEach(function (p) {
      var sheet = document.createElement("div");
      sheet.className = "page " + paper;
      var grid = document.createElement("div");
      grid.className = "grid";
      grid.style.left = place.left + "pt";
      grid.style.top = place.top + "pt";
      grid.style.transform = "scale(" + place.scale + ")";
      p.lines.forEach(function (line) {
        line.runs.forEach(function (r) {
          var span = document.createElement("span");
          span.className = r.wide ? "run wide" : "run";
          span.style.left = (r.column / 10) + "in";
          span.style.top = (line.row / 6) + "in";
          span.textContent = r.text;
          grid.appendChild(span);
        });
      });
      sheet.appendChild(grid);
      box.appendChild(sheet);
    });
    // TRANSLATORS: field: page label, 12 characters, 1 line. How many pages the print run has.
    $("print-info").textContent = fill(tr_n("{count} page", "{count} pages", run.pages.length), { count: run.pages.length });
    $("print-run").value = String(index);
    fitRuns();
  }

  // Each character cell is a tenth of an inch, but a browser may round the font's advance
  // to whole pixels (WebKit draws 0.602 em at 16 px as 10 px, 4 % too wide) or use a wider
  // font: a line of 80 characters is measured and every run stretched or squeezed to
  // match. Only a shown view can be measured; the font arriving later measures again.
  function fitRuns() {
    var box = $("pages"), grid = box.querySelector(".grid");
    if (!grid || $("print-view").hidden) return;
    var probe = document.createElement("span");
    probe.className = "run";
    probe.style.visibility = "hidden";
    probe.textContent = new Array(81).join("M");
    grid.appendChild(probe);
    var drawn = probe.offsetWidth, wanted = 8 * 96;  // 8 inches of CSS pixels
    grid.removeChild(probe);
    if (drawn > 0) box.style.setProperty("--fit", String(wanted / drawn));
  }

  function openPrintView() {
    if (!runs.length) return;
    renderRun(runs.length - 1);
    $("printed-open").classList.remove("fresh");
    $("print-view").hidden = false;
    fitRuns();
    if (document.fonts) document.fonts.ready.then(fitRuns);
    $("print-now").focus();
  }

  function closePrintView() {
    $("print-view").hidden = true;
    document.activeElement && document.activeElement.blur();
  }

  // ------------------------------------------------------------------ the page's tools
  // Says TEXT on the status line; AGAIN, when given, says it anew in another language.
  var statusAgain = null;
  function say(text, again) {
    $("status").textContent = text;
    $("status").title = text;
    statusAgain = again || null;
  }

  // Buttons give the keyboard back to the console once clicked, so that Space and Enter
  // go to the program, not to the button again.
  function button(id, action) {
    $(id).addEventListener("click", function (e) {
      e.currentTarget.blur();
      action();
    });
  }

  // ------------------------------------------------------------------ how divisions are written
  // The list comes from the suite; the choice is kept in this browser, as the paper is.
  var NOTATION_KEY = "slate-notation";
  function notationNames() {
    var names = [];
    for (var i = 0; ; ++i) {
      var name = UTF8ToString(Module._slate_notation_name(i));
      if (!name) return names;
      names.push(name);
    }
  }
  var shownRuntimeInitialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (shownRuntimeInitialized) shownRuntimeInitialized();
    var names = notationNames(), select = $("notation"), saved = null;
    names.forEach(function (name, i) {
      var option = document.createElement("option");
      option.value = String(i);
      option.textContent = name;
      select.appendChild(option);
    });
    try {
      saved = localStorage.getItem(NOTATION_KEY);
    } catch (e) {}
    // The one chosen in this browser (the teacher's, in the list), else the class's (the class
    // server's --notation), else the language's.
    var index = names.indexOf(saved !== null ? saved : classDefault("slate-notation"));
    select.value = String(index);
    Module._slate_set_notation(index);
  };
  // The menu's "/" changed the notation: the list shows it, and the browser keeps it.
  function notationChosen(name) {
    var index = notationNames().indexOf(name);
    $("notation").value = String(index);
    try {
      localStorage.setItem(NOTATION_KEY, name);
    } catch (e) {}
  }
  $("notation").addEventListener("change", function (e) {
    var index = Number(e.target.value);
    Module._slate_set_notation(index);
    try {
      localStorage.setItem(NOTATION_KEY, index < 0 ? "" : e.target.options[e.target.selectedIndex].textContent);
    } catch (err) {}  // chosen for this visit only
    e.target.blur();  // the keys go to the console again
  });

  button("printed-open", openPrintView);
  button("print-close", closePrintView);
  button("print-now", function () { window.print(); });
  $("print-run").addEventListener("change", function (e) { renderRun(Number(e.target.value)); });
  $("print-paper").addEventListener("change", function (e) { setPaper(e.target.value); });
  showPaper();
  document.addEventListener("keydown", function (e) {
    if (!$("print-view").hidden && e.key === "Escape") closePrintView();
  });

  // A page from the class server sends each lesson there: the results are the class's,
  // not this browser's, so there is nothing here to save or bring back.
  if (document.querySelector('meta[name="slate-class-server"]')) {
    $("scores-download").hidden = true;
    $("scores-load-button").hidden = true;
  }

  button("scores-download", function () {
    var bytes = readScores();
    if (!bytes) {
      // TRANSLATORS: field: page status line, 90 characters, 1 line.
      say(tr("There are no results to save yet: they are kept from the first test lesson on."));
      return;
    }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = "scores.DAT";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  });

  // Why `bytes` cannot be a results file, or "" when they can be one: one or more 54-byte
  // records, each 15 bytes of class and 7 of name (any characters, blank-filled) and then
  // 32 digits of counts, which is all a program ever writes there.
  function notResults(bytes) {
    // TRANSLATORS: field: page status line, 40 characters, 1 line. Why a file is no results file.
    if (!bytes.length) return tr("it is empty.");
    // TRANSLATORS: field: page status line, 70 characters, 1 line. Why a file is no results file.
    if (bytes.length % 54 !== 0) return tr("its length is not a whole number of 54-byte records.");
    for (var at = 0; at < bytes.length; at += 54) {
      for (var i = at + 22; i < at + 54; ++i) {
        if (bytes[i] < 48 || bytes[i] > 57) {
          // TRANSLATORS: field: page status line, 80 characters, 1 line. Why a file is no results
          // file; {number} counts the file's records from 1.
          return fill(tr("record {number} has other characters than digits where its results belong."), { number: at / 54 + 1 });
        }
      }
    }
    return "";
  }

  button("scores-load-button", function () { $("scores-load").click(); });
  $("scores-load").addEventListener("change", function (e) {
    var file = e.target.files[0];
    e.target.value = "";
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var why = notResults(bytes);
      if (why) {
        // TRANSLATORS: field: page status line, 60 characters, 1 line. {file} is the file's name,
        // {why} one of the reasons above.
        say(fill(tr("{file} is no results file: {why}"), { file: file.name, why: why }));
        return;
      }
      // TRANSLATORS: field: page question, 90 characters, 1 line. {file} is the file's name.
      if (readScores() && !window.confirm(fill(tr("Replace the results kept in this browser with {file}?"), { file: file.name }))) return;
      FS.writeFile(SCORES, bytes);
      saveStorage(function (err) {
        if (!err) {
          // TRANSLATORS: field: page status line, 80 characters, 1 line. {file} is the file's name.
          say(fill(tr_n("Brought back the results of {count} child from {file}.",
                        "Brought back the results of {count} children from {file}.", bytes.length / 54),
                   { count: bytes.length / 54, file: file.name }));
        }
      });
    });
  });

  button("restart", function () { window.location.reload(); });

  // ------------------------------------------------------------------ touch
  // The page's own words for touch and for a screen reader, in one place, in the language
  // now in use.
  var TOUCH_TEXTS = {};
  function touchTexts() {
    TOUCH_TEXTS = {
      // TRANSLATORS: field: page key pad label, 8 characters, 1 line. The space bar's key: it goes on.
      goOn: tr("go on"),
      // TRANSLATORS: field: page key pad label, 8 characters, 1 line. The Escape key's: it stops.
      stop: tr("stop"),
      backspace: "\u232b",
      // TRANSLATORS: field: page key pad label, 20 characters, 1 line. The name a screen reader says
      // for the key that rubs out the last character.
      backspaceName: tr("Backspace"),
      // TRANSLATORS: field: page key pad label, 8 characters, 1 line. The Enter key.
      enter: tr("Enter"),
      // TRANSLATORS: field: page key pad label, 20 characters, 1 line. The name a screen reader says
      // for the space bar.
      space: tr("space"),
      // TRANSLATORS: field: page label, 30 characters, 1 line. What a screen reader calls the console.
      screen: tr("Slate's screen"),
      // TRANSLATORS: field: page label, 30 characters, 1 line. A screen reader says the screen's
      // text after it.
      screenSays: tr("Slate's screen shows: "),
    };
  }
  touchTexts();

  // The key pad: each button names its key as KeyboardEvent.key does, and its press goes
  // into the console as the keyboard's press of that key would (so a key the program
  // refuses beeps, as from a keyboard). The letters show while the program asks for a
  // name or a class.
  var PAD_KEYS = ["7", "8", "9", "Backspace", "4", "5", "6", "Escape", "1", "2", "3", "Enter", "0", "c", "y", "n", " "];
  var PAD_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ".split("");  // a name's letters, as labelled
  // How the keys without a character of their own reach the program (slate_pad_key).
  var PAD_CODES = { Enter: 13, Escape: 27, Backspace: 8 };
  var KEYPAD_KEY = "slate-keypad";  // localStorage: "shown" or "hidden", as last chosen

  // What a pad key types: its own key, but the language's letters for yes and no (S/N in
  // Spanish), as the programs' (Y/N) questions say them.
  function padKeyText(key) {
    if (key === "y") return trc("yes key", "y");
    if (key === "n") return trc("no key", "n");
    return key;
  }

  function padLabel(key) {
    if (key === "y" || key === "n") return [padKeyText(key).toUpperCase(), padKeyText(key).toUpperCase()];
    if (key === " ") return [TOUCH_TEXTS.goOn, TOUCH_TEXTS.space];
    if (key === "Escape") return [TOUCH_TEXTS.stop, "Esc"];
    if (key === "Backspace") return [TOUCH_TEXTS.backspace, TOUCH_TEXTS.backspaceName];
    if (key === "Enter") return [TOUCH_TEXTS.enter, TOUCH_TEXTS.enter];
    return [key.toUpperCase(), key.toUpperCase()];
  }

  function padButton(key, kind) {
    var b = document.createElement("button");
    var label = padLabel(key);
    b.type = "button";
    b.className = "pad-key " + kind;
    b.textContent = label[0];
    if (label[1] !== label[0]) b.setAttribute("aria-label", label[1]);
    b.dataset.key = key;
    // Under the screen the digits run 1 to 0 along a row, before the other keys.
    if (/^[0-9]$/.test(key) && kind === "digit") b.style.setProperty("--digit-order", key === "0" ? "10" : key);
    return b;
  }

  function buildKeypad() {
    var pad = $("keypad");
    var main = document.createElement("div");
    main.className = "pad-main";
    PAD_KEYS.forEach(function (k) {
      main.appendChild(padButton(k, k === " " ? "wide" : /^[0-9]$/.test(k) ? "digit" : "control"));
    });
    var letters = document.createElement("div");
    letters.className = "pad-letters";
    letters.id = "pad-letters";
    letters.hidden = true;
    PAD_LETTERS.forEach(function (k) { letters.appendChild(padButton(k, "letter")); });
    pad.appendChild(main);
    pad.appendChild(letters);
    pad.addEventListener("click", function (e) {
      var b = e.target.closest ? e.target.closest("button") : null;
      if (!b || !b.dataset.key) return;
      b.blur();  // Space and Enter from a keyboard go to the program, not to the button
      if (!$("print-view").hidden || !runtimeInitialized) return;
      keyCame();
      Module._slate_pad_key(PAD_CODES[b.dataset.key] || padKeyText(b.dataset.key).codePointAt(0));
    });
  }

  function padShown() { return !$("keypad").hidden; }

  // The pad takes room from the screen: beside it when the window is wider than tall,
  // under it otherwise (slate.css sizes the screen to what the pad leaves).
  function placeKeypad() {
    var pad = $("keypad"), root = document.documentElement;
    var beside = window.innerWidth > window.innerHeight;
    root.classList.toggle("pad-beside", beside);
    root.classList.toggle("pad-under", !pad.hidden && !beside);
    var rect = pad.hidden ? { width: 0, height: 0 } : pad.getBoundingClientRect();
    // Under the screen, the pad and the tool bar take the page's width, so their heights
    // do not change with the screen's size; what the tool bar takes beyond the two rows
    // the screen leaves it is the pad's too.
    var bar = $("toolbar").getBoundingClientRect().height;
    var barRows = 4.9 * parseFloat(getComputedStyle(root).fontSize);
    root.style.setProperty("--pad-w", (beside && !pad.hidden ? Math.ceil(rect.width) + 12 : 0) + "px");
    root.style.setProperty("--pad-h", (beside || pad.hidden ? 0 : Math.ceil(rect.height + Math.max(0, bar - barRows)) + 8) + "px");
  }

  function showKeypad(shown, remember) {
    $("keypad").hidden = !shown;
    $("keypad-toggle").setAttribute("aria-pressed", shown ? "true" : "false");
    if (remember) {
      try {
        localStorage.setItem(KEYPAD_KEY, shown ? "shown" : "hidden");
      } catch (e) {}  // for this visit only
    }
    placeKeypad();
  }

  function rememberedKeypad() {
    try {
      return localStorage.getItem(KEYPAD_KEY);
    } catch (e) {
      return null;
    }
  }

  // The pad's labels, again in the language now in use.
  function labelKeypad() {
    Array.prototype.forEach.call($("keypad").querySelectorAll("button"), function (b) {
      var label = padLabel(b.dataset.key);
      b.textContent = label[0];
      if (label[1] !== label[0]) b.setAttribute("aria-label", label[1]);
      else b.removeAttribute("aria-label");
    });
  }

  buildKeypad();
  button("keypad-toggle", function () { showKeypad(!padShown(), true); });
  (function () {
    var saved = rememberedKeypad();
    var coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    showKeypad(saved ? saved === "shown" : coarse, false);
    // A touch on a device that has not said it is one shows the pad, unless the pad was
    // hidden on purpose.
    window.addEventListener("touchstart", function () {
      if (!padShown() && rememberedKeypad() !== "hidden") showKeypad(true, false);
    }, { once: true, passive: true });
    window.addEventListener("resize", placeKeypad);
  })();

  // A tap or a click on the screen: where it falls on the console's 320 x 200 pixels, the
  // program decides what the screen offers there (the continue prompt, a numbered choice).
  canvas.addEventListener("pointerdown", function (e) {
    if (e.button !== 0 || !runtimeInitialized || !$("print-view").hidden) return;
    var r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    var x = Math.floor((e.clientX - r.left) * 320 / r.width);
    var y = Math.floor((e.clientY - r.top) * 200 / r.height);
    keyCame();
    if (Module._slate_tap(x, y) > 0) e.preventDefault();
  });

  // ------------------------------------------------------------------ screen reader
  // Each time the program waits for a key, the rows of the screen that changed since it
  // last waited are the question or message of this step: they go to the live region
  // (read out politely), and the canvas's text alternative is the whole screen's text.
  // Cells that are no letter (pictures) are left out.
  var readRows = [];

  function spokenRow(text) {
    return text.replace(/~+/g, " ").replace(/\s+/g, " ").trim();
  }

  function screenWaits() {
    var text = window.slateText();
    if (!text) return;
    var rows = text.split("\n").map(spokenRow);
    var changed = rows.filter(function (r, i) { return r && r !== readRows[i]; });
    readRows = rows;
    var whole = rows.filter(function (r) { return r; }).join(" ");
    canvas.setAttribute("aria-label", whole ? TOUCH_TEXTS.screenSays + whole : TOUCH_TEXTS.screen);
    if (changed.length) $("reader").textContent = changed.join(" ");
    $("pad-letters").hidden = !Module._slate_asks_for_letters();
    if (padShown()) placeKeypad();
  }

  // On an iPad, Safari deletes a site's storage after a week without a visit unless the
  // page may keep it (or was added to the home screen): the results are asked to stay.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { window.slatePersisted = granted; }, function () {});
  }

  // ------------------------------------------------------------------ the device's side
  // The program's sleep while it waits for a key or a pause: a timer (none when ms < 0), cut short by a key.
  var napEnd = null;
  function nap(ms, wake) {
    if (ms < 0) screenWaits();
    var timer = ms >= 0 ? setTimeout(function () { napEnd = null; wake(); }, ms) : null;
    napEnd = function () { clearTimeout(timer); napEnd = null; wake(); };
  }
  function wake() { if (napEnd) napEnd(); }

  // The language: the one chosen in this browser, else the class's (the class server's
  // --language), else the browser's own (best first), as a list for main, which takes the
  // first it ships; the chooser changes it and starts again.
  var LANGUAGE_KEY = "slate-language";  // localStorage: the language chosen in this browser
  function askedLanguages() {
    var asked = [];
    try {
      var saved = localStorage.getItem(LANGUAGE_KEY);
      if (saved) asked.push(saved);
    } catch (e) {}
    var classLanguage = classDefault("slate-language");
    if (classLanguage) asked.push(classLanguage);
    var browser = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    for (var i = 0; i < browser.length; i++) asked.push(String(browser[i]).replace("-", "_"));
    return asked.join(":");
  }
  function showLanguages() {
    var select = $("language");
    var lines = UTF8ToString(Module._slate_languages()).split("\n");
    var current = UTF8ToString(Module._slate_language());
    select.textContent = "";
    for (var i = 0; i < lines.length; i++) {
      if (!lines[i]) continue;
      var parts = lines[i].split("\t");
      var option = document.createElement("option");
      option.value = parts[0];
      option.textContent = parts[1];
      select.appendChild(option);
    }
    select.value = current;
  }
  $("language").addEventListener("change", function () {
    try {
      localStorage.setItem(LANGUAGE_KEY, $("language").value);
    } catch (e) {}  // chosen for this visit only: the browser keeps nothing
    var url = new URL(window.location.href);
    url.searchParams.set("language", $("language").value);
    window.location.replace(url.toString());
  });

  // The class server's default for the page ("" for none): a meta element it writes.
  function classDefault(name) {
    var meta = document.querySelector('meta[name="' + name + '"]');
    return meta ? meta.getAttribute("content") || "" : "";
  }

  // ------------------------------------------------------------------ language packs
  // Every language but English comes as lang/CODE.bin beside the page, fetched (and kept
  // by the browser as the page's other files are) when the suite asks for it, before the
  // language takes effect. One that cannot be had leaves the page in English, said once.
  var fetchedPack = null, packFailedSaid = false;
  function fetchPack(code) {
    return fetch("lang/" + encodeURIComponent(code) + ".bin").then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.arrayBuffer();
    }).then(function (buffer) {
      fetchedPack = new Uint8Array(buffer);
      return fetchedPack.length;
    }, function (e) {
      packFailed(code, String(e && e.message || e));
      return -1;
    });
  }
  function languageName(code) {
    var lines = UTF8ToString(Module._slate_languages()).split("\n");
    for (var i = 0; i < lines.length; ++i) {
      var parts = lines[i].split("\t");
      if (parts[0] === code) return parts[1];
    }
    return code;
  }
  // Said in English, the language the page then stays in.
  function packFailed(code, why) {
    console.warn("slate: the texts of " + code + " could not be loaded: " + why);
    if (packFailedSaid) return;
    packFailedSaid = true;
    say("The texts in " + languageName(code) + " could not be loaded: Slate goes on in English.");
  }

  // The page's fixed texts (index.html holds their English), in the language now in use.
  function showPageTexts(code) {
    document.documentElement.lang = code.replace("_", "-");
    touchTexts();
    labelKeypad();
    var text = function (id, t) { $(id).textContent = t; };
    var attribute = function (id, name, t) { $(id).setAttribute(name, t); };
    // TRANSLATORS: field: page button, 30 characters, 1 line. Over the screen once Slate has ended.
    text("restart", tr("Start Slate again"));
    // TRANSLATORS: field: page label, 16 characters, 1 line. Before the list of ways to write a division.
    text("notation-word", tr("Division"));
    // TRANSLATORS: field: page tooltip, 80 characters, 1 line. Of the list of ways to write a division.
    attribute("notation-label", "title", tr("How the tutors and the worksheets write a division"));
    // TRANSLATORS: field: page list item, 30 characters, 1 line. The first of the ways to write a
    // division: the one the language's schools use.
    $("notation").options[0].textContent = tr("as the language writes it");
    // TRANSLATORS: field: page button, 24 characters, 1 line. Shows the worksheets printed so far.
    if (!runs.length) text("printed-open", tr("Printed pages"));
    showPrintedCount();
    runNames();
    // TRANSLATORS: field: page button, 24 characters, 1 line.
    text("scores-download", tr("Save the results"));
    // TRANSLATORS: field: page tooltip, 90 characters, 1 line. Of the button "Save the results".
    attribute("scores-download", "title", tr("Saves the results kept in this browser as a file, scores.DAT"));
    // TRANSLATORS: field: page button, 30 characters, 1 line.
    text("scores-load-button", tr("Bring back saved results") + "\u2026");
    // TRANSLATORS: field: page tooltip, 100 characters, 1 line. Of the button "Bring back saved results...".
    attribute("scores-load-button", "title", tr("Puts the results of a saved scores.DAT in place of those kept in this browser"));
    // TRANSLATORS: field: page label, 20 characters, 1 line. What a screen reader calls the list of languages.
    attribute("language", "aria-label", tr("Language"));
    // TRANSLATORS: field: page tooltip, 80 characters, 1 line. Of the list of languages.
    attribute("language", "title", tr("The language of Slate's texts (remembered in this browser)"));
    // TRANSLATORS: field: page button, 16 characters, 1 line. Shows or hides the key pad.
    text("keypad-toggle", tr("Key pad"));
    // TRANSLATORS: field: page label, 20 characters, 1 line. What a screen reader calls the key pad.
    attribute("keypad", "aria-label", tr("Key pad"));
    // TRANSLATORS: field: page button, 20 characters, 1 line. Switches reading aloud on or off.
    text("speech-toggle", tr("Read aloud"));
    // TRANSLATORS: field: page tooltip, 90 characters, 1 line. Of the button "Read aloud".
    attribute("speech-toggle", "title", tr("Reads each question and message aloud (remembered in this browser)"));
    // TRANSLATORS: field: page label, 30 characters, 1 line. What a screen reader calls the print view.
    attribute("print-view", "aria-label", tr("Printed pages"));
    // TRANSLATORS: field: page button, 16 characters, 1 line. Opens the browser's printing.
    text("print-now", tr("Print") + "\u2026");
    // TRANSLATORS: field: page label, 16 characters, 1 line. Before the list of print runs.
    text("print-run-word", tr("Worksheet"));
    // TRANSLATORS: field: page label, 16 characters, 1 line. Before the list of paper sizes.
    text("print-paper-word", tr("Paper"));
    // TRANSLATORS: field: page list item, 16 characters, 1 line. The paper size of North America.
    $("print-paper").options[1].textContent = tr("Letter");
    // TRANSLATORS: field: page button, 24 characters, 1 line. Leaves the print view.
    text("print-close", tr("Back to Slate"));
    if (statusAgain) say(statusAgain(), statusAgain);
  }

  Module.slatePage = {
    fetchPack: fetchPack,
    takePack: function () {
      var bytes = fetchedPack;
      fetchedPack = null;
      return bytes;
    },
    packFailed: packFailed,
    language: function (code) {
      showPageTexts(code);
      if ($("language").options.length) $("language").value = code;
    },
    languages: function () {
      var fromAddress = new URL(window.location.href).searchParams.get("language");
      return (fromAddress ? fromAddress + ":" : "") + askedLanguages();
    },
    nap: nap,
    wake: wake,
    palette: setPalette,
    draw: draw,
    sound: sound,
    printed: printed,
    keysBlocked: function () { return !$("print-view").hidden; },
    keyPressed: keyCame,
    notation: function (name) { notationChosen(name); },
    program: function (name) {
      document.title = name === "menu" ? "Slate" : "Slate - " + name;
      if (name === "menu" && !$("language").options.length) showLanguages();
    },
    stopped: function (status) {
      // TRANSLATORS: field: page notice, 40 characters, 1 line. Over the screen when Slate ends.
      $("notice-text").textContent = status === 0 ? tr("Slate has ended.") :
          // TRANSLATORS: field: page notice, 40 characters, 1 line. When a program halted.
          status === 3 ? tr("Slate has stopped.") :
          // TRANSLATORS: field: page notice, 40 characters, 1 line.
          tr("Slate stopped after an error.");
      $("notice").hidden = false;
      say("");
    },
  };
  Module.printErr = function (text) { console.error(text); };

  // For scripts driving the page (and the curious): the screen's text, 25 lines of 40
  // characters joined by line ends; the results file's bytes as a string; the paper of
  // some languages; the printer's page layout of a byte string; the speaker's state.
  window.slateText = function () {
    return typeof Module._slate_text === "function" && runtimeInitialized ? UTF8ToString(Module._slate_text()) : "";
  };
  window.slateScores = function () {
    var bytes = runtimeInitialized ? readScores() : null;
    return bytes ? bytesToString(bytes) : "";
  };
  // The paper the print view starts with for a list of language tags.
  window.slatePaperOf = paperOf;
  window.slateLayout = function (text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 255;
    return layOut(bytes);
  };
  // The speaker's context for the read-aloud voice (speech.js): play and quiet as above;
  // start lets sound start, as a key does (the voice's button is pressed within its event).
  window.slateAudio = { play: playBeside, quiet: quietBeside, start: startAudio };
  // state: "off" until sound may start, then "running"; asleep: its audio context sleeps
  // between sounds.
  window.slateSound = function () {
    var on = soundAllowed && audio && audio.state !== "closed";
    return { state: on ? "running" : "off", asleep: !!audio && audio.state === "suspended", notes: notesPlayed,
      context: audio ? audio.state : "none", keptAwake: keptAwake, slowestWakeMs: slowestWakeMs };
  };
})();
