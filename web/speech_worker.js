// SPDX-License-Identifier: GPL-3.0-or-later
// The read-aloud's synthesiser, a module worker that speech.js starts at the first sentence
// spoken. It loads espeak-ng compiled to WebAssembly (speech/espeak-ng.js and .wasm) and the
// voice data (speech/common.pack; speech/LANG.pack at a language's first sentence), and
// answers each sentence ({number, text, language}) with its 16-bit samples ({number, rate,
// samples}); {prepare: LANGUAGE} loads ahead. Sentences that arrive while one is being made
// wait, and only the last of them is made: the page would cut the others at once.
const DATA = "/usr/local/share/espeak-ng-data/";  // where the module looks for its voice data
const url = (name) => new URL(name, import.meta.url).href;
let engine = null;  // a promise of {make, module}: the module's factory and its compiled code
const packs = {};   // a promise of each pack, by its name ("common", "de", ...)
let pending = null, busy = false;

function fetchBytes(name) {
  postMessage({ fetched: name });
  return fetch(url("speech/" + name)).then((r) => {
    if (!r.ok) throw new Error("speech/" + name + ": " + r.status);
    return r.arrayBuffer();
  });
}

function loadEngine() {
  if (!engine) {
    engine = Promise.all([import(url("speech/espeak-ng.js")), fetchBytes("espeak-ng.wasm").then(WebAssembly.compile)])
      .then(([code, module]) => ({ make: code.default, module }));
    engine.catch(() => { engine = null; });  // tried again at the next sentence
  }
  return engine;
}

// A pack: a 4-byte little-endian length, that much JSON ({voice, files: [{path, size}]}),
// then the files' bytes in that order.
function loadPack(name) {
  if (!packs[name]) {
    packs[name] = fetchBytes(name + ".pack").then((buffer) => {
      const bytes = new Uint8Array(buffer);
      const length = new DataView(buffer).getUint32(0, true);
      const head = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
      let at = 4 + length;
      for (const f of head.files) {
        f.bytes = bytes.subarray(at, at + f.size);
        at += f.size;
      }
      return head;
    });
    packs[name].catch(() => { delete packs[name]; });
  }
  return packs[name];
}

// A language's pack; for a code with a country ("de_AT") that has none, its language's.
function loadVoice(language) {
  const base = language.split("_")[0];
  return loadPack(language).catch((e) => (base !== language ? loadPack(base) : Promise.reject(e)));
}

function removeTree(FS, dir) {
  for (const name of FS.readdir(dir)) {
    if (name === "." || name === "..") continue;
    const path = dir + "/" + name;
    if (FS.isDir(FS.stat(path).mode)) {
      removeTree(FS, path);
      FS.rmdir(path);
    } else {
      FS.unlink(path);
    }
  }
}

// The samples of one sentence: a fresh instance of the module (espeak-ng's command line,
// whose state so starts clean each time) writes them as a WAV file. Its own emptied voice
// files are replaced by the packs', so that its voice list holds only those.
async function synthesise(text, language) {
  const [made, common, voice] = await Promise.all([loadEngine(), loadPack("common"), loadVoice(language)]);
  const options = {
    arguments: ["-v", voice.voice, "-f", "/say.txt", "-w", "/say.wav"],
    print: () => {},
    printErr: () => {},
    instantiateWasm(imports, ready) {
      WebAssembly.instantiate(made.module, imports).then((instance) => ready(instance, made.module));
      return {};
    },
  };
  options.onRuntimeInitialized = () => {
    const FS = options.FS;
    for (const dir of ["lang", "voices"]) {
      if (FS.analyzePath(DATA + dir).exists) removeTree(FS, DATA + dir);
    }
    for (const f of common.files.concat(voice.files)) {
      const slash = f.path.lastIndexOf("/");
      if (slash > 0) FS.mkdirTree(DATA + f.path.slice(0, slash));
      FS.writeFile(DATA + f.path, f.bytes);
    }
    FS.writeFile("/say.txt", text);
  };
  const module = await made.make(options);
  return samplesOf(module.FS.readFile("/say.wav"));
}

// The 16-bit samples and rate of a WAV file's data chunk.
function samplesOf(wav) {
  const view = new DataView(wav.buffer, wav.byteOffset, wav.byteLength);
  let rate = 22050;
  for (let at = 12; at + 8 <= wav.length;) {
    const id = String.fromCharCode(wav[at], wav[at + 1], wav[at + 2], wav[at + 3]);
    const size = view.getUint32(at + 4, true);
    if (id === "fmt ") rate = view.getUint32(at + 12, true);
    if (id === "data") {
      // A writer that did not know the length leaves it too long: the file's end ends it.
      let end = Math.min(wav.length, at + 8 + size);
      end -= (end - at - 8) % 2;
      return { rate, samples: new Int16Array(wav.slice(at + 8, end).buffer) };
    }
    at += 8 + size + (size % 2);
  }
  return { rate, samples: new Int16Array(0) };
}

async function next() {
  busy = true;
  while (pending) {
    const { number, text, language } = pending;
    pending = null;
    try {
      const { rate, samples } = await synthesise(text, language);
      postMessage({ number, rate, samples }, [samples.buffer]);
    } catch (e) {
      postMessage({ number, failure: String((e && e.message) || e) });
    }
  }
  busy = false;
}

onmessage = (e) => {
  // {prepare: LANGUAGE}: speech was switched on; the engine and the voice are loaded ahead
  // of the first sentence, so that it starts as soon as its screen.
  if (e.data.prepare !== undefined) {
    Promise.all([loadEngine(), loadPack("common"), e.data.prepare && loadVoice(e.data.prepare)])
      .catch((err) => postMessage({ failure: String((err && err.message) || err) }));
    return;
  }
  pending = e.data;
  if (!busy) next();
};
