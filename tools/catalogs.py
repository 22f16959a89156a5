#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""catalogs.py OUT.cpp CATALOG...: compiles the translations into the suite.
catalogs.py --pack OUT.bin CATALOG [NAME=ART.cpp...]: one language's pack, for the page.

Each CATALOG (po/LANGUAGE.po, checked by msgfmt and scripts/check-po.sh first) becomes a
slate::Catalog: its translated, settled messages sorted as the lookup searches them, and
its Plural-Forms expression compiled as C++ (gettext writes it in C, which C++ reads as
it stands), so no machine's installed locales are needed. Compiled with
SLATE_LANGUAGE_PACKS (the web page), each catalog keeps only its code, name and plural
rule: its messages come in its pack.

A pack (the layout is common/language_pack.h's) holds the same messages, and the pictures
drawn in the language, each NAME read from the packed art (ART.cpp, artpack's output)
that the desktop compiles in.
"""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from check_po import entries  # noqa: E402


def c_string(text):
    """TEXT as a C++ string literal, bytes outside printable ASCII in octal."""
    out = []
    for b in text.encode("utf-8"):
        c = chr(b)
        if c in '"\\?':
            out.append("\\" + c)
        elif 32 <= b < 127:
            out.append(c)
        else:
            out.append(f"\\{b:03o}")
    return '"' + "".join(out) + '"'


def header_field(header, name):
    m = re.search(rf"^{name}:\s*(.*)$", header, re.M)
    return m.group(1).strip() if m else ""


def compiled(path):
    """The code, own name, plural count and expression, and settled messages of a catalog."""
    msgs = entries(path)
    header = next((e["strs"].get(0, "") for e in msgs if e["id"] == "" and not e["ctxt"]), "")
    code = header_field(header, "Language")
    if not re.fullmatch(r"[a-z]{2,3}(_[A-Z]{2})?", code):
        sys.exit(f"{path}: the header's Language is {code!r}, not a code such as es or pt_BR")
    forms = header_field(header, "Plural-Forms")
    m = re.fullmatch(r"nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*([^;]+);?", forms)
    if not m or not re.fullmatch(r"[n0-9\s()%<>=!&|?:+\-*/]+", m.group(2)):
        sys.exit(f"{path}: Plural-Forms {forms!r} is not of gettext's form")
    count, expression = int(m.group(1)), m.group(2).strip()
    settled = [e for e in msgs if e["id"] and not e["fuzzy"] and any(e["strs"].values())]
    settled.sort(key=lambda e: (e["ctxt"].encode("utf-8"), e["id"].encode("utf-8")))
    name = next((e["strs"][0] for e in settled if e["ctxt"] == "language name"), code)
    return code, name, count, expression, settled


def forms_of(e, count):
    return [e["strs"].get(i, "") for i in range(count if e["plural"] else 1)]


def packed_art(path):
    """The 16-bit words of a picture as artpack wrote them into ART.cpp."""
    text = open(path, encoding="utf-8").read()
    m = re.search(r"=\s*\{([^}]*)\};", text)
    if not m:
        sys.exit(f"{path}: no packed picture in it")
    words = [int(w) for w in m.group(1).replace("\n", " ").split(",") if w.strip()]
    if any(not 0 <= w < 65536 for w in words):
        sys.exit(f"{path}: a word out of 16 bits")
    return words


def pack(out_path, catalog, pictures):
    def text(t):
        b = t.encode("utf-8")
        return struct.pack("<I", len(b)) + b + b"\0"

    code, _, count, _, settled = compiled(catalog)
    out = [b"SLATEPK1", text(code), struct.pack("<I", len(settled))]
    for e in settled:
        forms = forms_of(e, count)
        out += [text(e["ctxt"]), text(e["id"]), struct.pack("<I", len(forms))] + [text(f) for f in forms]
    out.append(struct.pack("<I", len(pictures)))
    for name, art in sorted(p.split("=", 1) for p in pictures):
        words = packed_art(art)
        out += [text(name), struct.pack("<I", len(words)), struct.pack(f"<{len(words)}H", *words)]
    data = b"".join(out)
    if not os.path.exists(out_path) or open(out_path, "rb").read() != data:
        with open(out_path, "wb") as f:
            f.write(data)


def main(out_path, catalogs):
    parts = ['// Made by tools/catalogs.py from po/*.po: do not edit.', '#include "common/language.h"', "",
             "namespace slate {", "", "namespace {", ""]
    names = []
    for path in sorted(catalogs):
        code, name, count, expression, settled = compiled(path)
        ident = code.replace("_", "")
        parts.append(f"int plural_{ident}(unsigned long n) {{ return static_cast<int>({expression}); }}")
        parts.append(f"const Catalog catalog_{ident}{{")
        parts.append(f"    .code = {c_string(code)},")
        parts.append(f"    .name = {c_string(name)},")
        parts.append(f"    .plural_count = {count},")
        parts.append(f"    .plural_form = plural_{ident},")
        parts.append("    .entries = {")
        parts.append("#ifndef SLATE_LANGUAGE_PACKS")
        for e in settled:
            texts = ", ".join(c_string(f) for f in forms_of(e, count))
            parts.append(f"        {{{c_string(e['ctxt'])}, {c_string(e['id'])}, {{{texts}}}}},")
        parts.append("#endif")
        parts.append("    },")
        parts.append("#ifdef SLATE_LANGUAGE_PACKS")
        parts.append("    .in_pack = true,")
        parts.append("#endif")
        parts.append("};")
        parts.append("")
        names.append(ident)
    parts += ["}  // namespace", "",
              "const std::vector<const Catalog*>& translated_languages() {",
              "  static const std::vector<const Catalog*> all{" + ", ".join(f"&catalog_{n}" for n in names) + "};",
              "  return all;", "}", "", "}  // namespace slate", ""]
    text = "\n".join(parts)
    if not os.path.exists(out_path) or open(out_path, encoding="utf-8").read() != text:
        with open(out_path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--pack"]:
        pack(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        main(sys.argv[1], sys.argv[2:])
