// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/utf8.h"

namespace slate {

char32_t next_code_point(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b = byte(pos);
  if (b < 0x80) {
    ++pos;
    return b;
  }
  // The lead byte gives the length and the range the second byte must lie in, which
  // rules out overlong forms, surrogates and codes past U+10FFFF.
  int extra = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t code = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    code = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    code = b & 0x0F;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    code = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    ++pos;
    return invalid_code;
  }
  if (text.size() - pos <= static_cast<std::size_t>(extra)) {  // cut short
    ++pos;
    return invalid_code;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char c = byte(pos + static_cast<std::size_t>(i));
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) {
      ++pos;
      return invalid_code;
    }
    code = (code << 6) | (c & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return code;
}

int text_cells(std::string_view text) {
  int cells = 0;
  for (std::size_t pos = 0; pos < text.size();)
    if (next_code_point(text, pos) != 7) ++cells;
  return cells;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace slate
