// SPDX-License-Identifier: GPL-3.0-or-later
// Decoded screens read the way a child reads them: rows and columns counted from 1, a
// column being one character (several bytes for the UTF-8 of a symbol).
#pragma once
#include <string>
#include <vector>

namespace slate::testing {

// Columns from..to of a decoded line.
inline std::string cells(const std::string& line, int from, int to) {
  std::string out;
  int column = 0;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t n = 1;
    while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
    ++column;
    if (column >= from && column <= to) out += line.substr(i, n);
    i += n;
  }
  return out;
}

// Row r, columns from..to of a decoded screen (or of any list of lines); "" past its end.
inline std::string cells(const std::vector<std::string>& screen, int r, int from, int to) {
  if (r < 1 || r > static_cast<int>(screen.size())) return "";
  return cells(screen[static_cast<std::size_t>(r - 1)], from, to);
}

// A decoded row as it reads with `text` at its start: the text, then blanks to column 40.
inline std::string padded(std::string text) {
  if (text.size() < 40) text.resize(40, ' ');
  return text;
}

}  // namespace slate::testing
