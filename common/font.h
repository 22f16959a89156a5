// SPDX-License-Identifier: GPL-3.0-or-later
// The console's 8 x 8 font, drawn for this project (data/font.art, packed at build time by
// code point): codes 1-6 and ASCII, Latin-1, Latin Extended-A, Cyrillic and the quotation
// marks, dashes, ellipsis and euro sign the languages need.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace slate {

// Row bytes of each glyph, top row first, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

struct FontEntry {
  char32_t code;
  char32_t twin_of;  // for a Cyrillic letter drawn exactly as a Latin one: that letter; else 0
  Glyph glyph;
};
// Every glyph, sorted by code.
extern const FontEntry font_entries[];
extern const std::size_t font_entry_count;
// For each code below font_index_size: 1 + its entry's place, or 0 when the font lacks it.
inline constexpr char32_t font_index_size = 0x500;
extern const std::uint16_t font_index[font_index_size];

// The code's entry, or nullptr when the font has no glyph for it.
const FontEntry* find_glyph(char32_t code);
// The glyph shown for a code beyond the direct index: its own, or the placeholder.
const Glyph& glyph_beyond_index(char32_t code);
// The glyph shown for a code: its own, or a visible placeholder for a code the font lacks.
// Inline, since the console looks one up for every cell it writes.
inline const Glyph& glyph_for(char32_t code) {
  if (code < font_index_size && font_index[code]) return font_entries[font_index[code] - 1].glyph;
  return glyph_beyond_index(code);
}
// UTF-8 of what a code reads back as: codes 1-6 as their symbols (☺ ☻ ♥ ♦ ♣ ♠), the
// others as themselves.
std::string code_to_utf8(char32_t code);
// A letter of the scripts the font draws (A-Z, a-z, the letters of Latin-1 and Latin
// Extended-A, Cyrillic U+0400-U+04FF): what the decoder counts as part of a word.
bool is_letter(char32_t code);

}  // namespace slate
