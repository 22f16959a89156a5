// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/notice.h"

#include <algorithm>

#include "common/font.h"
#include "common/utf8.h"

namespace slate {
namespace {

constexpr int kGlyph = 8;      // font pixels a side
constexpr int kMaxLines = 2;   // beyond that the band would take too much of the picture
constexpr int kPadGlyphs = 1;  // the band keeps a glyph's width clear at each side

// Greedy breaking at blanks into lines of at most `width` characters; a word longer than
// a line is cut. Empty when more than kMaxLines lines would be needed.
std::vector<std::u32string> wrap(std::u32string_view text, std::size_t width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.find(U' ', at), text.size());
    std::u32string_view word = text.substr(at, end - at);
    at = end + 1;
    while (!word.empty()) {
      const std::size_t room = line.empty() ? width : (line.size() + 1 < width ? width - line.size() - 1 : 0);
      if (word.size() <= room) {
        if (!line.empty()) line += U' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        line = word.substr(0, width);
        word.remove_prefix(width);
        lines.push_back(std::move(line));
        line.clear();
      } else {
        lines.push_back(std::move(line));
        line.clear();
      }
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) return {};
  return lines;
}

std::u32string code_points(std::string_view utf8) {
  std::u32string out;
  for (std::size_t pos = 0; pos < utf8.size();) out += next_code_point(utf8, pos);
  return out;
}

std::string utf8_of(std::u32string_view codes) {
  std::string out;
  for (char32_t c : codes) append_utf8(out, c);
  return out;
}

}  // namespace

std::string notice_codes(std::string_view utf8) {
  std::string codes;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = next_code_point(utf8, pos);
    // A control character or a code the font lacks would draw as the console's placeholder;
    // the notice says it with a question mark, as a file name shows it elsewhere.
    if (c >= 0x20 && c != 0x7F && c != invalid_code && find_glyph(c))
      append_utf8(codes, c);
    else
      codes += '?';
  }
  return codes;
}

NoticeLayout notice_layout(int window_w, int window_h, std::string_view utf8_codes) {
  NoticeLayout l;
  const Rect full = letterbox(window_w, window_h);
  if (full.w <= 0) return l;
  const std::u32string codes = code_points(utf8_codes);
  // The console's own text is a glyph of 8 of its 320 x 200 pixels: the notice is no larger.
  const int largest = std::max(1, full.w / Frame::width);
  for (int scale = largest; scale >= 1; --scale) {
    const int across = window_w / (kGlyph * scale) - 2 * kPadGlyphs;
    if (across <= 0) continue;
    std::u32string_view text = codes;
    std::u32string shortened;
    const auto room = static_cast<std::size_t>(across) * kMaxLines;
    if (scale == 1 && text.size() > room) {  // the last resort: the ends, which name the file and its folder
      const std::size_t keep = room > 3 ? room - 3 : 0;
      shortened = std::u32string(text.substr(0, keep / 2)) + U"..." +
                  std::u32string(text.substr(text.size() - (keep - keep / 2)));
      text = shortened;
    }
    auto lines = wrap(text, static_cast<std::size_t>(across));
    if (lines.empty() && !text.empty()) {
      if (scale > 1) continue;
      for (std::size_t at = 0; at < text.size(); at += static_cast<std::size_t>(across))  // cut, not broken
        lines.emplace_back(text.substr(at, static_cast<std::size_t>(across)));
    }
    l.scale = scale;
    for (const std::u32string& line : lines) l.lines.push_back(utf8_of(line));
    break;
  }
  l.line_gap = 2 * l.scale;
  const int lines = static_cast<int>(l.lines.size());
  const int band_h = lines * kGlyph * l.scale + (lines + 1) * l.line_gap;
  // Room enough under the picture as it is: it stays; else it shrinks to make room.
  if (window_h - (full.y + full.h) >= band_h) {
    l.picture = full;
  } else {
    l.picture = letterbox(window_w, std::max(1, window_h - band_h));
  }
  l.band = {0, l.picture.y + l.picture.h, window_w, band_h};
  return l;
}

}  // namespace slate
