// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/screen.h"

#include <algorithm>
#include <cstring>

namespace slate {

Rect letterbox(int window_w, int window_h) {
  if (window_w <= 0 || window_h <= 0) return {};
  Rect r;
  if (static_cast<long>(window_w) * 3 >= static_cast<long>(window_h) * 4) {
    r.h = window_h;
    // Adding 1 before dividing by 3 rounds to the nearest pixel: height 200 gives 801 / 3 = 267.
    r.w = std::min(window_w, static_cast<int>((window_h * 4L + 1) / 3));
  } else {
    r.w = window_w;
    r.h = std::min(window_h, static_cast<int>((window_w * 3L + 2) / 4));
  }
  r.x = (window_w - r.w) / 2;
  r.y = (window_h - r.h) / 2;
  return r;
}

int opening_scale(int space_w, int space_h, int frame_w, int frame_h, int max_scale) {
  int scale = std::max(1, max_scale);
  while (scale > 1 && (kOpeningWidth * scale + frame_w > space_w || kOpeningHeight * scale + frame_h > space_h))
    --scale;
  return scale;
}

void scale_frame(const Frame& frame, const std::array<std::uint32_t, 4>& colours, std::uint32_t* dst, int pitch,
                 Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  // Source column under the centre of each destination column.
  std::vector<int> column(static_cast<std::size_t>(r.w));
  for (int x = 0; x < r.w; ++x) {
    column[static_cast<std::size_t>(x)] = static_cast<int>((2L * x + 1) * Frame::width / (2L * r.w));
  }
  // No source row is -1, so the first row is computed and previous_row is never copied while null.
  int previous = -1;
  std::uint32_t* previous_row = nullptr;
  for (int y = 0; y < r.h; ++y) {
    const int sy = static_cast<int>((2L * y + 1) * Frame::height / (2L * r.h));
    std::uint32_t* row = dst + static_cast<std::ptrdiff_t>(r.y + y) * pitch + r.x;
    // With r.h 720, y 0 to 3 share source row 0, so three are plain copies.
    if (sy == previous) {
      std::memcpy(row, previous_row, static_cast<std::size_t>(r.w) * sizeof(std::uint32_t));
    } else {
      const std::uint8_t* src = frame.pixels.data() + sy * Frame::width;
      for (int x = 0; x < r.w; ++x) row[x] = colours[src[column[static_cast<std::size_t>(x)]] & 3];
    }
    previous = sy;
    previous_row = row;
  }
}

}  // namespace slate
