// The class table as a teacher reads it on a terminal or on paper: one line per child
// (by class, then name), one column per program and test mode that any child has done,
// each cell the right answers of the problems and the percent.
#pragma once
#include <string>
#include <vector>

#include "classroom/class_table.h"

namespace slate::classroom {

// The table as lines of plain text, each ending in "\n"; "" when there are no rows.
std::string class_sheet(const std::vector<ClassRow>& rows);

}  // namespace slate::classroom
