#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""catalogs.py OUT.cpp CATALOG...: compiles the translations into the suite.

Each CATALOG (po/LANGUAGE.po, checked by msgfmt and scripts/check-po.sh first) becomes a
slate::Catalog: its translated, settled messages sorted as the lookup searches them, and
its Plural-Forms expression compiled as C++ (gettext writes it in C, which C++ reads as
it stands), so no machine's installed locales are needed.
"""
import os
import re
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


def main(out_path, catalogs):
    parts = ['// Made by tools/catalogs.py from po/*.po: do not edit.', '#include "common/language.h"', "",
             "namespace slate {", "", "namespace {", ""]
    names = []
    for path in sorted(catalogs):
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
        ident = code.replace("_", "")
        parts.append(f"int plural_{ident}(unsigned long n) {{ return static_cast<int>({expression}); }}")
        parts.append(f"const Catalog catalog_{ident}{{")
        parts.append(f"    .code = {c_string(code)},")
        parts.append(f"    .name = {c_string(name)},")
        parts.append(f"    .plural_count = {count},")
        parts.append(f"    .plural_form = plural_{ident},")
        parts.append("    .entries = {")
        for e in settled:
            forms = [e["strs"].get(i, "") for i in range(count if e["plural"] else 1)]
            texts = ", ".join(c_string(f) for f in forms)
            parts.append(f"        {{{c_string(e['ctxt'])}, {c_string(e['id'])}, {{{texts}}}}},")
        parts.append("    }};")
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
    main(sys.argv[1], sys.argv[2:])
