// SPDX-License-Identifier: GPL-3.0-or-later
// The key pad a window draws beside the console's screen, for a touch screen or a mouse:
// the page's pad (digits, Enter, "go on", "stop", Backspace, C, Y and N, and the letters
// while a name or class is asked for), in the console's own 8 x 8 font. It goes in the
// border right of the 4:3 picture where that border is wide enough; else the picture is
// drawn smaller to make room.
#pragma once
#include <string>
#include <vector>

#include "platform/window/screen.h"

namespace slate {

struct PadKey {
  Rect box;           // in window pixels
  std::string label;  // font codes
  std::string key;    // the console's key text a tap on it types
};

// The pad's words in the language in use: its labels, and the yes and no letters its Y and N
// keys type (and show in capitals).
struct PadWords {
  std::string go_on = "go on", stop = "stop", back = "Back", enter = "Enter", yes = "y", no = "n";
};

struct PadLayout {
  Rect picture;  // where the frame is drawn
  Rect pad;      // the pad's area, its keys inside
  std::vector<PadKey> keys;
  int label_scale = 1;  // window pixels a font pixel of the labels
};

// Whether a window w x h has room for the pad beside the picture without shrinking it:
// the window is wider than 4:3 by at least four keys of the smallest size.
bool pad_fits_beside(int window_w, int window_h);

// The picture and the pad in a window w x h, with the letter keys or without them.
PadLayout pad_layout(int window_w, int window_h, bool letters, const PadWords& words = {});

// The key text of the pad key at window point (x, y), "" off every key.
std::string pad_key_at(const PadLayout& layout, int x, int y);

}  // namespace slate
