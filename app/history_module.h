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
  int assignment_id;  // the teacher's assignment it was started for; 0: none
};

// Appends the lesson and its problems to FOLDER's history, together or not at all: 1, or 0
// with the reason in `error`.
using SlateHistoryAppend = int (*)(const SlateHistoryLesson* lesson, char* error, std::size_t error_size);

// What the teacher set one child, as the module hands it over.
struct SlateHistoryAssigned {
  int id;  // 0: nothing is set
  char program[32];
  int mode, dividend_digits, divisor_digits, problems, free_after;
  int divisors[9];
  int divisor_count;
};

// The work set for the child NAME of class LABEL in FOLDER's history, into `assigned`: 1
// (its id 0 when none is set), or 0 with the reason in `error` when it cannot be read.
using SlateHistoryAssignment = int (*)(const char* folder, const char* label, const char* name,
                                       SlateHistoryAssigned* assigned, char* error, std::size_t error_size);
}
