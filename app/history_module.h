// SPDX-License-Identifier: GPL-3.0-or-later
// What the executables and the history module (app/history_module.cpp, loaded the
// first time a lesson is recorded) pass between them: plain C, as across any dlopen.
#pragma once
#include <cstddef>

extern "C" {

struct SlateHistoryLesson {
  const char* folder;  // where scores.DAT and history.db are
  const char* date;    // YYYY-MM-DD
  const char* time;    // HH:MM:SS
  const char* label;
  const char* name;
  int program_slot, exercise_slot, problems, right;
};

// Appends the lesson to FOLDER's history: 1, or 0 with the reason in `error`.
using SlateHistoryAppend = int (*)(const SlateHistoryLesson* lesson, char* error, std::size_t error_size);
}
