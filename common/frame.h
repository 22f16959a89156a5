// SPDX-License-Identifier: GPL-3.0-or-later
// The screen of the console: 320 x 200 pixels, each a colour number 0-3.
#pragma once
#include <array>
#include <cstdint>

namespace slate {

struct Frame {
  static constexpr int width = 320;
  static constexpr int height = 200;
  // Row-major colour numbers 0-3; index y * width + x.
  std::array<std::uint8_t, width * height> pixels{};
  // Bumped on every change, so a device can tell whether it has shown this frame yet.
  std::uint64_t serial = 0;

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

}  // namespace slate
