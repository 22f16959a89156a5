// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu hands over to every program it starts.
#pragma once
#include "common/handover.h"

namespace slate {

// Fills the block with everything the menu hands over except the child's identity; the
// prompt picture is that of the current language.
void fill_handover(HandoverBlock& block);

// Reads TEXT, the line a device is given for an assignment ("ID PROGRAM MODE DIVIDEND_DIGITS
// DIVISOR_DIGITS PROBLEMS FREE_AFTER DIVISORS", blanks between, FREE_AFTER 0 or 1, DIVISORS
// joined by commas, "-" for none) into *OUT. False, *OUT as it was, for anything else, an
// empty text (no assignment) included.
bool parse_assigned_lesson(const std::string& text, AssignedLesson& out);
// The line parse_assigned_lesson reads.
std::string assigned_lesson_line(const AssignedLesson& lesson);

}  // namespace slate
