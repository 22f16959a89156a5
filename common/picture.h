// SPDX-License-Identifier: GPL-3.0-or-later
// A picture in the console's layout: word 0 the width in bits (pixels x 2), word 1 the
// height, then the rows, four 2-bit pixels a byte (leftmost pixel in the high bits), each
// row padded to a whole byte, bytes in storage order (low byte of a word first).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace slate {

using Picture = std::vector<std::uint16_t>;

// An inclusive range of a picture's words (word 0 is the width word).
struct WordRange {
  int first, last;
};
// A picture as a program keeps it in its data list: the size its first two words give
// (width and height in pixels), and the ranges of its words the list holds, in order.
// tools/artpack writes one for each title picture (generated/NAME.h).
struct PictureWords {
  int width, height;
  std::span<const WordRange> ranges;
};

// Pixel (x, y) of a picture, or 0 outside its words.
int picture_pixel(const Picture& pic, int x, int y);
// Width and height in pixels as the size words say (0 for a picture with no size words).
int picture_width(const Picture& pic);
int picture_height(const Picture& pic);
// Packs rows of colour numbers (one string of '.', '1', '2', '3' a row) into a picture.
Picture picture_from_rows(const std::vector<const char*>& rows);

}  // namespace slate
