// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's view of the class: one row per child, a column per tutor and test mode
// (the columns the server sends with the class), each cell the latest test lesson and a
// small chart of every one kept, and the date of the child's last lesson. It reads
// /teacher/class.json every few seconds; everything a child typed is put on the page as
// text (textContent), never as markup.
(function () {
  "use strict";

  // The page's texts go through the suite's catalogs, looked up with the names the programs
  // use (scripts/update-pot.sh reads this file; a comment starting "TRANSLATORS:" above a call
  // goes into po/slate.pot): the server sends the teacher's language's translations
  // (texts.json), by their English, before anything is shown; a text they lack stays English.
  var translations = {};
  function trc(context, text) {
    return context === "teacher page" && Object.prototype.hasOwnProperty.call(translations, text) ? translations[text] : text;
  }
  // Every text of the page, made again once the translations have come; "{name}" stands for
  // what fill() puts in.
  var TEXT = {};
  function makeTexts() {
    TEXT = {
      // TRANSLATORS: the page's title and heading.
      title: trc("teacher page", "Slate: the class"),
      // TRANSLATORS: the label of the list that chooses the page's language.
      language: trc("teacher page", "Language"),
      // TRANSLATORS: the choice of the class filter (and of a printout's heading) that shows all classes.
      every_class: trc("teacher page", "Every class"),
      // TRANSLATORS: the button that prints the table.
      print: trc("teacher page", "Print"),
      // TRANSLATORS: the button that ends the teacher's session.
      log_out: trc("teacher page", "Log out"),
      loading: trc("teacher page", "Loading the class..."),
      // TRANSLATORS: {count} children are in the table; a language with several plural forms may write
      // a form that reads right for any number ("children shown: {count}.").
      shown_one: trc("teacher page", "{count} child shown."),
      shown_other: trc("teacher page", "{count} children shown."),
      // TRANSLATORS: {time} is the time of day of the last reading of the class.
      updated: trc("teacher page", "Updated {time}."),
      // TRANSLATORS: {why} is the server's own reason, in English.
      history_error: trc("teacher page", "The history cannot be read: {why}"),
      no_server: trc("teacher page", "The class server does not answer; trying again."),
      empty: trc("teacher page", "No results yet: each child appears here after a first test lesson."),
      // TRANSLATORS: the legend under the table; the three colours' names follow it.
      legend_cell: trc("teacher page",
          "Each cell: right answers of the problems in the child's latest test lesson of that tutor and mode, and the percent:"),
      legend_good: trc("teacher page", "80% and more"),
      legend_fair: trc("teacher page", "50% to 79%"),
      legend_poor: trc("teacher page", "below 50%"),
      // TRANSLATORS: {tutors} is the list of the tutors, each in its colour.
      legend_chart: trc("teacher page",
          "With it, a small chart of every such test lesson kept, oldest on the left, higher for a better percent; the dotted line is 50%, the big dot the latest ({tutors})."),
      legend_last: trc("teacher page", "Last lesson: the day of the child's latest test lesson."),
      // TRANSLATORS: after the flag that marks a child in the table.
      legend_help: trc("teacher page",
          "the child needs help (the last two test lessons of a tutor under 50%, or the latest one given up before its problems were done)."),
      // TRANSLATORS: a column of the table: the child's name.
      head_name: trc("teacher page", "Name"),
      // TRANSLATORS: a column of the table: the day of the child's latest test lesson.
      head_last: trc("teacher page", "Last lesson"),
      // TRANSLATORS: a child whose record names no class.
      no_class: trc("teacher page", "(no class)"),
      // TRANSLATORS: a printout's heading; {date} is YYYY-MM-DD.
      printed_every: trc("teacher page", "Every class, printed {date}"),
      printed_class: trc("teacher page", "Class {class}, printed {date}"),
      // TRANSLATORS: a chart's description for screen readers: one test lesson, {percents} its percent.
      chart_one: trc("teacher page", "{tutor}, {mode}: 1 test lesson, {percents}"),
      // TRANSLATORS: {count} test lessons, {percents} their percents one after the other.
      chart_other: trc("teacher page", "{tutor}, {mode}: {count} test lessons, oldest first: {percents}"),
      // TRANSLATORS: one dot of a chart: a test lesson's day, time and score.
      dot: trc("teacher page", "{date} {time}: {right} of {problems} ({percent}%)"),
      // TRANSLATORS: a test mode that its tutor does not name.
      mode_number: trc("teacher page", "Mode {mode}"),
      // TRANSLATORS: the heading of the form that sets work for a class or a child, and of its list.
      work_title: trc("teacher page", "Work set"),
      // TRANSLATORS: a column of the table, the class filter's label and a field of the work set.
      class: trc("teacher page", "Class"),
      // TRANSLATORS: the work set's field that chooses a child, or the whole class.
      child: trc("teacher page", "For"),
      whole_class: trc("teacher page", "the whole class"),
      tutor: trc("teacher page", "Tutor"),
      mode: trc("teacher page", "Mode"),
      dividend_digits: trc("teacher page", "Dividend digits"),
      divisor_digits: trc("teacher page", "Divisor digits"),
      divisors: trc("teacher page", "Divisors"),
      problems: trc("teacher page", "Problems"),
      // TRANSLATORS: a check box: after the work set, the child may choose what to do.
      free_after: trc("teacher page", "free choice afterwards"),
      // TRANSLATORS: the button that sets the work.
      set: trc("teacher page", "Set"),
      withdraw: trc("teacher page", "Withdraw"),
      // TRANSLATORS: {why} is the server's own reason, in English.
      refused: trc("teacher page", "Not set: {why}"),
      not_withdrawn: trc("teacher page", "Not withdrawn: {why}"),
      no_answer: trc("teacher page", "the class server does not answer"),
      // TRANSLATORS: whom work is set for.
      whom_class: trc("teacher page", "{class}, the whole class"),
      whom_child: trc("teacher page", "{class}: {name}"),
      // TRANSLATORS: the work set: the tutor, its mode and how many problems (at least 2).
      what: trc("teacher page", "{tutor}, {mode}, {problems} problems"),
      sizes_digits: trc("teacher page", "{dividend}-digit dividends, {divisor}-digit divisors"),
      // TRANSLATORS: {divisors} is a list of numbers ("3, 4").
      sizes_divisors: trc("teacher page", "divisors {divisors}"),
      then_free: trc("teacher page", "then free choice"),
      then_set: trc("teacher page", "no free choice"),
      // TRANSLATORS: when the work was set: {date} is YYYY-MM-DD, {time} HH:MM.
      set_on: trc("teacher page", "set {date} {time}"),
      // TRANSLATORS: before the list of the children who have done the work.
      done: trc("teacher page", "Done: "),
      done_one: trc("teacher page", "{name} {right}/{problems} ({percent}%)"),
      none_done: trc("teacher page", "Done: no one yet."),
      // TRANSLATORS: before the list of the children who have not started the work.
      not_started: trc("teacher page", "Not started: "),
      all_started: trc("teacher page", "Every child it reaches has done it."),
      // TRANSLATORS: the heading of the list of children who need help, and the flag's tip.
      help_title: trc("teacher page", "Needs help"),
      help_two_below_half: trc("teacher page", "{tutor}, the last two tests under 50%"),
      // TRANSLATORS: {date} is YYYY-MM-DD.
      help_gave_up: trc("teacher page", "{tutor}, a lesson given up on {date}"),
      // TRANSLATORS: the heading of the tools that load and change the class list.
      list_title: trc("teacher page", "The class list"),
      // TRANSLATORS: "class,name" is the file's first line, kept as it is.
      list_load: trc("teacher page", "Load a class list (CSV: class,name)"),
      not_played: trc("teacher page", "On the class list, not played yet: "),
      all_played: trc("teacher page", "Every child on the class list has played."),
      no_list: trc("teacher page", "No class list is loaded for this class."),
      // TRANSLATORS: a change of a child, between the child's name and the new name.
      rename: trc("teacher page", "rename to"),
      // TRANSLATORS: a change of a child, between the child's name and the other child's.
      merge: trc("teacher page", "is the same child as"),
      remove: trc("teacher page", "remove"),
      // TRANSLATORS: the button that makes the change of a child chosen.
      apply: trc("teacher page", "Change"),
      archive: trc("teacher page", "Archive {class} and start it empty"),
      archive_sure: trc("teacher page",
          "Archive {class}? Its results and history go to a dated folder beside the class's, and the class starts empty."),
      // TRANSLATORS: {child} is the class and the name ("5A / Ann").
      remove_sure: trc("teacher page", "Remove {child}? Its results and history go (until tomorrow an undo brings them back)."),
      undo: trc("teacher page", "Undo"),
      // TRANSLATORS: {change} is the server's own account of it, in English.
      undo_what: trc("teacher page", "Last change: {change}."),
      not_changed: trc("teacher page", "Not changed: {why}"),
      // TRANSLATORS: the table's last lines: each class's average percent.
      average: trc("teacher page", "Average of {class}"),
      // TRANSLATORS: beside a child's name while the child is in {tutor}.
      playing: trc("teacher page", "in {tutor} now"),
      // TRANSLATORS: {count} children are in a tutor at the moment.
      playing_count: trc("teacher page", "{count} in a tutor now."),
      // TRANSLATORS: the heading of the kinds of problems the class missed most.
      missed_title: trc("teacher page", "Problems most missed"),
      missed_by_divisor: trc("teacher page", "By divisor"),
      missed_by_step: trc("teacher page", "By the step that went wrong first"),
      // TRANSLATORS: {missed} of {problems} problems with {divisor} as their divisor were missed.
      missed_divisor: trc("teacher page", "{tutor}, divisor {divisor}: {missed} of {problems} missed"),
      // TRANSLATORS: {step} is the step of the written division ("product") that went wrong first.
      missed_step: trc("teacher page", "{tutor}, {mode}, {step}: first wrong in {missed} of {problems}"),
      // TRANSLATORS: a problem missed ("525/7") and the answers the child typed.
      example: trc("teacher page", "{problem} ({answers})"),
      example_blank: trc("teacher page", "{problem} (no answer)"),
      // TRANSLATORS: the heading of one child's test lessons, problem by problem.
      lessons_title: trc("teacher page", "{name} of {class}, problem by problem"),
      lesson: trc("teacher page", "Test lesson"),
      // TRANSLATORS: one test lesson to choose: its day, time, tutor, mode and score.
      lesson_choice: trc("teacher page", "{date} {time}, {tutor}, {mode}: {right}/{problems}"),
      close: trc("teacher page", "Close"),
      // TRANSLATORS: the heads of the table of a lesson's problems.
      problem: trc("teacher page", "Problem"),
      answers: trc("teacher page", "Answers"),
      right: trc("teacher page", "Right"),
      first_wrong_step: trc("teacher page", "First wrong step"),
      // TRANSLATORS: whether the child had the skip count (the table of the divisor's multiples) shown.
      skip_count: trc("teacher page", "Skip count"),
      seconds: trc("teacher page", "Seconds"),
      yes: trc("teacher page", "yes"),
      no: trc("teacher page", "no"),
      no_problems: trc("teacher page",
          "No problem of this lesson was kept (a page or a program from before problems were kept sent it)."),
      // TRANSLATORS: the steps of a written division, as the table of a lesson's problems names the first wrong one.
      step_quotient: trc("teacher page", "quotient digit"),
      step_product: trc("teacher page", "product"),
      step_subtraction: trc("teacher page", "subtraction"),
      step_bring_down: trc("teacher page", "bring down"),
      step_point: trc("teacher page", "decimal point"),
      // TRANSLATORS: in the legend: a click on a child's name in the table.
      legend_lessons: trc("teacher page", "A child's name opens its test lessons problem by problem.")
    };
  }
  makeTexts();
  // TEXT with each "{name}" replaced by VALUES[name].
  function fill(text, values) {
    return text.replace(/\{([a-z]+)\}/g, function (all, name) { return name in values ? String(values[name]) : all; });
  }

  // The teacher's language: the server's choice (the one chosen here, kept in a cookie, else
  // the browser's), with its translations put in the texts' place.
  var LANGUAGE_COOKIE = "slate-teacher-language";
  var languageTag = "en";
  function takeTexts(data) {
    translations = data.texts;
    makeTexts();
    languageTag = data.language.replace("_", "-");
    document.documentElement.lang = languageTag;
    var select = $("language");
    data.languages.forEach(function (l) { select.appendChild(option(l.code, l.name)); });
    select.value = data.language;
  }
  function showTexts() {
    document.title = TEXT.title;
    document.querySelectorAll("[data-text]").forEach(function (e) { e.textContent = TEXT[e.dataset.text]; });
    $("language").setAttribute("aria-label", TEXT.language);
    var chart = TEXT.legend_chart.split("{tutors}"), tutorsKey = $("tutors");
    tutorsKey.parentNode.insertBefore(document.createTextNode(chart[0]), tutorsKey);
    tutorsKey.parentNode.insertBefore(document.createTextNode(chart.slice(1).join("")), tutorsKey.nextSibling);
  }

  var POLL_MS = 3000;
  var ROOMY_ROWS = 30;             // up to this many children, a printout has room for larger charts
  var columns = [];                // {program, mode, title, mode_name, slot}, from the server
  var SVG = "http://www.w3.org/2000/svg";
  var $ = function (id) { return document.getElementById(id); };

  var children = [];               // {label, name, results: {key: row}, history: {key: [rows]}, last}
  var sort = { key: "label", up: true };
  var etag = null;
  var tutors = [];                 // {program, title, sizes: "digits"|"divisors", fewest, most}
  var assignments = [];            // what the teacher set, with who has done it
  var token = "";                  // the session's page token, sent with every change
  var help = [];                   // {label, name, program, reason, date}: who needs help
  var classList = [];              // {label, name}: the class list loaded
  var undoWhat = "";               // what an undo takes back, "" for nothing
  var playing = new Map();         // who(label, name) -> program, of the children in a tutor now
  var missed = { by_divisor: [], by_step: [] };  // the kinds of problems most missed

  function key(program, mode) { return program + " " + mode; }
  function percentOf(h) { return h.problems ? Math.round((100 * h.right) / h.problems) : 0; }
  // Today as YYYY-MM-DD, by this machine's clock, as the lessons' dates are written.
  function today() {
    var d = new Date(), two = function (n) { return String(n).padStart(2, "0"); };
    return d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate());
  }
  function who(label, name) { return label + "\u0000" + name; }
  function grade(percent) { return percent >= 80 ? "good" : percent >= 50 ? "fair" : "poor"; }
  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // ------------------------------------------------------------------ the data
  function gather(data) {
    var byChild = new Map();
    function child(label, name) {
      var k = who(label, name);
      if (!byChild.has(k)) byChild.set(k, { label: label, name: name, results: {}, history: {}, last: null });
      return byChild.get(k);
    }
    columns = data.columns;
    data.rows.forEach(function (r) { child(r.label, r.name).results[key(r.program, r.mode)] = r; });
    data.history.slice().sort(function (a, b) { return (a.date + a.time).localeCompare(b.date + b.time); })
      .forEach(function (h) {
        var c = child(h.label, h.name), k = key(h.program, h.mode);
        (c.history[k] = c.history[k] || []).push(h);
        c.last = h.date;
      });
    // A child in a tutor before any lesson of it is kept has a row too.
    (data.playing || []).forEach(function (p) { child(p.label, p.name); });
    children = Array.from(byChild.values());
    tutors = data.tutors || [];
    assignments = data.assignments || [];
    token = data.token || "";
    help = data.help || [];
    classList = data.class_list || [];
    undoWhat = data.undo || "";
    playing = new Map((data.playing || []).map(function (p) { return [who(p.label, p.name), p.program]; }));
    missed = data.missed || { by_divisor: [], by_step: [] };
  }

  function sortValue(c, k) {
    if (k === "label" || k === "name") return c[k].toLowerCase();
    if (k === "last") return c.last;
    var r = c.results[k];
    return r ? r.percent : null;
  }

  function sorted(list) {
    var k = sort.key, up = sort.up ? 1 : -1;
    return list.slice().sort(function (a, b) {
      var x = sortValue(a, k), y = sortValue(b, k);
      if (x === null || y === null) {
        if (x !== y) return x === null ? 1 : -1;  // empty cells last, either way
      } else if (x !== y) {
        return (x < y ? -1 : 1) * up;
      }
      return (a.label + a.name).localeCompare(b.label + b.name);
    });
  }

  // ------------------------------------------------------------------ the table
  function sortButton(text, k) {
    var th = element("th");
    th.scope = "col";
    var b = element("button", "sort", text);
    b.type = "button";
    b.dataset.key = k;
    if (sort.key === k) {
      th.setAttribute("aria-sort", sort.up ? "ascending" : "descending");
      b.classList.add(sort.up ? "up" : "down");
    }
    b.addEventListener("click", function () {
      sort = { key: k, up: sort.key === k ? !sort.up : k === "label" || k === "name" };
      render();
    });
    th.appendChild(b);
    return th;
  }

  function renderHead() {
    var head = $("class").tHead;
    head.textContent = "";
    var top = head.insertRow(), bottom = head.insertRow();
    var label = sortButton(TEXT.class, "label"), name = sortButton(TEXT.head_name, "name");
    label.rowSpan = name.rowSpan = 2;
    top.appendChild(label);
    top.appendChild(name);
    for (var i = 0; i < columns.length; ) {
      var span = 1;
      while (i + span < columns.length && columns[i + span].program === columns[i].program) ++span;
      var group = element("th", "program", columns[i].title);
      group.colSpan = span;
      group.scope = "colgroup";
      top.appendChild(group);
      i += span;
    }
    var last = sortButton(TEXT.head_last, "last");
    last.rowSpan = 2;
    top.appendChild(last);
    columns.forEach(function (c) { bottom.appendChild(sortButton(c.mode_name, key(c.program, c.mode))); });
  }

  // The latest result of one tutor and mode, and below it the chart of every one kept.
  function scoreCell(r, history, column) {
    var td = element("td", "score slot-" + column.slot);
    if (!r) {
      td.classList.add("none");
      td.appendChild(element("span", "right", "\u2013"));
    } else {
      td.classList.add(grade(r.percent));
      td.appendChild(element("span", "right", r.right + "/" + r.problems));
      td.appendChild(document.createTextNode(" "));
      td.appendChild(element("span", "percent", r.percent + "%"));
    }
    if (history && history.length) td.appendChild(chart(history, column));
    return td;
  }

  // One tutor and mode's test lessons, oldest on the left, each a dot at its percent, on a
  // line with a mark at 50%: a single line in a cell, so even a busy child's reads at a glance.
  function chart(history, column) {
    var W = 60, H = 20, PAD = 2.5;
    var svg = document.createElementNS(SVG, "svg");
    svg.setAttribute("viewBox", "0 0 " + W + " " + H);
    svg.setAttribute("class", "chart");
    svg.setAttribute("role", "img");
    var percents = history.map(percentOf);
    var title = document.createElementNS(SVG, "title");
    title.textContent = fill(history.length === 1 ? TEXT.chart_one : TEXT.chart_other, { tutor: column.title,
        mode: column.mode_name, count: history.length, percents: percents.join("%, ") + "%" });
    svg.appendChild(title);
    var step = history.length > 1 ? (W - 2 * PAD) / (history.length - 1) : 0;
    var x = function (i) { return history.length > 1 ? PAD + i * step : W / 2; };
    var y = function (percent) { return H - PAD - (percent / 100) * (H - 2 * PAD); };
    var guide = document.createElementNS(SVG, "line");
    guide.setAttribute("x1", 0);
    guide.setAttribute("x2", W);
    guide.setAttribute("y1", y(50));
    guide.setAttribute("y2", y(50));
    guide.setAttribute("class", "guide");
    svg.appendChild(guide);
    var points = percents.map(function (p, i) { return x(i).toFixed(1) + "," + y(p).toFixed(1); });
    if (points.length > 1) {
      var line = document.createElementNS(SVG, "polyline");
      line.setAttribute("points", points.join(" "));
      line.setAttribute("class", "line");
      svg.appendChild(line);
    }
    history.forEach(function (h, i) {
      var dot = document.createElementNS(SVG, "circle");
      dot.setAttribute("cx", x(i).toFixed(1));
      dot.setAttribute("cy", y(percents[i]).toFixed(1));
      dot.setAttribute("r", i === history.length - 1 ? 2.2 : 1.5);  // the latest stands out
      var tip = document.createElementNS(SVG, "title");
      tip.textContent = fill(TEXT.dot, { date: h.date, time: h.time.slice(0, 5), right: h.right, problems: h.problems,
          percent: percents[i] });
      dot.appendChild(tip);
      svg.appendChild(dot);
    });
    return svg;
  }

  function renderBody() {
    var body = $("class").tBodies[0];
    body.textContent = "";
    var label = $("filter").value;
    var shown = sorted(children.filter(function (c) { return label === "" || c.label === label; }));
    shown.forEach(function (c) {
      var tr = body.insertRow();
      tr.dataset.child = c.label + " / " + c.name;
      tr.appendChild(element("td", "label", c.label));
      var name = element("th", "name");
      var open = element("button", "child", c.name);
      open.type = "button";
      open.addEventListener("click", function () { openLessons(c); });
      name.appendChild(open);
      name.scope = "row";
      if (playing.has(who(c.label, c.name))) {
        var t = tutorOf(playing.get(who(c.label, c.name)));
        tr.classList.add("playing");
        name.appendChild(document.createTextNode(" "));
        name.appendChild(element("span", "playing-now", fill(TEXT.playing, { tutor: t ? t.title : playing.get(who(c.label, c.name)) })));
      }
      var marks = helpOf(c);
      // The flag is the style's (::after), so that the cell's text stays the child's name.
      if (marks.length) {
        tr.classList.add("needs-help");
        name.classList.add("help-mark");
        name.title = TEXT.help_title + ": " + marks.map(helpText).join("; ");
      }
      tr.appendChild(name);
      columns.forEach(function (col) {
        var k = key(col.program, col.mode);
        tr.appendChild(scoreCell(c.results[k], c.history[k], col));
      });
      tr.appendChild(element("td", "last", c.last || "\u2013"));
    });
    renderAverages(shown);
    $("class").classList.toggle("several-classes", new Set(shown.map(function (c) { return c.label; })).size > 1);
    $("class").classList.toggle("roomy", shown.length <= ROOMY_ROWS);
    $("empty").hidden = children.length > 0;
    $("class").hidden = children.length === 0;
    return shown.length;
  }

  // Each class's average percent per tutor and mode, of the children shown that have one.
  function renderAverages(shown) {
    var foot = $("class").tFoot;
    foot.textContent = "";
    Array.from(new Set(shown.map(function (c) { return c.label; }))).sort().forEach(function (label) {
      var tr = foot.insertRow();
      tr.className = "average";
      var head = element("th", "", fill(TEXT.average, { class: label || TEXT.no_class }));
      head.colSpan = 2;
      head.scope = "row";
      tr.appendChild(head);
      columns.forEach(function (col) {
        var k = key(col.program, col.mode), sum = 0, n = 0;
        shown.forEach(function (c) {
          if (c.label === label && c.results[k]) { sum += c.results[k].percent; ++n; }
        });
        var td = element("td", "score slot-" + col.slot, n ? Math.round(sum / n) + "%" : "\u2013");
        if (n) td.classList.add(grade(Math.round(sum / n)));
        tr.appendChild(td);
      });
      tr.appendChild(element("td"));
    });
  }

  function renderFilter() {
    var select = $("filter"), chosen = select.value;
    var labels = Array.from(new Set(children.map(function (c) { return c.label; }))).sort();
    while (select.options.length > 1) select.remove(1);
    labels.forEach(function (l) {
      var o = element("option", "", l === "" ? TEXT.no_class : l);
      o.value = l;
      select.appendChild(o);
    });
    select.value = labels.indexOf(chosen) >= 0 ? chosen : "";
  }

  // What a printout says of itself: which class, and when.
  function renderPrinted() {
    var label = $("filter").value;
    $("printed").textContent = label === "" ? fill(TEXT.printed_every, { date: today() })
                                            : fill(TEXT.printed_class, { class: label || TEXT.no_class, date: today() });
  }

  function renderLegend() {
    var keys = $("tutors");
    keys.textContent = "";
    columns.forEach(function (c, i) {
      if (i > 0 && columns[i - 1].program === c.program) return;
      if (keys.childNodes.length) keys.appendChild(document.createTextNode(", "));
      keys.appendChild(element("span", "key slot-" + c.slot, c.title));
    });
  }

  function render() {
    renderHelp();
    renderHead();
    renderPrinted();
    var shown = renderBody();
    $("status").textContent = children.length ? fill(shown === 1 ? TEXT.shown_one : TEXT.shown_other, { count: shown }) + " " +
        fill(TEXT.updated, { time: new Date().toLocaleTimeString(languageTag) }) +
        (playing.size ? " " + fill(TEXT.playing_count, { count: playing.size }) : "") : "";
  }

  // ------------------------------------------------------------------ who needs help
  function helpOf(c) { return help.filter(function (m) { return m.label === c.label && m.name === c.name; }); }
  function helpText(m) {
    var t = tutorOf(m.program), title = t ? t.title : m.program;
    return m.reason === "gave_up" ? fill(TEXT.help_gave_up, { tutor: title, date: m.date })
                               : fill(TEXT.help_two_below_half, { tutor: title });
  }

  // At the top, each child marked, with why, for the class chosen.
  function renderHelp() {
    var label = $("filter").value, list = $("help-list");
    $("help-title").textContent = TEXT.help_title;
    list.textContent = "";
    var byChild = new Map();
    help.filter(function (m) { return label === "" || m.label === label; }).forEach(function (m) {
      var k = who(m.label, m.name);
      if (!byChild.has(k)) byChild.set(k, []);
      byChild.get(k).push(m);
    });
    byChild.forEach(function (marks) {
      var li = element("li");
      li.appendChild(element("span", "who", marks[0].label + " / " + marks[0].name));
      li.appendChild(document.createTextNode(": " + marks.map(helpText).join("; ")));
      list.appendChild(li);
    });
    $("help").hidden = byChild.size === 0;
  }

  // ------------------------------------------------------------------ problems missed, and a child's lessons
  function titleOf(program) {
    var t = tutorOf(program);
    return t ? t.title : program;
  }
  function stepName(step) { return TEXT["step_" + step] || step; }
  function examples(list) {
    return list.map(function (p) {
      return p.answers.length ? fill(TEXT.example, { problem: p.problem, answers: p.answers.join(" ") })
                              : fill(TEXT.example_blank, { problem: p.problem });
    }).join(", ");
  }

  function renderMissed() {
    $("missed-title").textContent = TEXT.missed_title;
    $("missed-divisor-title").textContent = TEXT.missed_by_divisor;
    $("missed-step-title").textContent = TEXT.missed_by_step;
    function list(id, kinds, text) {
      var ul = $(id);
      ul.textContent = "";
      kinds.forEach(function (k) {
        var li = element("li", "", text(k));
        if (k.examples.length) li.appendChild(element("span", "examples", ": " + examples(k.examples)));
        ul.appendChild(li);
      });
      ul.parentNode.hidden = kinds.length === 0;
    }
    list("missed-divisor", missed.by_divisor, function (k) {
      return fill(TEXT.missed_divisor, { tutor: titleOf(k.program), divisor: k.kind, missed: k.missed,
        problems: k.problems });
    });
    list("missed-step", missed.by_step, function (k) {
      return fill(TEXT.missed_step, { tutor: titleOf(k.program), mode: modeName(k.program, k.mode),
        step: stepName(k.kind), missed: k.missed, problems: k.problems });
    });
    $("missed").hidden = missed.by_divisor.length + missed.by_step.length === 0;
  }

  // The child's test lessons, latest first, to choose one of; the latest is shown at once.
  function openLessons(c) {
    var lessons = [];
    Object.keys(c.history).forEach(function (k) { lessons = lessons.concat(c.history[k]); });
    lessons.sort(function (a, b) { return (b.date + b.time).localeCompare(a.date + a.time); });
    $("lessons-title").textContent = fill(TEXT.lessons_title, { name: c.name, class: c.label });
    var choice = $("lesson-choice");
    choice.textContent = "";
    lessons.forEach(function (h, i) {
      var o = element("option", "", fill(TEXT.lesson_choice, { date: h.date, time: h.time.slice(0, 5),
        tutor: titleOf(h.program), mode: modeName(h.program, h.mode), right: h.right, problems: h.problems }));
      o.value = String(i);
      choice.appendChild(o);
    });
    choice.onchange = function () { showLesson(lessons[Number(choice.value)]); };
    $("lessons").hidden = false;
    $("lesson").tBodies[0].textContent = "";
    $("lesson-none").hidden = true;
    if (lessons.length) showLesson(lessons[0]);
    $("lessons").scrollIntoView({ block: "nearest" });
  }

  function showLesson(h) {
    var q = new URLSearchParams({ date: h.date, time: h.time, label: h.label, name: h.name, program: h.program,
      mode: String(h.mode) });
    return fetch("/teacher/lesson.json?" + q.toString(), { cache: "no-store", credentials: "same-origin" })
      .then(function (r) {
        if (r.status === 401) {
          window.location.href = "/teacher/login";
          return;
        }
        if (!r.ok) throw new Error("status " + r.status);
        return r.json().then(function (data) {
          var body = $("lesson").tBodies[0];
          body.textContent = "";
          data.problems.forEach(function (p) {
            var tr = body.insertRow();
            tr.appendChild(element("td", "problem", p.problem));
            tr.appendChild(element("td", "answers", p.answers.join(" ")));
            tr.appendChild(element("td", p.right ? "right" : "wrong", p.right ? TEXT.yes : TEXT.no));
            tr.appendChild(element("td", "step", p.first_wrong_step ? stepName(p.first_wrong_step) : "\u2013"));
            tr.appendChild(element("td", "skip", p.skip_count ? TEXT.yes : TEXT.no));
            tr.appendChild(element("td", "seconds", p.seconds.toFixed(1)));
          });
          $("lesson-none").textContent = TEXT.no_problems;
          $("lesson-none").hidden = data.problems.length > 0;
          $("lesson").hidden = data.problems.length === 0;
          window.slateLessonShown = (window.slateLessonShown || 0) + 1;  // for scripts: the lesson is up
        });
      })
      .catch(function () { $("status").textContent = TEXT.no_server; });
  }

  function setUpLessons() {
    $("lessons-close").addEventListener("click", function () { $("lessons").hidden = true; });
  }

  // ------------------------------------------------------------------ the class list
  var rosterReady = false;
  function setUpRoster() {
    if (rosterReady) return;
    rosterReady = true;
    $("list-file").addEventListener("change", function () {
      var file = $("list-file").files[0];
      if (!file) return;
      file.text().then(function (csv) {
        $("list-file").value = "";
        return listChange("load", { csv: csv });
      });
    });
    $("list-action").addEventListener("change", renderRosterChoice);
    $("list-change").addEventListener("submit", function (e) {
      e.preventDefault();
      var c = JSON.parse($("list-child").value || "null"), action = $("list-action").value;
      if (!c) return;
      if (action === "remove" && !window.confirm(fill(TEXT.remove_sure, { child: c.label + " / " + c.name }))) return;
      var body = { label: c.label, name: c.name };
      if (action === "rename") body.new_name = $("list-new-name").value;
      if (action === "merge") body.into = $("list-into").value;
      listChange(action, body);
    });
    $("list-archive").addEventListener("click", function () {
      var label = $("filter").value;
      if (label && window.confirm(fill(TEXT.archive_sure, { class: label }))) listChange("archive", { label: label });
    });
    $("list-undo-button").addEventListener("click", function () { listChange("undo", {}); });
    $("roster").hidden = false;
  }

  function listChange(action, body) {
    $("list-message").textContent = "";
    return post("/teacher/list/" + action, body, function (why) {
      $("list-message").textContent = fill(TEXT.not_changed, { why: why });
    });
  }

  // Every child of the class chosen, from the results, the history and the class list.
  function rosterChildren() {
    var label = $("filter").value, seen = new Set(), out = [];
    children.concat(classList).forEach(function (c) {
      var k = who(c.label, c.name);
      if ((label === "" || c.label === label) && !seen.has(k)) { seen.add(k); out.push({ label: c.label, name: c.name }); }
    });
    return out.sort(function (a, b) { return (a.label + "\u0000" + a.name).localeCompare(b.label + "\u0000" + b.name); });
  }

  function renderRosterChoice() {
    var action = $("list-action").value;
    $("list-new-name").hidden = action !== "rename";
    $("list-into").hidden = action !== "merge";
    var c = JSON.parse($("list-child").value || "null"), into = $("list-into"), chosen = into.value;
    into.textContent = "";
    rosterChildren().forEach(function (o) {
      if (c && o.label === c.label && o.name !== c.name) into.appendChild(option(o.name, o.name));
    });
    into.value = chosen;
  }

  function renderRoster() {
    setUpRoster();
    var label = $("filter").value, select = $("list-child"), chosen = select.value;
    select.textContent = "";
    rosterChildren().forEach(function (c) {
      select.appendChild(option(JSON.stringify({ label: c.label, name: c.name }), c.label + " / " + c.name));
    });
    select.value = chosen;
    if (select.selectedIndex < 0) select.selectedIndex = 0;
    renderRosterChoice();
    var played = new Set(children.map(function (c) { return who(c.label, c.name); }));
    var listed = classList.filter(function (c) { return label === "" || c.label === label; });
    var waiting = listed.filter(function (c) { return !played.has(who(c.label, c.name)); });
    $("not-played").textContent = !listed.length ? TEXT.no_list : waiting.length ?
        TEXT.not_played + waiting.map(function (c) { return c.name; }).join(", ") : TEXT.all_played;
    $("list-archive").hidden = label === "";
    $("list-archive").textContent = fill(TEXT.archive, { class: label });
    $("list-undo").hidden = undoWhat === "";
    $("list-undo-what").textContent = fill(TEXT.undo_what, { change: undoWhat });
  }

  // ------------------------------------------------------------------ the work set
  function option(value, text) {
    var o = element("option", "", text);
    o.value = value;
    return o;
  }
  function tutorOf(program) {
    return tutors.filter(function (t) { return t.program === program; })[0];
  }
  function modeName(program, mode) {
    var c = columns.filter(function (c) { return c.program === program && c.mode === mode; })[0];
    return c ? c.mode_name : fill(TEXT.mode_number, { mode: mode });
  }
  function slotOf(program) {
    var c = columns.filter(function (c) { return c.program === program; })[0];
    return c ? c.slot : 0;
  }

  // The divisor digits a dividend of DIGITS allows, as the tutors ask them.
  function divisorDigits(digits) { return digits === 3 ? [1, 2] : digits === 4 ? [1, 2, 3] : [2, 3]; }

  var formReady = false;
  function setUpForm() {
    if (formReady || !tutors.length) return;
    formReady = true;
    $("work-title").textContent = TEXT.work_title;
    tutors.forEach(function (t) { $("assign-tutor").appendChild(option(t.program, t.title)); });
    [3, 4, 5].forEach(function (d) { $("assign-dividend").appendChild(option(d, String(d))); });
    $("assign-dividend").value = "4";
    for (var d = 1; d <= 9; ++d) {
      var box = element("input");
      box.type = "checkbox";
      box.value = d;
      var label = element("label");
      label.appendChild(box);
      label.appendChild(document.createTextNode(String(d)));
      $("assign-divisors").appendChild(label);
    }
    $("assign-tutor").addEventListener("change", fitForm);
    $("assign-dividend").addEventListener("change", fitForm);
    $("assign-class").addEventListener("input", renderChildChoice);
    $("assign").addEventListener("submit", function (e) {
      e.preventDefault();
      setWork();
    });
    fitForm();
    $("work").hidden = false;
  }

  // The form asks what the chosen tutor asks: its modes, its sizes and its range of problems.
  function fitForm() {
    var t = tutorOf($("assign-tutor").value);
    var mode = $("assign-mode").value;
    $("assign-mode").textContent = "";
    [3, 4].forEach(function (m) { $("assign-mode").appendChild(option(m, modeName(t.program, m))); });
    if (mode) $("assign-mode").value = mode;
    $("assign-digits").hidden = t.sizes !== "digits";
    $("assign-divisors").hidden = t.sizes !== "divisors";
    var divisor = $("assign-divisor").value;
    $("assign-divisor").textContent = "";
    divisorDigits(Number($("assign-dividend").value)).forEach(function (d) {
      $("assign-divisor").appendChild(option(d, String(d)));
    });
    if (divisor) $("assign-divisor").value = divisor;
    if (!$("assign-divisor").value) $("assign-divisor").selectedIndex = 0;
    var problems = $("assign-problems");
    problems.min = t.fewest;
    problems.max = t.most;
    if (!problems.value || Number(problems.value) < t.fewest || Number(problems.value) > t.most)
      problems.value = Math.min(t.most, Math.max(t.fewest, 10));
  }

  function renderChildChoice() {
    var label = $("assign-class").value.replace(/ +$/, ""), select = $("assign-child"), chosen = select.value;
    select.textContent = "";
    select.appendChild(option("", TEXT.whole_class));
    children.filter(function (c) { return c.label === label; })
      .sort(function (a, b) { return a.name.localeCompare(b.name); })
      .forEach(function (c) { select.appendChild(option(c.name, c.name)); });
    select.value = chosen;
    if (select.value !== chosen) select.value = "";
  }

  function renderWork() {
    setUpForm();
    if (!formReady) return;
    var classes = $("assign-classes");
    classes.textContent = "";
    Array.from(new Set(children.map(function (c) { return c.label; }))).sort().forEach(function (l) {
      if (l !== "") classes.appendChild(option(l, l));
    });
    if (!$("assign-class").value && $("filter").value) $("assign-class").value = $("filter").value;
    renderChildChoice();
    var list = $("assignments");
    list.textContent = "";
    assignments.slice().reverse().forEach(function (a) { list.appendChild(assignmentItem(a)); });
  }

  function assignmentItem(a) {
    var li = element("li", "slot-" + slotOf(a.program));
    li.dataset.assignment = a.id;
    var t = tutorOf(a.program);
    var sizes = a.divisors.length ? fill(TEXT.sizes_divisors, { divisors: a.divisors.join(", ") })
                                  : fill(TEXT.sizes_digits, { dividend: a.dividend_digits, divisor: a.divisor_digits });
    var whom = a.name === "" ? fill(TEXT.whom_class, { class: a.label }) : fill(TEXT.whom_child, { class: a.label, name: a.name });
    li.appendChild(element("span", "whom", whom + " \u2013 "));
    li.appendChild(element("span", "what", fill(TEXT.what, { tutor: t ? t.title : a.program,
        mode: modeName(a.program, a.mode), problems: a.problems })));
    li.appendChild(document.createTextNode("; " + sizes + "; " + (a.free_after ? TEXT.then_free : TEXT.then_set) +
        "; " + fill(TEXT.set_on, { date: a.date, time: a.time.slice(0, 5) }) + "."));
    var withdraw = element("button", "", TEXT.withdraw);
    withdraw.type = "button";
    withdraw.addEventListener("click", function () { withdrawWork(a.id); });
    li.appendChild(withdraw);
    var done = element("span", "done", a.done.length ? TEXT.done : TEXT.none_done);
    a.done.forEach(function (h, i) {
      var one = element("span", grade(percentOf(h)),
          fill(TEXT.done_one, { name: h.name, right: h.right, problems: h.problems, percent: percentOf(h) }));
      done.appendChild(one);
      if (i + 1 < a.done.length) done.appendChild(document.createTextNode(", "));
    });
    li.appendChild(done);
    var waiting = element("span", "waiting", a.not_started.length ? TEXT.not_started : TEXT.all_started);
    waiting.appendChild(document.createTextNode(a.not_started.map(function (c) { return c.name; }).join(", ")));
    li.appendChild(waiting);
    return li;
  }

  // A change the teacher makes: JSON, with the session's page token; then the class again.
  // SAY is told why it was refused.
  function post(path, body, say) {
    return fetch(path, {
      method: "POST",
      credentials: "same-origin",
      headers: { "Content-Type": "application/json", "X-Slate-Token": token },
      body: JSON.stringify(body)
    }).then(function (r) {
      if (r.status === 401) {
        window.location.href = "/teacher/login";
        return;
      }
      if (!r.ok) return r.text().then(function (why) { say(why.trim()); });
      etag = null;
      return refresh();
    }).catch(function () { say(TEXT.no_answer); });
  }
  function change(path, body, failed) {
    $("assign-message").textContent = "";
    return post(path, body, function (why) { $("assign-message").textContent = fill(failed, why); });
  }

  function setWork() {
    var t = tutorOf($("assign-tutor").value);
    var body = {
      label: $("assign-class").value,
      name: $("assign-child").value,
      program: t.program,
      mode: Number($("assign-mode").value),
      problems: Number($("assign-problems").value),
      free_after: $("assign-free").checked
    };
    if (t.sizes === "digits") {
      body.dividend_digits = Number($("assign-dividend").value);
      body.divisor_digits = Number($("assign-divisor").value);
    } else {
      body.divisors = Array.from($("assign-divisors").querySelectorAll("input:checked"))
        .map(function (b) { return Number(b.value); });
    }
    return change("/teacher/assignment", body, TEXT.refused);
  }

  function withdrawWork(id) { return change("/teacher/assignment/remove", { id: id }, TEXT.not_withdrawn); }

  // ------------------------------------------------------------------ reading the class
  function refresh() {
    var headers = etag ? { "If-None-Match": etag } : {};
    return fetch("/teacher/class.json", { headers: headers, cache: "no-store", credentials: "same-origin" })
      .then(function (r) {
        if (r.status === 401) {
          window.location.href = "/teacher/login";
          return;
        }
        if (r.status === 304) return;
        if (!r.ok) throw new Error("status " + r.status);
        etag = r.headers.get("ETag");
        return r.json().then(function (data) {
          gather(data);
          renderFilter();
          renderLegend();
          render();
          renderWork();
          renderRoster();
          renderMissed();
          if (data.history_error) $("status").textContent += " " + fill(TEXT.history_error, { why: data.history_error });
          window.slateClassShown = (window.slateClassShown || 0) + 1;  // for scripts: a new table is up
        });
      })
      .catch(function () {
        $("status").textContent = TEXT.no_server;
      });
  }

  $("filter").addEventListener("change", function () {
    render();
    if (rosterReady) renderRoster();
  });
  $("print").addEventListener("click", function () { window.print(); });
  setUpLessons();
  window.addEventListener("beforeprint", renderPrinted);
  // A language chosen here is kept for a year, for this server's teacher pages (the login
  // page too), and the page starts again in it.
  $("language").addEventListener("change", function () {
    document.cookie = LANGUAGE_COOKIE + "=" + encodeURIComponent($("language").value) +
        "; Path=/teacher; Max-Age=31536000; SameSite=Strict";
    window.location.reload();
  });
  $("status").textContent = TEXT.loading;
  // The texts first, so that nothing is shown in English and then changed; without them, English.
  fetch("/teacher/texts.json", { cache: "no-store", credentials: "same-origin" })
    .then(function (r) { return r.ok ? r.json() : null; })
    .then(function (data) { if (data) takeTexts(data); }, function () {})
    .then(function () {
      showTexts();
      $("status").textContent = TEXT.loading;
      refresh();
      setInterval(function () { if (!document.hidden) refresh(); }, POLL_MS);
    });
})();
