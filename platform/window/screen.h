// SPDX-License-Identifier: GPL-3.0-or-later
// How the 320 x 200 frame is laid out in a window: its colours, the shape it is shown
// with and the nearest-neighbour scaling into a 32-bit pixel buffer.
#pragma once
#include <array>
#include <cstdint>

#include "common/frame.h"
#include "common/palette.h"

namespace slate {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The screen being imitated showed its 320 x 200 pixels on a 4:3 tube, so each pixel
// is 1.2 times as tall as it is wide. The largest 4:3 rectangle that fits the window,
// centred; the rest of the window is border.
Rect letterbox(int window_w, int window_h);

// A window opens at this 4:3 size times a whole scale: every pixel of a row of the frame
// as wide as the next.
inline constexpr int kOpeningWidth = 320, kOpeningHeight = 240;

// The largest whole scale from 1 to max_scale at which a window, with the frame the window
// manager puts around it (frame_w, frame_h in all), fits in the space; 1 when none does.
int opening_scale(int space_w, int space_h, int frame_w, int frame_h, int max_scale);

// Draws the frame scaled into dst (a buffer of 32-bit pixels, pitch in pixels) over the
// rectangle r, each destination pixel taking the colour of the source pixel under its
// centre. colours are the four colour numbers already in the buffer's pixel format.
void scale_frame(const Frame& frame, const std::array<std::uint32_t, 4>& colours, std::uint32_t* dst, int pitch,
                 Rect r);

}  // namespace slate
