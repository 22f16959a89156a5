// SPDX-License-Identifier: GPL-3.0-or-later
// The history as a module of its own: a tutor loads it (and SQLite with it) only when it
// records a lesson, so starting a program never pays for loading SQLite.
#include <cstring>
#include <exception>

#include "app/history_module.h"
#include "classroom/class_table.h"
#include "classroom/history.h"

extern "C" {

int slate_history_append(const SlateHistoryLesson* lesson, char* error, std::size_t error_size) {
  try {
    slate::classroom::History(lesson->folder)
        .append({lesson->date, lesson->time, lesson->label, lesson->name,
                 slate::classroom::program_for_slot(lesson->program_slot), lesson->exercise_slot + 2, lesson->problems,
                 lesson->right});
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
