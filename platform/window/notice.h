// SPDX-License-Identifier: GPL-3.0-or-later
// A few words for the user in the window but outside the console's screen (where a printed
// worksheet went): a band under the picture, in the console's own 8 x 8 font. The picture
// keeps its shape; where the window has no room below it, it is drawn smaller while the
// band shows.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/screen.h"

namespace slate {

struct NoticeLayout {
  Rect picture;                    // where the frame is drawn
  Rect band;                       // the band under it, the window's whole width
  int scale = 1;                   // window pixels a font pixel, across and down
  std::vector<std::string> lines;  // the text in UTF-8, one or two lines
  int line_gap = 0;                // pixels above, between and below the lines
};

// The text as the font draws it, still UTF-8: each character the font has as it is, each
// control character, character the font lacks or byte of no character one '?'.
std::string notice_codes(std::string_view utf8);

// The layout of a window w x h showing `utf8_codes` (as notice_codes leaves it): the
// largest scale, up to the console's own text size, at which the text fits on two lines
// broken at blanks, counted in characters; at scale 1 a text still too long loses its
// middle to "...".
NoticeLayout notice_layout(int window_w, int window_h, std::string_view utf8_codes);

}  // namespace slate
