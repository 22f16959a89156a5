// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/font.h"

#include <algorithm>

#include "common/utf8.h"

namespace slate {

namespace {
// A hollow box: what a code the font has no glyph for shows, so it is visible.
constexpr Glyph placeholder{0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

const char* const symbols[7] = {"", "☺", "☻", "♥", "♦", "♣", "♠"};
}  // namespace

const FontEntry* find_glyph(char32_t code) {
  if (code < font_index_size) {
    const std::uint16_t i = font_index[code];
    return i ? &font_entries[i - 1] : nullptr;
  }
  const FontEntry* end = font_entries + font_entry_count;
  const FontEntry* e =
      std::lower_bound(font_entries, end, code, [](const FontEntry& a, char32_t c) { return a.code < c; });
  return e != end && e->code == code ? e : nullptr;
}

const Glyph& glyph_beyond_index(char32_t code) {
  const FontEntry* e = find_glyph(code);
  return e ? e->glyph : placeholder;
}

std::string code_to_utf8(char32_t code) {
  if (code >= 1 && code <= 6) return symbols[code];
  std::string out;
  append_utf8(out, code);
  return out;
}

bool is_letter(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;        // ª µ º are letters too
  if (c >= 0xC0 && c <= 0x17F) return c != 0xD7 && c != 0xF7;  // but × and ÷ are signs
  return c >= 0x400 && c <= 0x4FF;
}

}  // namespace slate
