// SPDX-License-Identifier: GPL-3.0-or-later
// Read-aloud: window.slateSpeech, to which the device hands each sentence the program says.
// The page always gets the sentences; they sound only while the "Read aloud" button is on.
// Switched on, its worker (speech_worker.js) loads espeak-ng compiled to WebAssembly and the
// voice data of each language spoken on first use; while it is off, nothing of that is
// fetched. Each sentence comes back as 16-bit samples and plays through the speaker's audio
// context (window.slateAudio, slate_page.js) beside its tones; a new sentence, say(""), or
// a key cuts the one sounding.
// Nothing here runs a timer: it waits on fetches and on the audio it plays.
(function () {
  "use strict";

  var SPEECH_KEY = "slate-speech";  // localStorage: "on" while read-aloud is on in this browser
  var VOLUME = 0.9;

  var on = false;
  var worker = null;    // speech_worker.js, which loads espeak-ng and makes the samples
  var latest = 0;       // the number of the sentence that may sound; 0: none
  var count = 0;        // sentences said so far
  var lastSaid = null;  // {text, language}: the last sentence, spoken when speech is switched on
  var sounding = null;  // the sentence playing: {record, source, context, at}
  // What tests and the bench read (slateSpeech.state()): each sentence spoken, with its
  // samples and how many of them sounded; the files the worker fetched; a failure.
  var sentences = [], fetched = [], failure = "";
  var waiting = {};     // the record of each sentence the worker is making, by number

  // The worker, started when speech is switched on: the synthesis takes tens of
  // milliseconds, which the page's own thread keeps for keys and frames.
  function synthesiser() {
    if (!worker) {
      worker = new Worker(new URL("speech_worker.js", document.baseURI).href, { type: "module" });
      worker.onmessage = function (e) {
        var m = e.data;
        if (m.fetched) fetched.push(m.fetched);
        if (m.failure) {
          if (!failure) console.warn("slate: read-aloud unavailable:", m.failure);
          failure = m.failure;
        }
        if (!m.number) return;
        var record = waiting[m.number];
        delete waiting[m.number];
        if (record && m.samples) play(m.number, record, { rate: m.rate, samples: m.samples });
      };
    }
    return worker;
  }

  // Hands the worker a message; a browser that cannot start it stays silent (the device
  // calls say from the program, which must never see an exception).
  function ask(message) {
    try {
      synthesiser().postMessage(message);
    } catch (e) {
      if (!failure) console.warn("slate: read-aloud unavailable:", e);
      failure = String((e && e.message) || e);
    }
  }

  function play(number, record, sound) {
    var audio = window.slateAudio;
    if (number !== latest || !audio || !sound.samples.length) return;
    record.samples = sound.samples.length;
    audio.play(function (context, destination) {
      if (number !== latest) return 0;  // cut while the context woke
      var buffer = context.createBuffer(1, sound.samples.length, sound.rate);
      var channel = buffer.getChannelData(0);
      for (var i = 0; i < sound.samples.length; ++i) channel[i] = sound.samples[i] / 32768;
      var source = context.createBufferSource();
      source.buffer = buffer;
      var gain = context.createGain();
      gain.gain.value = VOLUME;
      source.connect(gain);
      gain.connect(destination);
      var playing = { record: record, source: source, context: context, at: context.currentTime + 0.005 };
      // Counted once they have sounded, as the speaker's notes are: a context that renders
      // nothing never ends the sentence.
      source.onended = function () {
        // Cut short: as far as the context had played it (its clock runs in render quanta).
        var heard = record.cut ? Math.round((context.currentTime - playing.at) * sound.rate) : record.samples;
        record.played = Math.max(0, Math.min(record.samples, heard));
        record.ended = true;
        if (sounding === playing) {
          sounding = null;
          audio.quiet();
        }
      };
      source.start(playing.at);
      sounding = playing;
      record.scheduledAt = performance.now();
      return sound.samples.length / sound.rate;
    });
  }

  function stopSounding() {
    if (!sounding) return;
    var playing = sounding;
    sounding = null;
    playing.record.cut = true;
    try {
      playing.source.stop();
    } catch (e) {}  // not started yet
    if (window.slateAudio) window.slateAudio.quiet();
  }

  function speak(text, language) {
    var number = ++count;
    latest = number;
    stopSounding();
    if (!text) return;
    var record = { text: text, language: language, saidAt: performance.now(), samples: 0, played: 0 };
    sentences.push(record);
    waiting = {};
    waiting[number] = record;
    ask({ number: number, text: text, language: language });
  }

  function say(text, language) {
    text = String(text || "");
    language = String(language || "en");
    lastSaid = text ? { text: text, language: language } : null;
    if (on) speak(text, language);
  }

  function cut() {
    latest = 0;
    stopSounding();
  }

  // ------------------------------------------------------------------ the button
  function remembered() {
    try {
      return localStorage.getItem(SPEECH_KEY) === "on";
    } catch (e) {
      return false;
    }
  }

  function switchTo(now, remember) {
    on = now;
    var button = document.getElementById("speech-toggle");
    if (button) button.setAttribute("aria-pressed", on ? "true" : "false");
    if (remember) {
      try {
        localStorage.setItem(SPEECH_KEY, on ? "on" : "off");
      } catch (e) {}  // for this visit only
    }
    if (!on) return cut();
    var chosen = document.getElementById("language");
    ask({ prepare: (lastSaid && lastSaid.language) || (chosen && chosen.value) || "" });
    // Switched on by the button: sound may start (this is the press's event), and the
    // sentence on the screen is read.
    if (remember && window.slateAudio) window.slateAudio.start();
    if (remember && lastSaid) speak(lastSaid.text, lastSaid.language);
  }

  function setUp() {
    var button = document.getElementById("speech-toggle");
    if (!button) return;
    button.addEventListener("click", function () {
      switchTo(!on, true);
      button.blur();  // the keys go to the console again
    });
    switchTo(remembered(), false);
  }

  window.slateSpeech = {
    // Speaks TEXT (UTF-8) in LANGUAGE (a catalog code: "en", "pt_BR") while speech is on,
    // cutting short the sentence sounding; an empty text only stops it.
    say: say,
    // Stops the sentence sounding, and drops one still being made.
    cut: cut,
    // Whether speech is on.
    on: function () { return on; },
    // For tests and the bench: the sentences spoken (text, language, saidAt, scheduledAt in
    // performance.now() ms, samples, played, cut, ended), the files fetched, a failure.
    state: function () {
      return { on: on, sentences: sentences.map(function (r) { return Object.assign({}, r); }),
        fetched: fetched.slice(), failure: failure };
    },
  };

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", setUp);
  else setUp();
})();
