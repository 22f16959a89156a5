// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art_reader.h"

#include <sstream>

namespace slate::art_tools {

namespace {
[[noreturn]] void fail(int line, const std::string& why) {
  throw ArtError("line " + std::to_string(line) + ": " + why);
}
}  // namespace

Art parse_art(const std::string& text) {
  std::istringstream in(text);
  Art art;
  std::string line;
  int n = 0;
  bool sized = false;
  while (std::getline(in, line)) {
    ++n;
    // getline leaves the '\r' of a CRLF ending, which would otherwise count as a pixel.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!sized) {
      std::istringstream s(line);
      std::string word;
      if (!(s >> word >> art.width >> art.height) || word != "size" || art.width < 1 || art.height < 1 ||
          art.width > 320 || art.height > 200)
        fail(n, "expected \"size W H\" (at most 320 x 200)");
      sized = true;
      continue;
    }
    if (static_cast<int>(art.rows.size()) == art.height) fail(n, "more than " + std::to_string(art.height) + " rows");
    if (static_cast<int>(line.size()) != art.width)
      fail(n, "row is " + std::to_string(line.size()) + " pixels, not " + std::to_string(art.width));
    for (char c : line)
      if (c != '.' && (c < '1' || c > '3')) fail(n, std::string("pixel '") + c + "' is not . 1 2 3");
    art.rows.push_back(line);
  }
  // Here n is the number of the last line read, or 0 for empty text.
  if (!sized) fail(n, "no size line");
  if (static_cast<int>(art.rows.size()) != art.height)
    fail(n, std::to_string(art.rows.size()) + " rows, not " + std::to_string(art.height));
  return art;
}

std::vector<std::uint16_t> pack_art(const Art& art) {
  // Rounds up to whole bytes: width 5 needs 10 bits, so 2 bytes.
  int row_bytes = (art.width * 2 + 7) / 8;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(row_bytes) * art.height, 0);
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      char c = art.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      int v = c == '.' ? 0 : c - '0';
      // The leftmost pixel takes the top bits: x = 5 lands in byte 1, shifted by 4, so '3' adds
      // 0x30.
      bytes[static_cast<std::size_t>(y * row_bytes + x / 4)] |= static_cast<std::uint8_t>(v << (6 - 2 * (x % 4)));
    }
  std::vector<std::uint16_t> words{static_cast<std::uint16_t>(art.width * 2), static_cast<std::uint16_t>(art.height)};
  // The earlier byte goes in the low half; an odd last byte gets a zero high half.
  for (std::size_t i = 0; i < bytes.size(); i += 2)
    words.push_back(static_cast<std::uint16_t>(bytes[i] | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8)));
  return words;
}

WordSpan parse_word_span(const std::string& text) {
  const std::size_t dash = text.find('-');
  WordSpan span{0, 0};
  try {
    if (dash == std::string::npos) throw std::invalid_argument(text);
    span = {std::stoi(text.substr(0, dash)), std::stoi(text.substr(dash + 1))};
  } catch (const std::logic_error&) {
    throw ArtError("bad word range " + text);
  }
  if (span.first < 1 || span.last < span.first) throw ArtError("bad word range " + text);
  return span;
}

std::string pixels_outside(const Art& art, const std::vector<WordSpan>& spans) {
  const std::vector<std::uint16_t> all = pack_art(art);
  std::vector<bool> loaded(all.size(), false);
  for (const WordSpan& s : spans)
    for (int w = s.first; w <= s.last && w < static_cast<int>(all.size()); ++w)
      loaded[static_cast<std::size_t>(w)] = true;
  const int row_bytes = (art.width * 2 + 7) / 8;
  for (std::size_t w = 2; w < all.size(); ++w)
    if (all[w] != 0 && !loaded[w]) {
      const std::size_t byte = (w - 2) * 2;
      return "word " + std::to_string(w) + " (row " + std::to_string(byte / static_cast<std::size_t>(row_bytes)) +
             ", near x " + std::to_string((byte % static_cast<std::size_t>(row_bytes)) * 4) + ")";
    }
  return "";
}

}  // namespace slate::art_tools
