// The screen decoded back to text: 25 lines of 40 characters (UTF-8). A cell whose pixels
// are all colour 0 is a blank; a cell showing a glyph of the font in colour 3 over one
// other colour is that character; any other cell is "~".
#pragma once
#include <string>
#include <vector>

#include "common/frame.h"

namespace slate {

std::vector<std::string> decode_text(const Frame& frame);
// The 25 lines joined, each followed by "\n".
std::string decode_text_block(const Frame& frame);

}  // namespace slate
