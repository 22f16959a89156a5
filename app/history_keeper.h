// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps each test lesson a desktop program records in the class's history, beside the
// results file it was recorded in.
#pragma once
#include <functional>
#include <string>

#include "common/console.h"

namespace slate {

// The hook the launcher gives the console (Console::on_lesson_recorded). A history that
// cannot be written never stops the lesson: the first failure is said on standard error,
// later ones are not.
std::function<void(const Console::RecordedLesson&)> history_keeper();

// The console's MM-DD-YYYY as YYYY-MM-DD (other texts as they are), and seconds since
// midnight as HH:MM:SS.
std::string history_date(const std::string& console_date);
std::string history_time(double clock_seconds);
// A problem's answers as the history keeps them: in order, a blank between.
std::string joined_answers(const ProblemDetail& problem);

}  // namespace slate
