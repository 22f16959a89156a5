// Screenshots: the frame as a PNG through cairo, in a palette's colours.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/frame.h"

namespace slate {

using Palette = std::array<std::uint32_t, 4>;  // 0xRRGGBB for colours 0-3
// black, light cyan, light magenta, white
constexpr Palette classic_palette{0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

// The bytes of a PNG of the frame at `scale` times its size (pixels 1:1 shape); "" when
// cairo cannot make one.
std::string png_image(const Frame& frame, const Palette& palette = classic_palette, int scale = 1);

}  // namespace slate
