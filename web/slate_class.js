// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the class server. A page the class server handed out carries its
// marker (<meta name="slate-class-server">): each finished test lesson is then sent to the
// server, which records it in the class's scores.DAT. A lesson that cannot be sent is
// kept in the browser's storage, in order, and sent when the server answers again; the
// child's lesson never waits for it longer than a moment. After the child's name and class,
// the menu asks the server what the teacher set. A page opened anywhere else sends and
// asks nothing.
(function () {
  "use strict";

  var UNSENT = "slate-unsent-lessons";  // localStorage: the lessons still to send, oldest first
  var WAIT_MS = 1500;                   // the longest the lesson's end waits for an answer
  var REQUEST_MS = 10000;               // a request given up after this
  var RETRY_MS = 5000;                  // unsent lessons tried again this often

  var fromServer = !!document.querySelector('meta[name="slate-class-server"]');
  // The unsent lessons while the browser's storage refuses them (switched off, or full):
  // kept for as long as the page is open, and still sent.
  var inMemory = null;

  function unsent() {
    if (inMemory) return inMemory.slice();
    try {
      var list = JSON.parse(localStorage.getItem(UNSENT) || "[]");
      return Array.isArray(list) ? list : [];
    } catch (e) {
      return [];
    }
  }
  function keep(list) {
    try {
      localStorage.setItem(UNSENT, JSON.stringify(list));
      inMemory = null;
    } catch (e) {
      if (!inMemory) console.warn("slate: cannot keep unsent results in this browser's storage:", e);
      inMemory = list.slice();
    }
  }

  function two(n) { return (n < 10 ? "0" : "") + n; }
  function randomId() {
    var bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    return Array.prototype.map.call(bytes, function (b) { return (b < 16 ? "0" : "") + b.toString(16); }).join("");
  }

  // One lesson to the server: "sent", "refused" (it can never be taken) or "failed".
  function post(lesson) {
    var abort = typeof AbortController === "function" ? new AbortController() : null;
    var timer = setTimeout(function () { if (abort) abort.abort(); }, REQUEST_MS);
    return fetch("api/record", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(lesson),
      cache: "no-store",
      signal: abort ? abort.signal : undefined,
    }).then(function (response) {
      clearTimeout(timer);
      return response.ok ? "sent" : response.status === 400 ? "refused" : "failed";
    }, function () {
      clearTimeout(timer);
      return "failed";
    });
  }

  // Sends the unsent lessons in order; resolves to true once none is left.
  var sending = null;
  function sendUnsent() {
    if (sending) return sending;
    function next() {
      var list = unsent();
      if (!list.length) return Promise.resolve(true);
      var first = list[0];
      return post(first).then(function (outcome) {
        if (outcome === "failed") return false;
        if (outcome === "refused") console.warn("slate: the class server refused a result:", first);
        keep(unsent().filter(function (l) { return l.id !== first.id; }));
        return next();
      });
    }
    sending = next().then(function (done) {
      sending = null;
      return done;
    });
    return sending;
  }

  // LESSON_JSON: {label, name, program_slot, exercise_slot, problems, right,
  // problem_details[, assignment_id]} of a lesson that just ended (problem_details: each
  // problem, as the class server's check of a recording reads it); it goes to the server as
  // it is. Resolves to 1 when it was sent (or there is no server to send it
  // to), 0 when it waits to be sent.
  function lessonRecorded(lessonJson) {
    if (!fromServer) return Promise.resolve(1);
    var lesson = JSON.parse(lessonJson), now = new Date();
    lesson.date = now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate());
    lesson.time = two(now.getHours()) + ":" + two(now.getMinutes()) + ":" + two(now.getSeconds());
    lesson.id = randomId();
    keep(unsent().concat([lesson]));
    var waited = new Promise(function (resolve) { setTimeout(function () { resolve(false); }, WAIT_MS); });
    return Promise.race([sendUnsent(), waited]).then(function (sent) { return sent ? 1 : 0; });
  }

  // Who is in a tutor now, for the teacher's class table: the child's tutor from its start
  // to the next program (the menu, or another program); nothing is kept to send again.
  var playingNow = null;             // {label, name, program} told to the server
  function tellPlaying(who, playing, leaving) {
    fetch("api/playing", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ label: who.label, name: who.name, program: who.program, playing: playing }),
      credentials: "same-origin",
      keepalive: leaving === true
    }).catch(function () {});
  }
  function playing(program, tutor, label, name) {
    if (!fromServer) return;
    if (playingNow) tellPlaying(playingNow, false);
    playingNow = tutor && name ? { label: label, name: name, program: program } : null;
    if (playingNow) tellPlaying(playingNow, true);
  }

  // The work the teacher set for the child of LABEL and NAME, as the menu reads it
  // (menu/handover.h, parse_assigned_lesson): "ID PROGRAM MODE DIVIDEND_DIGITS
  // DIVISOR_DIGITS PROBLEMS FREE_AFTER DIVISORS"; "" when none is set, when the page came
  // from no server, or when the server does not answer within WAIT_MS (the menu then
  // shows its list as it always has).
  function assignment(label, name) {
    if (!fromServer) return Promise.resolve("");
    var abort = typeof AbortController === "function" ? new AbortController() : null;
    var asked = fetch("api/assignment?class=" + encodeURIComponent(label) + "&name=" + encodeURIComponent(name), {
      cache: "no-store",
      credentials: "same-origin",
      signal: abort ? abort.signal : undefined,
    }).then(function (response) {
      return response.ok ? response.json() : null;
    }).then(function (answer) {
      var a = answer && answer.assignment;
      if (!a) return "";
      var divisors = Array.isArray(a.divisors) && a.divisors.length ? a.divisors.join(",") : "-";
      return [a.id, a.program, a.mode, a.dividend_digits, a.divisor_digits, a.problems, a.free_after ? 1 : 0,
              divisors].join(" ");
    }, function () {
      return "";
    });
    var waited = new Promise(function (resolve) {
      setTimeout(function () {
        if (abort) abort.abort();
        resolve("");
      }, WAIT_MS);
    });
    return Promise.race([asked, waited]);
  }

  Module.slateClass = { lessonRecorded: lessonRecorded, playing: playing, assignment: assignment };
  // For scripts driving the page: how many lessons wait to be sent.
  window.slateUnsent = function () { return unsent().length; };

  if (fromServer) {
    setInterval(function () { if (unsent().length) sendUnsent(); }, RETRY_MS);
    window.addEventListener("online", function () { sendUnsent(); });
    if (unsent().length) sendUnsent();
    window.addEventListener("pagehide", function () { if (playingNow) tellPlaying(playingNow, false, true); });
  }
})();
