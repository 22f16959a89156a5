// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the console font's text art (data/font.art): each glyph is a line
// ": CODE name" and eight rows of eight pixels ('.' or '3'); CODE is a decimal code or
// U+XXXX. A line "= U+XXXX U+YYYY name" declares a twin: a Cyrillic letter drawn exactly
// as the glyph of U+YYYY (not Cyrillic, drawn earlier), so that the decoder can tell them
// apart by the word they stand in. Blank lines and lines starting with '#' are comments.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "tools/art_reader.h"

namespace slate::art_tools {

struct FontGlyph {
  std::array<std::uint8_t, 8> rows{};  // top row first, bit 7 the leftmost pixel
  char32_t twin_of = 0;                // the code drawn the same, for a twin; 0 otherwise
};

// Throws ArtError "line N: why" for a malformed glyph, a code drawn twice, a glyph whose
// pixels another glyph already has (unless declared a twin of it), or a bad twin line.
std::map<char32_t, FontGlyph> parse_font(const std::string& text);

}  // namespace slate::art_tools
