// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/font_reader.h"

#include <cstdio>
#include <sstream>

namespace slate::art_tools {

namespace {
[[noreturn]] void fail(int line, const std::string& why) {
  throw ArtError("line " + std::to_string(line) + ": " + why);
}

std::string code_name(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// A decimal code or U+XXXX; false for anything else or a code past Unicode's last.
bool read_code(const std::string& word, char32_t& code) {
  const bool hex = word.size() > 2 && word[0] == 'U' && word[1] == '+';
  const std::string digits = hex ? word.substr(2) : word;
  if (digits.empty() || digits.size() > 6) return false;
  unsigned long v = 0;
  for (char c : digits) {
    int d = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * (hex ? 16 : 10) + static_cast<unsigned long>(d);
  }
  if (v > 0x10FFFF) return false;
  code = static_cast<char32_t>(v);
  return true;
}

bool cyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }

std::uint64_t key_of(const std::array<std::uint8_t, 8>& rows) {
  std::uint64_t k = 0;
  for (auto r : rows) k = (k << 8) | r;
  return k;
}
}  // namespace

std::map<char32_t, FontGlyph> parse_font(const std::string& text) {
  std::istringstream in(text);
  std::map<char32_t, FontGlyph> font;
  std::map<std::uint64_t, char32_t> drawn;  // pixels -> the code first drawn with them
  std::string line;
  int n = 0, rows = 8, header_line = 0;
  char32_t code = 0;
  auto finish = [&](int at) {
    if (header_line == 0) return;
    if (rows != 8) fail(at, code_name(code) + " has " + std::to_string(rows) + " rows, not 8");
    auto& g = font[code];
    auto [it, fresh] = drawn.emplace(key_of(g.rows), code);
    if (!fresh)
      fail(header_line, code_name(code) + " has the same pixels as " + code_name(it->second) +
                            ": draw it apart, or declare it a twin with \"= " + code_name(code) + " " +
                            code_name(it->second) + "\"");
    header_line = 0;
  };
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == ':' || line[0] == '=') {
      finish(n);
      std::istringstream s(line.substr(1));
      std::string word, other;
      if (!(s >> word) || !read_code(word, code))
        fail(n, line[0] == ':' ? "expected \": CODE name\"" : "expected \"= CODE TWIN name\"");
      if (font.count(code)) fail(n, code_name(code) + " drawn twice");
      if (line[0] == ':') {
        font[code];
        header_line = n;
        rows = 0;
        continue;
      }
      char32_t twin = 0;
      if (!(s >> other) || !read_code(other, twin)) fail(n, "expected \"= CODE TWIN name\"");
      auto t = font.find(twin);
      if (t == font.end()) fail(n, "twin " + code_name(twin) + " is not drawn before " + code_name(code));
      if (!cyrillic(code) || cyrillic(twin))
        fail(n, "a twin pairs a Cyrillic letter with one that is not: " + code_name(code) + " and " + code_name(twin));
      if (t->second.twin_of) fail(n, code_name(twin) + " is itself a twin");
      for (const auto& [c, g] : font)
        if (g.twin_of == twin) fail(n, code_name(twin) + " already has the twin " + code_name(c));
      font[code] = FontGlyph{t->second.rows, twin};
      continue;
    }
    if (header_line == 0) fail(n, "glyph row before any \": CODE\" line");
    if (line.size() != 8) fail(n, "glyph rows are 8 pixels");
    if (rows == 8) fail(n, code_name(code) + " has more than 8 rows");
    std::uint8_t bits = 0;
    for (std::size_t x = 0; x < 8; ++x) {
      if (line[x] != '.' && line[x] != '3') fail(n, "glyph pixels are . or 3");
      if (line[x] == '3') bits = static_cast<std::uint8_t>(bits | (0x80 >> x));
    }
    font[code].rows[static_cast<std::size_t>(rows++)] = bits;
  }
  finish(n);
  return font;
}

}  // namespace slate::art_tools
