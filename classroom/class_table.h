// The class at a glance, from FOLDER/scores.DAT, and the two CSV texts a teacher takes to
// a spreadsheet.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/history.h"

namespace slate::classroom {

struct ClassRow {  // one child, one program, one test mode
  std::string label, name, program;
  int mode = 0, problems = 0, right = 0, percent = 0;
};
// Every child's results in FOLDER/scores.DAT, one row per child, program and test mode
// that has problems; in file order.
std::vector<ClassRow> class_table(const std::filesystem::path& folder);
// "class,name,program,mode,problems,right,percent\n" then a line per row.
std::string results_csv(const std::vector<ClassRow>& rows);
// "date,time,class,name,program,mode,problems,right\n" then a line per row.
std::string history_csv(const std::vector<HistoryRow>& rows);
// One CSV field: quoted when needed; a leading = + - @ kept as text for spreadsheets.
std::string csv_field(std::string_view text);
// The program's name for a results slot (1 groupquo, 2 longquo, 3 pointquo), "" otherwise.
std::string program_for_slot(int program_slot);

}  // namespace slate::classroom
