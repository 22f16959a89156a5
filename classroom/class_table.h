// SPDX-License-Identifier: GPL-3.0-or-later
// The class at a glance, from FOLDER/scores.DAT, and the two CSV texts a teacher takes to
// a spreadsheet.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/history.h"
#include "common/results_slots.h"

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
// "date,time,class,name,program,mode,problem,answers,right,first_wrong_step,skip_count,seconds\n"
// then a line per problem (right and skip_count 1 or 0, seconds to a tenth).
std::string problems_csv(const std::vector<ProblemRow>& rows);
// One CSV field: quoted when needed; a leading = + - @ kept as text for spreadsheets.
std::string csv_field(std::string_view text);
// The suite's tutors that keep results, by slot (common/results_slots.h).
const ResultsSlots& suite_results_slots();
// The program's name for a results slot, "" when no program keeps it.
std::string program_for_slot(int program_slot);
// The most problems a test lesson of the program in a results slot asks for; 0 for a slot
// no program keeps.
int most_problems_for_slot(int program_slot);
// The results slot of a program's name: the other way round; 0 for any other name.
int slot_for_program(const std::string& program);

struct ClassColumn {  // one program and test mode, as the teacher reads it
  std::string program;
  int mode = 0;
  std::string title;      // the program: "Long division"
  std::string mode_name;  // the mode: "Answers only"
  int slot = 0;           // the program's results slot, which also gives it its colour
};
// Every column a class table can have, in the order the teacher's page, the terminal and
// the printout show them: each results slot's program, its mode 3 and then its mode 4
// (suite_results_slots).
const std::vector<ClassColumn>& class_columns();

}  // namespace slate::classroom
