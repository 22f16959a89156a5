// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/assignments.h"

#include <algorithm>
#include <map>
#include <set>

#include "classroom/class_table.h"
#include "common/handover.h"
#include "common/record_text.h"

namespace slate::classroom {

namespace {

// What each tutor's lesson flow asks before a test lesson: how the child sizes the problems
// and the fewest problems its modes 3 and 4 take (the most is its Flavour row's).
struct TutorAsks {
  const char* program;
  ProblemSizes sizes;
  int fewest_problems;
};
constexpr TutorAsks tutors_ask[] = {
    {"groupquo", ProblemSizes::divisors, 3},
    {"longquo", ProblemSizes::digits, 2},
    {"pointquo", ProblemSizes::digits, 2},
};

// The divisor digits a dividend of DIVIDEND_DIGITS allows: the quotient keeps a digit or more.
std::pair<int, int> divisor_digit_range(int dividend_digits) {
  if (dividend_digits == 3) return {1, 2};
  if (dividend_digits == 4) return {1, 3};
  return {2, 3};
}

}  // namespace

const std::vector<AssignableTutor>& assignable_tutors() {
  static const std::vector<AssignableTutor> tutors = [] {
    std::vector<AssignableTutor> out;
    for (const ResultsSlot& slot : suite_results_slots())
      for (const TutorAsks& asks : tutors_ask)
        if (slot.program == asks.program)
          out.push_back({slot.program, slot.title, asks.sizes, asks.fewest_problems, slot.most_problems});
    return out;
  }();
  return tutors;
}

const AssignableTutor* find_assignable_tutor(const std::string& program) {
  for (const AssignableTutor& t : assignable_tutors())
    if (t.program == program) return &t;
  return nullptr;
}

std::string assignment_problem(const Assignment& a) {
  if (a.label.empty()) return "no class is named";
  if (!fits_record(a.label, max_label_length))
    return "the class takes up to " + std::to_string(max_label_length) + " plain characters";
  if (!fits_record(a.name, max_name_length))
    return "the name takes up to " + std::to_string(max_name_length) + " plain characters";
  const AssignableTutor* tutor = find_assignable_tutor(a.program);
  if (!tutor) return "no tutor is called " + a.program;
  if (a.mode != 3 && a.mode != 4) return "the mode is 3 or 4";
  if (a.problems < tutor->fewest_problems || a.problems > tutor->most_problems)
    return "the number of problems is " + std::to_string(tutor->fewest_problems) + " to " +
           std::to_string(tutor->most_problems) + " for " + a.program;
  if (tutor->sizes == ProblemSizes::digits) {
    if (!a.divisors.empty()) return a.program + " takes digits, not divisors";
    if (a.dividend_digits < 3 || a.dividend_digits > 5) return "the dividend has 3 to 5 digits";
    auto [low, high] = divisor_digit_range(a.dividend_digits);
    if (a.divisor_digits < low || a.divisor_digits > high)
      return "with " + std::to_string(a.dividend_digits) + " dividend digits the divisor has " + std::to_string(low) +
             " to " + std::to_string(high);
  } else {
    if (a.dividend_digits || a.divisor_digits) return a.program + " takes divisors, not digits";
    if (a.divisors.empty()) return "no divisor is chosen";
    for (std::size_t i = 0; i < a.divisors.size(); ++i) {
      if (a.divisors[i] < 1 || a.divisors[i] > 9) return "the divisors are 1 to 9";
      if (i > 0 && a.divisors[i] <= a.divisors[i - 1]) return "the divisors go up, each once";
    }
  }
  return "";
}

std::vector<AssignmentProgress> assignment_progress(const std::vector<Assignment>& assignments,
                                                    const std::vector<std::pair<int, HistoryRow>>& done,
                                                    const std::vector<Child>& children) {
  std::map<int, std::vector<const HistoryRow*>> by_assignment;
  for (const auto& [id, row] : done) by_assignment[id].push_back(&row);
  std::vector<AssignmentProgress> out;
  for (const Assignment& a : assignments) {
    AssignmentProgress p{a, {}, {}};
    std::set<std::pair<std::string, std::string>> seen;
    for (const HistoryRow* row : by_assignment[a.id])
      if (seen.insert({row->label, row->name}).second) p.done.push_back(*row);
    for (const Child& c : children)
      if (c.label == a.label && (a.name.empty() || c.name == a.name) && !seen.count({c.label, c.name}))
        p.not_started.push_back(c);
    // A child set the work by name whom no record knows yet has not started either.
    if (!a.name.empty() && p.done.empty() && p.not_started.empty()) p.not_started.push_back({a.label, a.name});
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace slate::classroom
