// SPDX-License-Identifier: GPL-3.0-or-later
// What a tap or a mouse click on the console's screen types, decided from the frame alone,
// so that the window and the web page answer a tap the same way: the continue prompt's
// picture is the space bar, and a numbered choice ("1. Do this program again", the menu's
// lines, "ESC. Leave Slate") types its number (or Escape).
#pragma once
#include <string>
#include <vector>

#include "common/frame.h"
#include "common/picture.h"

namespace slate {

// A choice as the screen shows it: its key texts and the cells it covers, counted from 0.
struct ChoiceLine {
  std::vector<std::string> keys;  // "1", or "1" "0" for "10.", or "\x1b" for "ESC."
  int row, first_column, last_column;
};

// The choices of a screen's text (decode_text's lines): on each row, every piece of text
// that starts the row or follows two blanks and begins with a number (or "ESC") and ". ";
// it runs to its last letter before two blanks, a cell that is no letter or the next choice.
std::vector<ChoiceLine> choice_lines(const std::vector<std::string>& text);

// Where `picture` is shown in the frame over the point (x, y), as put_picture draws it over
// a blank ground; false when it is not there.
bool picture_shown_at(const Frame& frame, const Picture& picture, int x, int y);

// Whether the screen asks for letters to be typed, a name or a class: the menu's questions
// each say under them how to type the answer, "(up to 7 letters, then Enter)".
bool asks_for_letters(const std::vector<std::string>& text);

// The keys a tap at console pixel (x, y) types, none when the tap is on nothing that means
// a key. On a blank row it takes a choice of the row above or below, as a finger is broad.
std::vector<std::string> keys_for_tap(const Frame& frame, int x, int y, const Picture& go_on_picture);

}  // namespace slate
