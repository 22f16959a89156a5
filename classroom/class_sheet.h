// SPDX-License-Identifier: GPL-3.0-or-later
// The class table as a teacher reads it on a terminal or on paper, within 80 columns: a
// line per class and below it one per child (by class, then name), a column per program
// and test mode that any child has done, named as the teacher's page names them, each
// cell the right answers of the problems and the percent.
#pragma once
#include <string>
#include <vector>

#include "classroom/class_table.h"

namespace slate::classroom {

// A name or class as a terminal is to show it, in UTF-8: scores.DAT may hold any byte, and
// a control character sent to a terminal would be obeyed, not shown; each control character
// (C0, DEL, C1) and each byte of no well-formed character becomes '?'.
std::string shown(std::string text);
// The table as lines of plain text, each ending in "\n"; "" when there are no rows.
std::string class_sheet(const std::vector<ClassRow>& rows);

}  // namespace slate::classroom
