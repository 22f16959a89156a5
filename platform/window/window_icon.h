// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon, made at build time from the suite's emblem (menu/art/corner.art) by
// the converter that makes the installed icons.
#pragma once
#include <cstdint>

namespace slate {

extern const int window_icon_size;  // pixels a side
// window_icon_size x window_icon_size pixels, 0xAARRGGBB, top row first.
extern const std::uint32_t window_icon_argb[];

}  // namespace slate
