// SPDX-License-Identifier: GPL-3.0-or-later
// The history as a module of its own: a tutor loads it (and SQLite with it) only when it
// records a lesson, and the menu only in a class folder (one with a history), so starting a
// program never pays for loading SQLite.
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/history_module.h"
#include "classroom/assignments.h"
#include "classroom/class_table.h"
#include "classroom/history.h"

namespace {
void copy_out(const std::string& text, char* out, std::size_t size) {
  if (size == 0) return;
  std::strncpy(out, text.c_str(), size - 1);
  out[size - 1] = '\0';
}
}  // namespace

extern "C" {

int slate_history_append(const SlateHistoryLesson* lesson, char* error, std::size_t error_size) {
  try {
    const slate::classroom::HistoryRow row{lesson->date,
                                           lesson->time,
                                           lesson->label,
                                           lesson->name,
                                           slate::classroom::program_for_slot(lesson->program_slot),
                                           lesson->exercise_slot + 2,
                                           lesson->problems,
                                           lesson->right,
                                           lesson->assignment_id};
    std::vector<slate::classroom::ProblemRow> problems;
    for (int i = 0; i < lesson->problem_count; ++i) {
      const SlateHistoryProblem& p = lesson->problem_list[i];
      problems.push_back({row.date, row.time, row.label, row.name, row.program, row.mode, p.problem, p.answers,
                          p.right != 0, p.first_wrong_step, p.skip_count != 0, p.seconds});
    }
    slate::classroom::History(lesson->folder).append(row, problems);
    return 1;
  } catch (const std::exception& e) {
    copy_out(e.what(), error, error_size);
    return 0;
  }
}

int slate_history_assignment(const char* folder, const char* label, const char* name, SlateHistoryAssigned* assigned,
                             char* error, std::size_t error_size) {
  try {
    *assigned = {};
    // Read as it is: the menu asking creates and changes nothing in the class's folder.
    auto a = slate::classroom::History(folder, slate::classroom::History::ReadOnly{}).assignment_for(label, name);
    if (!a || a->program.size() >= sizeof assigned->program || a->divisors.size() > 9) return 1;
    assigned->id = a->id;
    copy_out(a->program, assigned->program, sizeof assigned->program);
    assigned->mode = a->mode;
    assigned->dividend_digits = a->dividend_digits;
    assigned->divisor_digits = a->divisor_digits;
    assigned->problems = a->problems;
    assigned->free_after = a->free_after ? 1 : 0;
    for (int d : a->divisors) assigned->divisors[assigned->divisor_count++] = d;
    return 1;
  } catch (const std::exception& e) {
    copy_out(e.what(), error, error_size);
    return 0;
  }
}
}
