// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_grid.h"

#include <array>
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

// What a glyph's pixels read as: the code drawn with them and, for a Latin letter with a
// Cyrillic twin, that twin.
struct Reading {
  char32_t code = 0, cyrillic_twin = 0;
};

const std::unordered_map<std::uint64_t, Reading>& glyph_index() {
  static const auto index = [] {
    std::unordered_map<std::uint64_t, Reading> m;
    for (std::size_t i = 0; i < font_entry_count; ++i) {
      const FontEntry& e = font_entries[i];
      if (e.code == ' ') continue;  // a blank cell is told apart before the lookup
      if (e.twin_of)
        m[glyph_key(e.glyph)].cyrillic_twin = e.code;
      else
        m[glyph_key(e.glyph)].code = e.code;
    }
    return m;
  }();
  return index;
}

enum class Script { none, latin, cyrillic };

bool cyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }

// The script a letter's cell alone shows: none for a twin, which either could be.
Script script_of(const Reading& r) {
  if (r.cyrillic_twin) return Script::none;
  return cyrillic(r.code) ? Script::cyrillic : Script::latin;
}

bool apostrophe(char32_t c) { return c == '\'' || c == 0x2019; }

// One line of 40 cells: nullptr for a blank, &unknown for a cell that is no glyph.
using Cells = std::array<const Reading*, 40>;
const Reading unknown{};

std::string read_line(const Cells& cells) {
  const auto code_at = [&](int i) -> char32_t {
    return i >= 0 && i < 40 && cells[i] && cells[i] != &unknown ? cells[i]->code : 0;
  };
  const auto letter = [&](int i) { return is_letter(code_at(i)); };
  // Each word: its first and last cell and the script its letters show.
  struct Word {
    int first, last;
    Script script;
    bool key = false;  // a key's name: Latin, but it decides nothing for its neighbours
  };
  std::vector<Word> words;
  for (int i = 0; i < 40; ++i) {
    if (!letter(i)) continue;
    Word w{i, i, Script::none};
    for (;;) {
      const Script s = script_of(*cells[static_cast<std::size_t>(w.last)]);
      if (s == Script::cyrillic || w.script == Script::none) w.script = s == Script::none ? w.script : s;
      if (letter(w.last + 1))
        ++w.last;
      else if (apostrophe(code_at(w.last + 1)) && letter(w.last + 2))
        w.last += 2;
      else
        break;
    }
    // A word of twins all in capitals ("ESC", "OK") or one capital in quotes ('C') is a key's
    // name, which the programs write in Latin letters whatever the language.
    if (w.script == Script::none) {
      bool capitals = true;
      for (int c = w.first; c <= w.last; ++c) capitals = capitals && code_at(c) >= 'A' && code_at(c) <= 'Z';
      const auto quote = [&](int c) { return code_at(c) == '\'' || code_at(c) == '"'; };
      w.key = capitals && (w.last > w.first || (quote(w.first - 1) && quote(w.last + 1)));
    }
    words.push_back(w);
    i = w.last;
  }
  // Words of twins alone follow the nearest word that shows its script.
  std::vector<Script> script(words.size());
  const auto deciding = [&](std::size_t w) { return !words[w].key && words[w].script != Script::none; };
  for (std::size_t w = 0; w < words.size(); ++w) {
    script[w] = words[w].key ? Script::latin : words[w].script;
    for (std::size_t d = 1; script[w] == Script::none && d < words.size(); ++d) {
      if (w >= d && deciding(w - d))
        script[w] = words[w - d].script;
      else if (w + d < words.size() && deciding(w + d))
        script[w] = words[w + d].script;
    }
  }
  std::string line;
  std::size_t w = 0;
  for (int i = 0; i < 40; ++i) {
    while (w < words.size() && words[w].last < i) ++w;
    const Reading* r = cells[static_cast<std::size_t>(i)];
    if (!r) {
      line += ' ';
    } else if (r == &unknown) {
      line += '~';
    } else {
      const bool in_cyrillic_word = w < words.size() && words[w].first <= i && script[w] == Script::cyrillic;
      line += code_to_utf8(r->cyrillic_twin && in_cyrillic_word ? r->cyrillic_twin : r->code);
    }
  }
  return line;
}
}  // namespace

std::vector<std::string> decode_text(const Frame& frame) {
  std::vector<std::string> lines;
  for (int row = 0; row < 25; ++row) {
    Cells cells{};
    for (int col = 0; col < 40; ++col) {
      std::uint64_t key = 0;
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
      if (!any) continue;
      auto it = glyph_index().find(key);
      cells[static_cast<std::size_t>(col)] = (mixed || it == glyph_index().end()) ? &unknown : &it->second;
    }
    lines.push_back(read_line(cells));
  }
  return lines;
}

std::string decode_text_block(const Frame& frame) {
  std::string out;
  for (auto& l : decode_text(frame)) out += l + "\n";
  return out;
}

}  // namespace slate
