// The console's 8 x 8 font, drawn for this project (data/font.art, packed at build time).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace slate {

// Row bytes of each glyph, top row first, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;
extern const std::array<Glyph, 256> font_glyphs;
extern const std::array<bool, 256> font_present;

// The glyph shown for a code: its own, or a visible placeholder for a code the font lacks.
const Glyph& glyph_for(unsigned char code);
// UTF-8 of what a code shows (codes 1-6 as their symbols, others as in the PC character set).
std::string code_to_utf8(unsigned char code);

}  // namespace slate
