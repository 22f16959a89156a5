// SPDX-License-Identifier: GPL-3.0-or-later
// The console's text is UTF-8, one cell per code point.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace slate {

// Stands for a byte that begins no well-formed UTF-8 sequence; the font has no glyph for
// it, so it shows the placeholder.
inline constexpr char32_t invalid_code = 0xFFFD;

// The code point that begins at text[pos], moving pos past it. A byte that begins no
// well-formed sequence (a stray continuation byte, an overlong form, a surrogate, a code
// past U+10FFFF, a sequence cut short) is invalid_code, and pos moves past that byte alone.
char32_t next_code_point(std::string_view text, std::size_t& pos);
// How many cells the text takes on the console: one for each code point and each invalid
// byte, none for character 7 (which beeps).
int text_cells(std::string_view text);
// Appends the UTF-8 of code (a code point up to U+10FFFF, not a surrogate).
void append_utf8(std::string& out, char32_t code);

}  // namespace slate
