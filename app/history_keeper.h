// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps each test lesson a desktop program records in the class's history, beside the
// results file it was recorded in, and reads from it what the teacher set each child.
#pragma once
#include <functional>
#include <string>

#include "common/console.h"

namespace slate {

// The hook the launcher gives the console (Console::on_lesson_recorded). A history that
// cannot be written never stops the lesson: the first failure is said on standard error,
// later ones are not.
std::function<void(const Console::RecordedLesson&)> history_keeper();

// The hook the launcher gives the console (Console::find_assignment): in a class folder (the
// folder of the results file holds a history), what the history keeps for the child, read
// through the history module; elsewhere nothing, and the module is not loaded. A history
// that cannot be read is said once on standard error and offers nothing.
std::function<AssignedLesson(const std::string& label, const std::string& name)> assignment_finder();

// The console's MM-DD-YYYY as YYYY-MM-DD (other texts as they are), and seconds since
// midnight as HH:MM:SS.
std::string history_date(const std::string& console_date);
std::string history_time(double clock_seconds);
// A problem's answers as the history keeps them: in order, a blank between.
std::string joined_answers(const ProblemDetail& problem);

}  // namespace slate
