// SPDX-License-Identifier: GPL-3.0-or-later
// What the executables and the history module (app/history_module.cpp, loaded the
// first time a lesson is recorded) pass between them: plain C, as across any dlopen.
#pragma once
#include <cstddef>

extern "C" {

// One problem of the lesson (slate::ProblemDetail, its answers joined by blanks).
struct SlateHistoryProblem {
  const char* problem;
  const char* answers;
  const char* first_wrong_step;
  int right, skip_count;
  double seconds;
};

struct SlateHistoryLesson {
  const char* folder;  // where scores.DAT and history.db are
  const char* date;    // YYYY-MM-DD
  const char* time;    // HH:MM:SS
  const char* label;
  const char* name;
  int program_slot, exercise_slot, problems, right;
  const SlateHistoryProblem* problem_list;  // problem_count of them, in order
  int problem_count;
};

// Appends the lesson and its problems to FOLDER's history, together or not at all: 1, or 0
// with the reason in `error`.
using SlateHistoryAppend = int (*)(const SlateHistoryLesson* lesson, char* error, std::size_t error_size);
}
