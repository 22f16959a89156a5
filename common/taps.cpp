// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/taps.h"

#include <algorithm>
#include <cctype>

#include "common/key_texts.h"
#include "common/language.h"
#include "common/text_grid.h"

namespace slate {

namespace {

// A decoded line cut into its 40 cells (one UTF-8 character each).
std::vector<std::string> cells_of(const std::string& line) {
  std::vector<std::string> cells;
  for (unsigned char c : line) {
    if ((c & 0xC0) == 0x80 && !cells.empty())
      cells.back() += static_cast<char>(c);
    else
      cells.emplace_back(1, static_cast<char>(c));
  }
  return cells;
}

bool blank(const std::vector<std::string>& cells, int c) {
  return c < 0 || c >= static_cast<int>(cells.size()) || cells[static_cast<std::size_t>(c)] == " ";
}

char ascii(const std::vector<std::string>& cells, int c) {
  if (c < 0 || c >= static_cast<int>(cells.size())) return 0;
  const std::string& s = cells[static_cast<std::size_t>(c)];
  return s.size() == 1 ? s[0] : 0;
}

// The keys of a choice beginning at column c ("12. " or "ESC. "), and its length up to the
// dot; none when no choice begins there.
std::vector<std::string> choice_at(const std::vector<std::string>& cells, int c, int* label_cells) {
  std::vector<std::string> keys;
  int at = c;
  while (std::isdigit(static_cast<unsigned char>(ascii(cells, at))) && at - c < 2)
    keys.emplace_back(1, ascii(cells, at++));
  if (keys.empty() && ascii(cells, c) == 'E' && ascii(cells, c + 1) == 'S' && ascii(cells, c + 2) == 'C') {
    keys.emplace_back(escape);
    at = c + 3;
  }
  if (keys.empty() || ascii(cells, at) != '.' || !blank(cells, at + 1) || blank(cells, at + 2)) return {};
  *label_cells = at + 1 - c;
  return keys;
}

}  // namespace

std::vector<ChoiceLine> choice_lines(const std::vector<std::string>& text) {
  std::vector<ChoiceLine> found;
  for (int row = 0; row < static_cast<int>(text.size()); ++row) {
    std::vector<std::string> cells = cells_of(text[static_cast<std::size_t>(row)]);
    int columns = static_cast<int>(cells.size());
    for (int c = 0; c < columns; ++c) {
      bool starts_piece = c == 0 || (blank(cells, c - 1) && (c == 1 || blank(cells, c - 2)));
      int label_cells = 0;
      std::vector<std::string> keys;
      if (!blank(cells, c) && starts_piece) keys = choice_at(cells, c, &label_cells);
      if (keys.empty()) continue;
      int last = c + label_cells;
      for (int e = last + 1; e < columns; ++e) {
        if (cells[static_cast<std::size_t>(e)] == "~") break;
        if (blank(cells, e)) {
          if (blank(cells, e + 1)) break;
          continue;
        }
        int next_label = 0;
        if (blank(cells, e - 1) && blank(cells, e - 2) && !choice_at(cells, e, &next_label).empty()) break;
        last = e;
      }
      found.push_back({std::move(keys), row, c, last});
      c = last;
    }
  }
  return found;
}

bool picture_shown_at(const Frame& frame, const Picture& picture, int x, int y) {
  int w = picture_width(picture), h = picture_height(picture);
  if (w <= 0 || h <= 0) return false;
  // Each place the picture could cover (x, y) from; a few stray cells (a cursor, a
  // letter drawn over an edge) do not hide it.
  int allowed_misses = w * h / 50;
  for (int top = std::max(0, y - h + 1); top <= y && top + h <= Frame::height; ++top)
    for (int left = std::max(0, x - w + 1); left <= x && left + w <= Frame::width; ++left) {
      int misses = 0;
      for (int py = 0; py < h && misses <= allowed_misses; ++py)
        for (int px = 0; px < w && misses <= allowed_misses; ++px)
          if (frame.at(left + px, top + py) != picture_pixel(picture, px, py)) ++misses;
      if (misses <= allowed_misses) return true;
    }
  return false;
}

bool asks_for_letters(const std::vector<std::string>& text) {
  // The menu's own hints under the name and class prompts, in the language it shows them in.
  const std::string hints[] = {tr("(up to 7 letters, then Enter)"), tr("(up to 15 characters, then Enter)")};
  for (const std::string& line : text)
    for (const std::string& hint : hints)
      if (line.find(hint) != std::string::npos) return true;
  return false;
}

std::vector<std::string> keys_for_tap(const Frame& frame, int x, int y, const Picture& go_on_picture) {
  if (x < 0 || y < 0 || x >= Frame::width || y >= Frame::height) return {};
  if (picture_shown_at(frame, go_on_picture, x, y)) return {" "};
  std::vector<std::string> text = decode_text(frame);
  std::vector<ChoiceLine> choices = choice_lines(text);
  int row = y / 8, column = x / 8;
  auto on = [&](int r) -> const ChoiceLine* {
    for (const ChoiceLine& c : choices)
      if (c.row == r && column >= c.first_column - 1 && column <= c.last_column + 1) return &c;
    return nullptr;
  };
  if (const ChoiceLine* c = on(row)) return c->keys;
  bool blank_row = text[static_cast<std::size_t>(row)].find_first_not_of(' ') == std::string::npos;
  if (!blank_row) return {};
  // Halfway between two choices the nearer one's half of the blank row is its.
  const ChoiceLine* above = row > 0 ? on(row - 1) : nullptr;
  const ChoiceLine* below = row < 24 ? on(row + 1) : nullptr;
  if (above && (!below || y % 8 < 4)) return above->keys;
  if (below) return below->keys;
  return {};
}

}  // namespace slate
