// SPDX-License-Identifier: GPL-3.0-or-later
// The screen decoded back to text: 25 lines of 40 characters (UTF-8). A cell whose pixels
// are all colour 0 is a blank; a cell showing a glyph of the font in colour 3 over one
// other colour is that glyph's character (codes 1-6 as ☺ ☻ ♥ ♦ ♣ ♠); any other cell, the
// placeholder included, is "~".
//
// Some Cyrillic letters are drawn exactly as Latin ones (А and A, о and o, і and i, ...:
// the font's twins). Such a cell reads by its word, a run of letters in the line (an
// apostrophe between two letters, as in "м’ясо" or "l'eau", joins them): a word with a
// letter only Cyrillic has reads its twins as Cyrillic, a word with a letter only Latin
// has reads them as Latin, and a word of twins alone ("а", "і", "ехо") reads as the
// nearest such word before it in the line, else after it, else as Latin. So English text
// reads back exactly as before, and a Cyrillic sentence reads back whole.
#pragma once
#include <string>
#include <vector>

#include "common/frame.h"

namespace slate {

std::vector<std::string> decode_text(const Frame& frame);
// The 25 lines joined, each followed by "\n".
std::string decode_text_block(const Frame& frame);

}  // namespace slate
