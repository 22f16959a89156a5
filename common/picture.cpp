// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/picture.h"

#include <cstring>

namespace slate {

int picture_width(const Picture& pic) { return pic.empty() ? 0 : pic[0] / 2; }
int picture_height(const Picture& pic) { return pic.size() < 2 ? 0 : pic[1]; }

int picture_pixel(const Picture& pic, int x, int y) {
  int w = picture_width(pic);
  if (x < 0 || y < 0 || x >= w || y >= picture_height(pic)) return 0;
  int row_bytes = (w * 2 + 7) / 8;
  // With w = 8, pixel (5, 1) lies in byte 2 + 1 = 3, the high half of word 3, and is shifted right
  // by 4.
  std::size_t byte = static_cast<std::size_t>(y) * row_bytes + x / 4;
  std::size_t word = 2 + byte / 2;
  if (word >= pic.size()) return 0;  // words beyond the array read as empty
  int value = (byte % 2 == 0) ? (pic[word] & 0xFF) : (pic[word] >> 8);
  return (value >> (6 - 2 * (x % 4))) & 3;
}

Picture picture_from_rows(const std::vector<const char*>& rows) {
  int h = static_cast<int>(rows.size());
  // The first row sets the width for all: longer rows are cut, shorter ones filled with colour 0.
  int w = h ? static_cast<int>(std::strlen(rows[0])) : 0;
  int row_bytes = (w * 2 + 7) / 8;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(row_bytes) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w && rows[y][x]; ++x) {
      char c = rows[y][x];
      int v = (c >= '1' && c <= '3') ? c - '0' : 0;
      bytes[static_cast<std::size_t>(y) * row_bytes + x / 4] |= static_cast<std::uint8_t>(v << (6 - 2 * (x % 4)));
    }
  Picture pic{static_cast<std::uint16_t>(w * 2), static_cast<std::uint16_t>(h)};
  for (std::size_t i = 0; i < bytes.size(); i += 2)
    pic.push_back(static_cast<std::uint16_t>(bytes[i] | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8)));
  return pic;
}

}  // namespace slate
