#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the printed pages' font: DejaVu Sans Mono cut down to the characters the suite's
font draws (ASCII, Latin-1, Latin Extended-A, Cyrillic, the languages' punctuation), as WOFF.

The pages are laid out at 10 characters to the inch in this font, whose advance is 0.602 em;
a browser that fell back to another monospace font (WebKit does, even with DejaVu installed)
drew lines up to 4 % wider, past the sheet's margin. Shipped with the page, the font is the
same in every browser, and it is fetched only when the print view first shows a page.

usage: print_font.py DEJAVU_SANS_MONO_TTF OUT_WOFF
"""
import sys

from fontTools import subset


def main():
    source, out = sys.argv[1:3]
    options = subset.Options()
    options.flavor = "woff"
    options.layout_features = []  # one glyph a character: nothing to substitute
    options.name_IDs = ["*"]  # the font's names and its licence stay with it
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[*range(0x20, 0x7F), *range(0xA0, 0x180), *range(0x400, 0x460), *range(0x2010, 0x2040)])
    subsetter.subset(font)
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main()
