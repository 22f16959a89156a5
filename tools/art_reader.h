// SPDX-License-Identifier: GPL-3.0-or-later
// Reading text art: a "size W H" line, then H rows of W pixels ('.', '1', '2', '3');
// blank lines and lines starting with '#' are comments.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace slate::art_tools {

struct Art {
  int width = 0, height = 0;
  std::vector<std::string> rows;
};

// Thrown with "line N: why" for art that does not match its size or has other characters.
struct ArtError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Art parse_art(const std::string& text);
// The picture words: width in bits, height, then the packed rows.
std::vector<std::uint16_t> pack_art(const Art& art);

// An inclusive range of picture words, as a program loads them from its data list.
struct WordSpan {
  int first, last;
};
// Parses "FIRST-LAST" (FIRST at least 1, LAST not below it); throws ArtError otherwise.
WordSpan parse_word_span(const std::string& text);
// Where the art has pixels in a word no span covers: "" if nowhere, else "word W (row R,
// near x X)" for the first such word.
std::string pixels_outside(const Art& art, const std::vector<WordSpan>& spans);

}  // namespace slate::art_tools
