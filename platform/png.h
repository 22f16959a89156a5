// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots: the frame as a PNG through cairo, in a palette's colours.
#pragma once
#include <string>

#include "common/frame.h"
#include "common/palette.h"

namespace slate {

// The bytes of a PNG of the frame at `scale` times its size (pixels 1:1 shape); "" when
// cairo cannot make one.
std::string png_image(const Frame& frame, const Palette& palette = classic_palette, int scale = 1);

}  // namespace slate
