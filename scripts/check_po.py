#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""check_po.py TEMPLATE CATALOG: refuses a translation that does not fit its field.

Each message of the template says in its comment where it goes ("field: row 9, column 2,
39 cells, 1 row"). A translation must stand in that many cells (a cell a code point, as
the console counts them), wrapped as the console wraps a message over its rows, with each
placeholder counted at the widest value it takes. It must keep the English's placeholders,
and give every plural form. With the template as the catalog, the English is checked.
"""
import os
import re
import sys

# The widest value each placeholder takes, in cells.
PLACEHOLDER_CELLS = {
    "answer": 6, "choice": 2, "count": 2, "day": 2, "month": 2, "year": 4, "multiple": 4, "date": 10, "dividend": 6, "divisor": 3, "high": 2, "low": 2,
    "last": 2, "layout": 14, "name": 7, "number": 6, "percent": 4, "problems": 3, "product": 4,
    "quotient": 6, "range": 6, "remainder": 3, "right": 3, "word": 12,
}
PRAISE = ("Great", "Super", "Well done", "Terrific")
# The console's fields count cells, the printed pages' columns; the web page's own texts
# ("field: page button, 24 characters, 1 line") characters, as its tool bar has room for.
FIELD = re.compile(r"field: .*?(\d+) (?:cells|columns|characters), (\d+) (?:rows?|lines?)")
PLACEHOLDER = re.compile(r"\{([a-z]+)\}")


ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}


def unquote(s):
    """The text of one quoted line of a catalog."""
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), s.strip()[1:-1])


def entries(path):
    """The messages of a .po or .pot file: dicts of comment, ctxt, id, plural, strs."""
    out, cur, key = [], None, None
    for line in open(path, encoding="utf-8").read().splitlines() + [""]:
        if not line.strip():
            if cur and "id" in cur:
                out.append(cur)
            cur, key = None, None
            continue
        cur = cur or {"comment": "", "ctxt": "", "plural": None, "strs": {}, "fuzzy": False}
        if line.startswith("#."):
            cur["comment"] += line[2:].strip() + " "
        elif line.startswith("#,"):
            cur["fuzzy"] = "fuzzy" in line
        elif line.startswith("#"):
            continue
        elif line.startswith('"'):
            value = unquote(line)
            if key[0] == "str":
                cur["strs"][key[1]] += value
            else:
                cur[key[0]] += value
        else:
            word, rest = line.split(" ", 1)
            m = re.match(r"msgstr\[(\d+)\]", word)
            if m:
                key = ("str", int(m.group(1)))
                cur["strs"][key[1]] = unquote(rest)
            elif word == "msgstr":
                key = ("str", 0)
                cur["strs"][0] = unquote(rest)
            else:
                key = ({"msgctxt": "ctxt", "msgid": "id", "msgid_plural": "plural"}[word],)
                cur[key[0]] = unquote(rest)
    return out


def rows_needed(text, width):
    """Rows the console's message wrap takes for TEXT in WIDTH cells (None: a word too long)."""
    rows = 0
    for line in text.split("\n"):
        rows += 1
        while len(line) >= width:
            k = width
            while k >= 1 and line[k - 1] not in " -":
                k -= 1
            if k < 1:
                return None
            line = line[k:]
            rows += 1
    return rows


def main(template, catalog):
    fields = {(e["ctxt"], e["id"]): e for e in entries(template)}
    english = os.path.samefile(catalog, template)
    msgs = entries(catalog)
    by_id = {(e["ctxt"], e["id"]): e for e in msgs}
    praise = [by_id.get(("", w), {"strs": {0: w}})["strs"].get(0) or w for w in PRAISE]
    # The menu names the language in use in itself: in a catalog, always its own name.
    own_name = by_id.get(("language name", "English"), {"strs": {0: "English"}})["strs"].get(0) or "English"
    cells = dict(PLACEHOLDER_CELLS, praise=max(len(p) for p in praise), language=len(own_name))
    # The teacher's line names its lesson by a text of this context, as this catalog gives
    # it (its English where it gives none): the line must fit with each, as words that wrap.
    values = {"lesson": [(by_id.get(k, {"strs": {}})["strs"].get(0) or k[1]) for k in fields if k[0] == "set lesson"]}
    nplurals = None
    for e in msgs:
        if e["id"] == "":
            m = re.search(r"nplurals=(\d+)", e["strs"].get(0, ""))
            nplurals = int(m.group(1)) if m else None
    faults = 0

    def refuse(e, why):
        nonlocal faults
        faults += 1
        shown = e["id"].replace("\n", "\\n")
        print(f'{catalog}: "{shown}": {why}')

    for key, t in fields.items():
        if not key[1]:
            continue
        e = by_id.get(key)
        texts = [t["id"]] + ([t["plural"]] if t["plural"] else []) if english else None
        if not english:
            if e is None:
                # Untranslated, the English stands: said, not refused.
                shown = t["id"].replace("\n", "\\n")
                print(f'{catalog}: warning: "{shown}" is not in the catalog (msgmerge it with po/slate.pot)')
                continue
            texts = [s for s in e["strs"].values() if s]
            if not texts:
                continue  # untranslated: the English stands
            if t["plural"] and nplurals and len(e["strs"]) != nplurals:
                refuse(t, f"{len(e['strs'])} plural forms, the language has {nplurals}")
        wanted = set(PLACEHOLDER.findall(t["id"]))
        # A text shown in several places (one mode's name in three tutors) must fit each.
        fields_of_text = {(int(w), int(r)) for w, r in FIELD.findall(t["comment"])}
        # A field whose rows are filled to their last cell takes one cell a row more than a
        # message, which keeps its last cell free.
        filled = "each row filled to its last cell" in t["comment"]
        for text in texts:
            have = set(PLACEHOLDER.findall(text))
            if have != wanted:
                lost, extra = sorted(wanted - have), sorted(have - wanted)
                refuse(t, "placeholders " + "; ".join([f"{{{n}}} missing" for n in lost] + [f"{{{n}}} unknown" for n in extra]))
            variants = [text]
            for placeholder, named in values.items():
                if "{" + placeholder + "}" in text and named:
                    variants = [v.replace("{" + placeholder + "}", n) for v in variants for n in named]
            refused = False
            for variant in variants:
                shown = PLACEHOLDER.sub(lambda p: "x" * cells.get(p.group(1), 0), variant)
                for width, rows in sorted(fields_of_text):
                    need = rows_needed(shown, width + (1 if filled else 0)) if rows > 1 else len(shown)
                    if rows > 1 and need is None:
                        refuse(t, f"a word longer than the field's {width} cells")
                    elif rows > 1 and need > rows:
                        refuse(t, f"needs {need} rows of {width} cells, the field has {rows} ({need - rows} too many)")
                    elif rows == 1 and max(len(line) for line in shown.split("\n")) > width:
                        over = max(len(line) for line in shown.split("\n")) - width
                        refuse(t, f"{over} cells too long for its field of {width} cells")
                    else:
                        continue
                    refused = True
                    break
                if refused:
                    break  # one refusal a text is enough
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
