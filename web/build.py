#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes and runs the web build: the suite's sources compiled with emcc into a folder of
static files (index.html, slate.css, slate.js, slate.wasm, favicon.png, the web app manifest
and its icons, print.woff, speech.js and its worker speech_worker.js, and lang/LANG.bin: each
language but English, fetched when chosen; scripts/speech.sh adds the read-aloud voice in
speech/).

The program sources and their flags are taken from the native CMake tree's
compile_commands.json, so a file added to any program's CMakeLists is picked up here with
no change. The artwork is packed by that tree's own host tool (its generated .cpp files
are built there and compiled here), and that tree's arttopng draws the page's icon.
Everything that only the desktop needs (platform/: window, headless device, PDF printer;
app/: the launcher, its options and the desktop main; tools/; tests/; bench/) is left out,
and so is what only the class server and the teacher's commands need (classroom/); the
registry of programs and the run loop are kept, and platform/web/ and the page's own entry
(app/web_main.cpp) take the desktop's place.

usage: build.py SOURCE_ROOT NATIVE_BUILD_DIR WEB_BUILD_DIR
"""
import json
import os
import shlex
import subprocess
import sys

OPT = "-O2"
# Every language but English is left out of the module: each one's texts and pictures are
# a file of their own, lang/CODE.bin, fetched when the language is chosen.
COMPILE_FLAGS = ["-std=c++20", OPT, "-fexceptions", "-Wall", "-Wextra", "-DSLATE_LANGUAGE_PACKS"]
LINK_FLAGS = [
    OPT, "-fexceptions",
    # The programs poll for keys and the clock in loops of their own; the device sleeps
    # in those loops, which needs the call stack put aside while the browser runs.
    "-sASYNCIFY", "-sASYNCIFY_STACK_SIZE=65536",
    "-sALLOW_MEMORY_GROWTH=1", "-sENVIRONMENT=web",
    "-lidbfs.js",
    "-sEXPORTED_FUNCTIONS=_main,_slate_text,_slate_languages,_slate_language,_slate_tap,_slate_pad_key,"
    "_slate_asks_for_letters,_slate_notation_name,_slate_set_notation,_slate_tr,_slate_tr_n,_malloc,_free",
]
WEB_SOURCES = ["platform/web/web_device.cpp", "platform/web/web_keys.cpp", "app/web_main.cpp"]
# speech*.js: the read-aloud's side of the page, and the worker it starts.
PAGE_FILES = ["index.html", "slate.css", "manifest.webmanifest", "speech.js", "speech_worker.js"]
# The printed pages' font, cut down by print_font.py; Debian's own Python runs that, since
# python3-fonttools is installed for it.
PRINT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
ICON_ART, ICON_PIXELS = "favicon.art", 32  # 16 x 16 art, each pixel 2 x 2: crisp at 16 and 32
# The home screen's icons (the web app manifest's): the suite's emblem, outlined as the
# window's icon is, at the two sizes tablets ask for.
EMBLEM_ART, HOME_ICON_PIXELS = "menu/art/corner.art", (192, 512)
LEFT_OUT = ("platform/", "classroom/", "tools/", "tests/", "bench/", "app/")
KEPT = ("app/registry.cpp", "app/suite.cpp")  # the suite's programs by name, and its run loop


def run(cmd, **kw):
    print("+ " + " ".join(shlex.quote(c) for c in cmd), file=sys.stderr)
    subprocess.run(cmd, check=True, **kw)


def entries(native):
    with open(os.path.join(native, "compile_commands.json")) as f:
        for e in json.load(f):
            args = e.get("arguments") or shlex.split(e["command"])
            path = os.path.normpath(os.path.join(e["directory"], e["file"]))
            yield path, args


def wanted_flags(args):
    out, i = [], 0
    while i < len(args):
        a = args[i]
        if a in ("-I", "-D", "-isystem"):
            out += [a, args[i + 1]]
            i += 2
            continue
        if a.startswith(("-I", "-D")):
            out.append(a)
        i += 1
    return out


def ninja_escape(s):
    return s.replace("$", "$$").replace(" ", "$ ").replace(":", "$:")


def main():
    source, native, out = (os.path.abspath(p) for p in sys.argv[1:4])
    # Brings the native tree up to date with the CMakeLists first (a new source file
    # shows up in compile_commands.json), then makes the packed artwork.
    run(["ninja", "-C", native, "build.ninja"], stdout=sys.stderr)
    sources = {}
    generated = []
    # The pictures drawn in the other languages, which come in their packs instead.
    with open(os.path.join(native, "lang", "sources.txt")) as f:
        in_packs = set(os.path.normpath(line.strip()) for line in f if line.strip())
    for path, args in entries(native):
        rel = os.path.relpath(path, source)
        if path.startswith(native + os.sep):
            if os.path.relpath(path, native).startswith(LEFT_OUT) or path in in_packs:
                continue  # the teacher's pages built into the server; the packs' pictures
            generated.append(path)
            sources[path] = ("gen/" + os.path.relpath(path, native), wanted_flags(args))
        elif not rel.startswith("..") and (rel in KEPT or not rel.startswith(LEFT_OUT)):
            sources[path] = (rel, wanted_flags(args))
    targets = sorted(set(os.path.relpath(g, native) for g in generated)) + ["tools/arttopng", "slate_language_packs"]
    run(["ninja", "-C", native] + targets, stdout=sys.stderr)
    arttopng = os.path.join(native, "tools", "arttopng")
    # The page's own sources see the native tree's generated headers too (the programs'
    # rows, generated/suite_programs.h).
    for rel in WEB_SOURCES:
        sources[os.path.join(source, rel)] = (rel, ["-I" + source, "-I" + native])

    # The page's own script, then its side of the class server.
    pre_js = [os.path.join(source, "web", name) for name in ("slate_page.js", "slate_class.js")]
    lines = [
        "# Written by web/build.py; do not edit.",
        "ninja_required_version = 1.5",
        "rule cxx",
        "  command = emcc $flags -MD -MF $out.d -c $in -o $out",
        "  depfile = $out.d",
        "  deps = gcc",
        "  description = emcc $in",
        "rule link",
        "  command = emcc $in -o $out $flags",
        "  description = emcc -o $out",
        "rule copy",
        "  command = cp $in $out",
        "  description = copy $out",
        "rule font",
        f"  command = /usr/bin/python3 {shlex.quote(os.path.join(source, 'web', 'print_font.py'))} $in $out",
        "  description = print_font $out",
        "rule icon",
        f"  command = {shlex.quote(arttopng)} $in {ICON_PIXELS} $out",
        "  description = arttopng $out",
        "rule emblem",
        f"  command = {shlex.quote(arttopng)} --outline $in $size $out",
        "  description = arttopng $out",
    ]
    objects = []
    for path, (rel, flags) in sorted(sources.items(), key=lambda kv: kv[1][0]):
        obj = os.path.join(out, "obj", rel + ".o")
        objects.append(obj)
        lines.append(f"build {ninja_escape(obj)}: cxx {ninja_escape(path)}")
        lines.append("  flags = " + " ".join(shlex.quote(f) for f in COMPILE_FLAGS + flags))
    site = os.path.join(out, "site")
    link = LINK_FLAGS + [flag for js in pre_js for flag in ("--pre-js", js)]
    lines.append(f"build {ninja_escape(site)}/slate.js | {ninja_escape(site)}/slate.wasm: link "
                 + " ".join(ninja_escape(o) for o in objects) + " | " + " ".join(ninja_escape(js) for js in pre_js))
    lines.append("  flags = " + " ".join(shlex.quote(f) for f in link))
    for name in PAGE_FILES:
        lines.append(f"build {ninja_escape(site)}/{name}: copy {ninja_escape(os.path.join(source, 'web', name))}")
    packs = os.path.join(native, "lang")
    for name in sorted(os.listdir(packs)):
        if name.endswith(".bin"):
            lines.append(f"build {ninja_escape(site)}/lang/{name}: copy {ninja_escape(os.path.join(packs, name))}")
    lines.append(f"build {ninja_escape(site)}/print.woff: font {ninja_escape(PRINT_FONT)}"
                 f" | {ninja_escape(os.path.join(source, 'web', 'print_font.py'))}")
    lines.append(f"build {ninja_escape(site)}/favicon.png: icon {ninja_escape(os.path.join(source, 'web', ICON_ART))}"
                 f" | {ninja_escape(arttopng)}")
    for size in HOME_ICON_PIXELS:
        lines.append(f"build {ninja_escape(site)}/icon-{size}.png: emblem {ninja_escape(os.path.join(source, EMBLEM_ART))}"
                     f" | {ninja_escape(arttopng)}")
        lines.append(f"  size = {size}")
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "build.ninja")
    text = "\n".join(lines) + "\n"
    old = open(path).read() if os.path.exists(path) else None
    if text != old:
        with open(path, "w") as f:
            f.write(text)
    run(["ninja", "-C", out], stdout=sys.stderr)


if __name__ == "__main__":
    main()
