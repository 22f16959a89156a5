/*
 * Reads a 320 by 200 pixel frame back as text. decode_text packs each 8 by 8 cell into a 64-bit
 * key and looks it up in an index of the font, built on first use. The index and the cells must
 * pack their pixels in the same order, or no character is found.
 */
#include "common/text_grid.h"

#include <unordered_map>

#include "common/font.h"

namespace slate {

namespace {
// The top row ends up in the highest byte, as in decode_text, which shifts pixels in from the top
// left.
std::uint64_t glyph_key(const Glyph& g) {
  std::uint64_t k = 0;
  for (int r = 0; r < 8; ++r) k = (k << 8) | g[static_cast<std::size_t>(r)];
  return k;
}

const std::unordered_map<std::uint64_t, unsigned char>& glyph_index() {
  static const auto index = [] {
    std::unordered_map<std::uint64_t, unsigned char> m;
    // emplace keeps the first entry, so of two codes with one shape the lower wins.
    for (int c = 1; c < 256; ++c)
      if (font_present[static_cast<std::size_t>(c)] && c != 32)
        m.emplace(glyph_key(font_glyphs[static_cast<std::size_t>(c)]), static_cast<unsigned char>(c));
    return m;
  }();
  return index;
}
}  // namespace

std::vector<std::string> decode_text(const Frame& frame) {
  std::vector<std::string> lines;
  for (int row = 0; row < 25; ++row) {
    std::string line;
    for (int col = 0; col < 40; ++col) {
      std::uint64_t key = 0;
      // -1 means no background pixel seen yet.
      int other = -1;
      bool mixed = false, any = false;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          int v = frame.at(col * 8 + x, row * 8 + y);
          if (v) any = true;
          key <<= 1;
          if (v == 3)
            key |= 1;
          else if (other == -1)
            other = v;
          else if (other != v)
            mixed = true;
        }
      if (!any) {
        line += ' ';
        continue;
      }
      auto it = glyph_index().find(key);
      line += (mixed || it == glyph_index().end()) ? std::string("~") : code_to_utf8(it->second);
    }
    lines.push_back(line);
  }
  return lines;
}

std::string decode_text_block(const Frame& frame) {
  std::string out;
  for (auto& l : decode_text(frame)) out += l + "\n";
  return out;
}

}  // namespace slate
