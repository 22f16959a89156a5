// The teacher's view of the class: one row per child, a column per tutor and test mode,
// each child's history as a small chart. It reads /teacher/class.json every few seconds;
// everything a child typed is put on the page as text (textContent), never as markup.
(function () {
  "use strict";

  var POLL_MS = 3000;
  var COLUMNS = [
    { program: "groupquo", mode: 3, title: "Division facts", sub: "Do it yourself" },
    { program: "groupquo", mode: 4, title: "Division facts", sub: "Speed Drill" },
    { program: "longquo", mode: 3, title: "Long division", sub: "Step by step" },
    { program: "longquo", mode: 4, title: "Long division", sub: "Answers only" },
    { program: "pointquo", mode: 3, title: "With decimals", sub: "Step by step" },
    { program: "pointquo", mode: 4, title: "With decimals", sub: "Answers only" },
  ];
  var SVG = "http://www.w3.org/2000/svg";
  var $ = function (id) { return document.getElementById(id); };

  var children = [];               // {label, name, results: {key: row}, history: [rows]}
  var sort = { key: "label", up: true };
  var etag = null;

  function key(program, mode) { return program + " " + mode; }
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
      if (!byChild.has(k)) byChild.set(k, { label: label, name: name, results: {}, history: [] });
      return byChild.get(k);
    }
    data.rows.forEach(function (r) { child(r.label, r.name).results[key(r.program, r.mode)] = r; });
    data.history.forEach(function (h) { child(h.label, h.name).history.push(h); });
    children = Array.from(byChild.values());
    children.forEach(function (c) {
      c.history.sort(function (a, b) { return (a.date + a.time).localeCompare(b.date + b.time); });
    });
  }

  function sortValue(c, k) {
    if (k === "label" || k === "name") return c[k].toLowerCase();
    if (k === "history") return c.history.length;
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
    for (var i = 0; i < COLUMNS.length; i += 2) {
      var group = element("th", "program", COLUMNS[i].title);
      group.colSpan = 2;
      group.scope = "colgroup";
      top.appendChild(group);
    }
    var history = sortButton("History", "history");
    history.rowSpan = 2;
    top.appendChild(history);
    COLUMNS.forEach(function (c) { bottom.appendChild(sortButton(c.sub, key(c.program, c.mode))); });
  }

  function scoreCell(r) {
    var td = element("td", "score");
    if (!r) {
      td.classList.add("none");
      td.textContent = "\u2013";
      return td;
    }
    td.classList.add(grade(r.percent));
    td.appendChild(element("span", "right", r.right + "/" + r.problems));
    td.appendChild(document.createTextNode(" "));
    td.appendChild(element("span", "percent", r.percent + "%"));
    return td;
  }

  function columnName(program, mode) {
    for (var i = 0; i < COLUMNS.length; ++i) {
      if (COLUMNS[i].program === program && COLUMNS[i].mode === mode) return COLUMNS[i].title + ", " + COLUMNS[i].sub;
    }
    return program + " " + mode;
  }

  // Every test lesson as a point (its percent) over time, a line per tutor and mode.
  function chart(history) {
    var W = 150, H = 34, PAD = 3;
    var svg = document.createElementNS(SVG, "svg");
    svg.setAttribute("viewBox", "0 0 " + W + " " + H);
    svg.setAttribute("width", W);
    svg.setAttribute("height", H);
    svg.setAttribute("class", "chart");
    svg.setAttribute("role", "img");
    var title = document.createElementNS(SVG, "title");
    title.textContent = history.length + (history.length === 1 ? " test lesson" : " test lessons");
    svg.appendChild(title);
    if (!history.length) return svg;
    var times = history.map(function (h) { return Date.parse(h.date + "T" + h.time) || 0; });
    var first = times[0], span = times[times.length - 1] - first;
    var x = function (i) { return span > 0 ? PAD + ((times[i] - first) / span) * (W - 2 * PAD) : W / 2; };
    var y = function (h) { return H - PAD - ((h.problems ? h.right / h.problems : 0) * (H - 2 * PAD)); };
    var guide = document.createElementNS(SVG, "line");
    guide.setAttribute("x1", 0);
    guide.setAttribute("x2", W);
    guide.setAttribute("y1", y({ right: 1, problems: 2 }));
    guide.setAttribute("y2", y({ right: 1, problems: 2 }));
    guide.setAttribute("class", "guide");
    svg.appendChild(guide);
    var lines = new Map();
    history.forEach(function (h, i) {
      var k = key(h.program, h.mode);
      if (!lines.has(k)) lines.set(k, []);
      lines.get(k).push([x(i), y(h), h]);
    });
    lines.forEach(function (points) {
      var h0 = points[0][2], tutor = "p-" + h0.program;  // its colour is the style sheet's
      var line = document.createElementNS(SVG, "polyline");
      line.setAttribute("points", points.map(function (p) { return p[0].toFixed(1) + "," + p[1].toFixed(1); }).join(" "));
      line.setAttribute("class", (h0.mode === 3 ? "line step " : "line ") + tutor);
      svg.appendChild(line);
      points.forEach(function (p) {
        var dot = document.createElementNS(SVG, "circle");
        dot.setAttribute("cx", p[0].toFixed(1));
        dot.setAttribute("cy", p[1].toFixed(1));
        dot.setAttribute("r", 2);
        dot.setAttribute("class", tutor);
        var tip = document.createElementNS(SVG, "title");
        var h = p[2], percent = h.problems ? Math.round((100 * h.right) / h.problems) : 0;
        tip.textContent = h.date + " " + h.time.slice(0, 5) + ", " + columnName(h.program, h.mode) + ": " +
            h.right + " of " + h.problems + " (" + percent + "%)";
        dot.appendChild(tip);
        svg.appendChild(dot);
      });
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
      COLUMNS.forEach(function (col) { tr.appendChild(scoreCell(c.results[key(col.program, col.mode)])); });
      var td = element("td", "history");
      td.appendChild(chart(c.history));
      tr.appendChild(td);
    });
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

  function render() {
    renderHead();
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
  refresh();
  setInterval(function () { if (!document.hidden) refresh(); }, POLL_MS);
})();
