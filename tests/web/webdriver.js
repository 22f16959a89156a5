// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways the page tests drive a browser other than Chromium, behind one small face:
// Firefox through WebDriver BiDi (a WebSocket the browser itself opens), WebKitGTK through
// classic WebDriver (WebKitWebDriver, JSON over HTTP). Each browser is a `Driver` with
// goto, reload, evaluate, keys, click, setFile, pdf (or null where the browser cannot print
// to PDF through its driver) and errors (what the page threw or wrote with console.error).
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const net = require("net");
const path = require("path");
const { spawn } = require("child_process");

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on("error", reject);
  });
}

// WebDriver's key values for the keys the tests press.
const KEYS = { Enter: "\uE007", Escape: "\uE00C", Backspace: "\uE003", " ": " " };
const keyActions = (keys) => [{ type: "key", id: "keyboard", actions: keys.flatMap((k) => {
  const value = KEYS[k] ?? k;
  return [{ type: "keyDown", value }, { type: "keyUp", value }];
}) }];

// A script run in the page before its own, so that an error thrown while it loads is kept
// too (classic WebDriver has no such hook: there the page is watched from its first await).
const WATCH = `(() => { if (window.slateErrors) return; window.slateErrors = [];
  window.addEventListener("error", (e) => window.slateErrors.push(String(e.message)));
  window.addEventListener("unhandledrejection", (e) => window.slateErrors.push(String(e.reason)));
  const real = console.error; console.error = function () {
    window.slateErrors.push(Array.from(arguments).join(" ")); return real.apply(this, arguments); }; })()`;

