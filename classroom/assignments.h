// SPDX-License-Identifier: GPL-3.0-or-later
// What the teacher set a class or one child to do next, and who has done it. Kept in the
// history (history.h); the class server reads and writes them for the teacher's page and
// answers each child's device with the work set for it.
#pragma once
#include <string>
#include <vector>

#include "classroom/history.h"

namespace slate::classroom {

// How a tutor lets the child size its problems, and so what an assignment of it sets.
enum class ProblemSizes {
  digits,    // digits of the largest dividend and divisor (longquo, pointquo)
  divisors,  // the divisors its facts are drawn with (groupquo)
};

// What the teacher may set for one tutor's test lessons: its sizes and how many problems
// its lesson asks for.
struct AssignableTutor {
  std::string program;  // a tutor that keeps results (suite_results_slots)
  std::string title;    // as the class table names it
  ProblemSizes sizes = ProblemSizes::digits;
  int fewest_problems = 0, most_problems = 0;  // its test modes' range
};
// Every tutor an assignment may name, in the class table's order.
const std::vector<AssignableTutor>& assignable_tutors();
// The tutor named PROGRAM, nullptr when no tutor of assignable_tutors has that name.
const AssignableTutor* find_assignable_tutor(const std::string& program);

struct Assignment {
  int id = 0;                 // the history's number for it; 0 before it is kept
  std::string label;          // the class, as scores.DAT keeps it
  std::string name;           // one child of it; "" for the whole class
  std::string program;        // the tutor
  int mode = 0;               // 3 or 4
  int dividend_digits = 0;    // digits tutors: 3-5
  int divisor_digits = 0;     // digits tutors: within what the dividend digits allow
  std::vector<int> divisors;  // divisors tutor: 1-9, ascending, each once
  int problems = 0;           // within the tutor's range
  bool free_after = true;     // the child may choose freely once it is done
  std::string date, time;     // when it was set: lessons that end from then on count
};

// Why ASSIGNMENT cannot be set ("" when it can): no class, a class or name longer than
// scores.DAT keeps or not plain text, a tutor, mode, size or count its tutor does not ask
// for, or sizes of the other kind given.
std::string assignment_problem(const Assignment& assignment);

// One child of a class as the teacher's view lists them.
struct Child {
  std::string label, name;
  bool operator==(const Child&) const = default;
};

// What became of one assignment: the lessons that did it (one a child, its first), and the
// children it reaches that have none yet.
struct AssignmentProgress {
  Assignment assignment;
  std::vector<HistoryRow> done;
  std::vector<Child> not_started;
};
// The progress of each of ASSIGNMENTS from DONE (the lessons marked for each, by id) and
// CHILDREN (every child the teacher knows of, in the order shown).
std::vector<AssignmentProgress> assignment_progress(const std::vector<Assignment>& assignments,
                                                    const std::vector<std::pair<int, HistoryRow>>& done,
                                                    const std::vector<Child>& children);

}  // namespace slate::classroom
