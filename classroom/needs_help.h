// SPDX-License-Identifier: GPL-3.0-or-later
// Which children the teacher is told need help, from the history: a tutor whose last two
// test lessons were both under 50 %, or whose latest lesson was given up (ended before its
// problems were done).
#pragma once
#include <string>
#include <vector>

#include "classroom/assignments.h"
#include "classroom/history.h"

namespace slate::classroom {

enum class HelpReason {
  two_below_half,  // the last two test lessons of the tutor (modes 3 and 4 alike) under 50 %
  gave_up,         // the latest one ended early
};

struct HelpMark {
  std::string label, name, program;
  HelpReason reason = HelpReason::two_below_half;
  std::string date;  // of the lesson that set the mark
  bool operator==(const HelpMark&) const = default;
};

// A lesson ended early: fewer problems than the assignment it did set (ASSIGNMENTS, by
// id), or fewer than its tutor's lesson ever asks for (only Escape ends one so). The
// history keeps no count of a lesson the child chose freely: such a lesson of a full
// count cannot be told from one given up after that many.
bool given_up(const HistoryRow& lesson, const std::vector<Assignment>& assignments);

// The marks of ROWS (the history, oldest first), one a child and tutor at the most (given
// up first, being the more urgent), ordered by class, name and the tutors' order.
std::vector<HelpMark> needs_help(const std::vector<HistoryRow>& rows, const std::vector<Assignment>& assignments);

}  // namespace slate::classroom
