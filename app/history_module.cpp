// SPDX-License-Identifier: GPL-3.0-or-later
// The history as a module of its own: a tutor loads it (and SQLite with it) only when it
// records a lesson, so starting a program never pays for loading SQLite.
#include <cstring>
#include <exception>
#include <vector>

#include "app/history_module.h"
#include "classroom/class_table.h"
#include "classroom/history.h"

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
                                           lesson->right};
    std::vector<slate::classroom::ProblemRow> problems;
    for (int i = 0; i < lesson->problem_count; ++i) {
      const SlateHistoryProblem& p = lesson->problem_list[i];
      problems.push_back({row.date, row.time, row.label, row.name, row.program, row.mode, p.problem, p.answers,
                          p.right != 0, p.first_wrong_step, p.skip_count != 0, p.seconds});
    }
    slate::classroom::History(lesson->folder).append(row, problems);
    return 1;
  } catch (const std::exception& e) {
    if (error_size > 0) {
      std::strncpy(error, e.what(), error_size - 1);
      error[error_size - 1] = '\0';
    }
    return 0;
  }
}
}