// ------------------------------------------------------------------ a WebSocket client
// Just enough of RFC 6455 for one local connection: text frames, masked from the client,
// any length, fragments joined; pings answered.
function openSocket(wsUrl) {
  return new Promise((resolve, reject) => {
    const u = new URL(wsUrl);
    const key = crypto.randomBytes(16).toString("base64");
    const req = http.request({ host: u.hostname, port: u.port, path: u.pathname, headers: {
      Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": key } });
    req.on("error", reject);
    req.on("response", (res) => reject(new Error("no WebSocket at " + wsUrl + ": HTTP " + res.statusCode)));
    req.on("upgrade", (res, socket, head) => {
      const listeners = [];
      let buffer = head, parts = [];
      const send = (opcode, payload) => {
        const mask = crypto.randomBytes(4);
        const n = payload.length;
        const header = n < 126 ? Buffer.from([0x80 | opcode, 0x80 | n])
          : n < 65536 ? Buffer.from([0x80 | opcode, 0x80 | 126, n >> 8, n & 255])
          : Buffer.concat([Buffer.from([0x80 | opcode, 0x80 | 127]), (() => { const b = Buffer.alloc(8); b.writeBigUInt64BE(BigInt(n)); return b; })()]);
        const body = Buffer.from(payload);
        for (let i = 0; i < body.length; ++i) body[i] ^= mask[i & 3];
        socket.write(Buffer.concat([header, mask, body]));
      };
      socket.on("data", (chunk) => {
        buffer = Buffer.concat([buffer, chunk]);
        for (;;) {
          if (buffer.length < 2) return;
          let n = buffer[1] & 127, at = 2;
          if (n === 126) { if (buffer.length < 4) return; n = buffer.readUInt16BE(2); at = 4; }
          else if (n === 127) { if (buffer.length < 10) return; n = Number(buffer.readBigUInt64BE(2)); at = 10; }
          if (buffer.length < at + n) return;
          const fin = buffer[0] & 0x80, opcode = buffer[0] & 15, payload = buffer.subarray(at, at + n);
          buffer = buffer.subarray(at + n);
          if (opcode === 9) send(10, payload);
          else if (opcode === 8) socket.end();
          else if (opcode === 1 || opcode === 0) {
            parts.push(payload);
            if (fin) {
              const text = Buffer.concat(parts).toString("utf8");
              parts = [];
              for (const l of listeners) l(text);
            }
          }
        }
      });
      resolve({ send: (text) => send(1, Buffer.from(text, "utf8")), onMessage: (l) => listeners.push(l),
        close: () => socket.destroy() });
    });
    req.end();
  });
}

// ------------------------------------------------------------------ Firefox, WebDriver BiDi
async function firefox(binary, work) {
  const profile = fs.mkdtempSync(path.join(work, "firefox-"));
  // A new user's browser, less what would reach out to the network or ask questions.
  fs.writeFileSync(path.join(profile, "user.js"), [
    ["browser.shell.checkDefaultBrowser", false], ["datareporting.policy.dataSubmissionEnabled", false],
    ["toolkit.telemetry.reportingpolicy.firstRun", false], ["browser.aboutwelcome.enabled", false],
    ["app.update.disabledForTesting", true], ["network.captive-portal-service.enabled", false],
    ["browser.safebrowsing.update.enabled", false], ["extensions.update.enabled", false],
    ["browser.download.folderList", 2], ["browser.download.dir", work], ["dom.disable_open_during_load", false],
  ].map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});`).join("\n") + "\n");
  const port = await freePort();
  const proc = spawn(binary, ["--headless", "--no-remote", "--profile", profile, "--remote-debugging-port", String(port),
    "about:blank"], { stdio: ["ignore", "ignore", "pipe"], env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: "1" } });
  let said = "";
  await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("Firefox opened no WebDriver BiDi port: " + said)), 30000);
    proc.stderr.on("data", (d) => {
      said += d;
      if (/WebDriver BiDi listening on ws:/.test(said)) { clearTimeout(timer); resolve(); }
    });
    proc.on("exit", (code) => { clearTimeout(timer); reject(new Error(`Firefox ended with status ${code}: ${said}`)); });
  });
  const ws = await openSocket(`ws://127.0.0.1:${port}/session`);
  let next = 0;
  const waiting = new Map(), events = [];
  ws.onMessage((text) => {
    const m = JSON.parse(text);
    if (m.id !== undefined && waiting.has(m.id)) {
      const { resolve, reject } = waiting.get(m.id);
      waiting.delete(m.id);
      if (m.type === "error") reject(new Error(`${m.error}: ${m.message}`));
      else resolve(m.result);
    } else if (m.type === "event") {
      for (const e of events) e(m);
    }
  });
  const call = (method, params = {}) => new Promise((resolve, reject) => {
    const id = ++next;
    waiting.set(id, { resolve, reject });
    ws.send(JSON.stringify({ id, method, params }));
  });
  await call("session.new", { capabilities: { alwaysMatch: { acceptInsecureCerts: false, unhandledPromptBehavior: "accept" } } });
  const errors = [];
  events.push((m) => {
    if (m.method === "log.entryAdded" && (m.params.type === "javascript" || m.params.level === "error")) {
      errors.push(m.params.text);
    }
  });
  await call("session.subscribe", { events: ["log.entryAdded"] });
  const { contexts } = await call("browsingContext.getTree", {});
  const context = contexts[0].context;
  const evaluate = async (expression) => {
    const r = await call("script.evaluate", { expression, target: { context }, awaitPromise: true, resultOwnership: "none",
      serializationOptions: { maxObjectDepth: 4 } });
    if (r.type === "exception") throw new Error("in the page: " + r.exceptionDetails.text);
    return deserialize(r.result);
  };
  return {
    name: "Firefox",
    errors,
    goto: (url) => call("browsingContext.navigate", { context, url, wait: "complete" }),
    reload: () => call("browsingContext.reload", { context, wait: "complete" }),
    evaluate,
    keys: (keys) => call("input.performActions", { context, actions: keyActions(keys) }),
    click: async (selector) => {
      const { nodes } = await call("browsingContext.locateNodes", { context, locator: { type: "css", value: selector } });
      if (!nodes.length) throw new Error("no " + selector);
      await call("input.performActions", { context, actions: [{ type: "pointer", id: "mouse", actions: [
        { type: "pointerMove", x: 0, y: 0, origin: { type: "element", element: { sharedId: nodes[0].sharedId } } },
        { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }] });
    },
    setFile: async (selector, file) => {
      const { nodes } = await call("browsingContext.locateNodes", { context, locator: { type: "css", value: selector } });
      await call("input.setFiles", { context, element: { sharedId: nodes[0].sharedId }, files: [file] });
    },
    pdf: async () => Buffer.from((await call("browsingContext.print", { context, background: true, shrinkToFit: false,
      margin: { top: 0, bottom: 0, left: 0, right: 0 } })).data, "base64"),
    preload: async () => { await call("script.addPreloadScript", { functionDeclaration: `() => ${WATCH}` }); },
    close: async () => {
      try { await call("session.end"); } catch {}
      ws.close();
      proc.kill("SIGTERM");
      await new Promise((r) => (proc.exitCode !== null ? r() : proc.once("exit", r)));
    },
  };
}

// BiDi's remote values, as plain JSON values.
function deserialize(v) {
  switch (v.type) {
    case "undefined": case "null": return v.type === "null" ? null : undefined;
    case "string": case "boolean": return v.value;
    case "number": return typeof v.value === "number" ? v.value : Number(v.value);
    case "array": return v.value.map(deserialize);
    case "object": return Object.fromEntries(v.value.map(([k, x]) => [typeof k === "string" ? k : deserialize(k), deserialize(x)]));
    default: return v.value;
  }
}

// ------------------------------------------------------------------ WebKitGTK, classic WebDriver
// An X server of its own (WebKitGTK's browser opens a window even when driven): its
// display's name once it is ready, and the process.
function xvfb() {
  return new Promise((resolve, reject) => {
    const proc = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
      { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    let said = "";
    const timer = setTimeout(() => { proc.kill(); reject(new Error("Xvfb did not start")); }, 10000);
    proc.stdio[3].on("data", (d) => {
      said += d;
      if (said.includes("\n")) { clearTimeout(timer); resolve({ display: ":" + said.trim(), proc }); }
    });
    proc.on("error", (e) => { clearTimeout(timer); reject(e); });
    proc.on("exit", (code) => { clearTimeout(timer); reject(new Error("Xvfb ended with status " + code)); });
  });
}

async function webkit(driverBinary, browserBinary, work) {
  const x = await xvfb();
  const port = await freePort();
  const proc = spawn(driverBinary, [`--port=${port}`, "--host=127.0.0.1"], { stdio: ["ignore", "ignore", "pipe"],
    env: { ...process.env, DISPLAY: x.display, WEBKIT_DISABLE_COMPOSITING_MODE: "1" } });
  proc.on("exit", () => x.proc.kill());
  let said = "";
  proc.stderr.on("data", (d) => { said += d; });
  const base = `http://127.0.0.1:${port}`;
  const http1 = async (method, route, body) => {
    const res = await fetch(base + route, { method, headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const json = await res.json();
    if (json.value && json.value.error) throw new Error(`${json.value.error}: ${json.value.message}`);
    return json.value;
  };
  for (let i = 0; ; ++i) {
    try { await http1("GET", "/status"); break; } catch (e) {
      if (i > 100 || proc.exitCode !== null) throw new Error("WebKitWebDriver did not start: " + said + e.message);
      await sleep(100);
    }
  }
  const session = await http1("POST", "/session", { capabilities: { alwaysMatch: {
    "webkitgtk:browserOptions": { binary: browserBinary, args: ["--automation"] } } } });
  const s = "/session/" + session.sessionId;
  const errors = [];
  const evaluate = async (expression) => http1("POST", s + "/execute/async", {
    script: `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${expression})).then(done, (e) => done({ slateThrew: String(e) }));`, args: [] })
    .then((v) => { if (v && v.slateThrew) throw new Error("in the page: " + v.slateThrew); return v; });
  const element = async (selector) => {
    const found = await http1("POST", s + "/element", { using: "css selector", value: selector });
    return Object.values(found)[0];
  };
  // The errors each page kept since it was loaded are gathered before it goes.
  const gather = async () => {
    try { errors.push(...((await evaluate("window.slateErrors || []")) || [])); } catch {}
  };
  const watch = () => evaluate(WATCH);
  return {
    name: "WebKit",
    errors,
    goto: async (url) => { await gather(); await http1("POST", s + "/url", { url }); await watch(); },
    reload: async () => { await gather(); await http1("POST", s + "/refresh", {}); await watch(); },
    evaluate,
    keys: (keys) => http1("POST", s + "/actions", { actions: keyActions(keys) }),
    click: async (selector) => http1("POST", s + `/element/${await element(selector)}/click`, {}),
    setFile: async (selector, file) => http1("POST", s + `/element/${await element(selector)}/value`, { text: file }),
    pdf: null,
    preload: async () => {},
    gather,
    close: async () => {
      await gather();
      try { await http1("DELETE", s); } catch {}
      proc.kill("SIGTERM");
      await new Promise((r) => (proc.exitCode !== null ? r() : proc.once("exit", r)));
    },
  };
}

module.exports = { firefox, webkit, sleep };
