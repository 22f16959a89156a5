// The teacher's view of the class: one row per child, a column per tutor and test mode
// (the columns the server sends with the class), each cell the latest test lesson and a
// small chart of every one kept, and the date of the child's last lesson. It reads
// /teacher/class.json every few seconds; everything a child typed is put on the page as
// text (textContent), never as markup.
(function () {
  "use strict";

  var POLL_MS = 3000;
  var ROOMY_ROWS = 30;             // up to this many children, a printout has room for larger charts
  var columns = [];                // {program, mode, title, mode_name, slot}, from the server
  var SVG = "http://www.w3.org/2000/svg";
  var $ = function (id) { return document.getElementById(id); };

  var children = [];               // {label, name, results: {key: row}, history: {key: [rows]}, last}
  var sort = { key: "label", up: true };
  var etag = null;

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
    children = Array.from(byChild.values());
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
    var label = sortButton("Class", "label"), name = sortButton("Name", "name");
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
    var last = sortButton("Last lesson", "last");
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
    title.textContent = column.title + ", " + column.mode_name + ": " + history.length +
        (history.length === 1 ? " test lesson, " : " test lessons, oldest first: ") + percents.join("%, ") + "%";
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
      tip.textContent = h.date + " " + h.time.slice(0, 5) + ": " + h.right + " of " + h.problems + " (" + percents[i] + "%)";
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
      var name = element("th", "name", c.name);
      name.scope = "row";
      tr.appendChild(name);
      columns.forEach(function (col) {
        var k = key(col.program, col.mode);
        tr.appendChild(scoreCell(c.results[k], c.history[k], col));
      });
      tr.appendChild(element("td", "last", c.last || "\u2013"));
    });
    $("class").classList.toggle("roomy", shown.length <= ROOMY_ROWS);
    $("empty").hidden = children.length > 0;
    $("class").hidden = children.length === 0;
    return shown.length;
  }

  function renderFilter() {
    var select = $("filter"), chosen = select.value;
    var labels = Array.from(new Set(children.map(function (c) { return c.label; }))).sort();
    while (select.options.length > 1) select.remove(1);
    labels.forEach(function (l) {
      var o = element("option", "", l === "" ? "(no class)" : l);
      o.value = l;
      select.appendChild(o);
    });
    select.value = labels.indexOf(chosen) >= 0 ? chosen : "";
  }

  // What a printout says of itself: which class, and when.
  function renderPrinted() {
    var label = $("filter").value;
    $("printed").textContent = (label === "" ? "Every class" : "Class " + (label || "(no class)")) +
        ", printed " + today();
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
    renderHead();
    renderPrinted();
    var shown = renderBody();
    $("status").textContent = children.length ? shown + (shown === 1 ? " child" : " children") + " shown. Updated " +
        new Date().toLocaleTimeString() + "." : "";
  }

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
          if (data.history_error) $("status").textContent += " The history cannot be read: " + data.history_error;
          window.slateClassShown = (window.slateClassShown || 0) + 1;  // for scripts: a new table is up
        });
      })
      .catch(function () {
        $("status").textContent = "The class server does not answer; trying again.";
      });
  }

  $("filter").addEventListener("change", render);
  $("print").addEventListener("click", function () { window.print(); });
  window.addEventListener("beforeprint", renderPrinted);
  refresh();
  setInterval(function () { if (!document.hidden) refresh(); }, POLL_MS);
})();
