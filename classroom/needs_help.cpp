// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/needs_help.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace slate::classroom {

namespace {

bool below_half(const HistoryRow& r) { return r.problems > 0 && 2 * r.right < r.problems; }

int tutor_order(const std::string& program) {
  const auto& tutors = assignable_tutors();
  for (std::size_t i = 0; i < tutors.size(); ++i)
    if (tutors[i].program == program) return static_cast<int>(i);
  return static_cast<int>(tutors.size());
}

}  // namespace

bool given_up(const HistoryRow& lesson, const std::vector<Assignment>& assignments) {
  if (lesson.assignment_id > 0)
    for (const Assignment& a : assignments)
      if (a.id == lesson.assignment_id) return lesson.problems < a.problems;
  const AssignableTutor* tutor = find_assignable_tutor(lesson.program);
  return tutor && lesson.problems < tutor->fewest_problems;
}

std::vector<HelpMark> needs_help(const std::vector<HistoryRow>& rows, const std::vector<Assignment>& assignments) {
  // By when they ended: a device that was offline sends its lessons late.
  std::vector<const HistoryRow*> by_end;
  for (const HistoryRow& r : rows) by_end.push_back(&r);
  std::stable_sort(by_end.begin(), by_end.end(), [](const HistoryRow* a, const HistoryRow* b) {
    return std::tie(a->date, a->time) < std::tie(b->date, b->time);
  });
  // The last two lessons of each child and tutor.
  using Key = std::tuple<std::string, std::string, std::string>;
  std::map<Key, std::pair<const HistoryRow*, const HistoryRow*>> last_two;  // before, latest
  for (const HistoryRow* r : by_end) {
    auto& two = last_two[{r->label, r->name, r->program}];
    two = {two.second, r};
  }
  std::vector<HelpMark> out;
  for (const auto& [key, two] : last_two) {
    const auto& [label, name, program] = key;
    const HistoryRow& latest = *two.second;
    if (given_up(latest, assignments))
      out.push_back({label, name, program, HelpReason::gave_up, latest.date});
    else if (two.first && below_half(*two.first) && below_half(latest))
      out.push_back({label, name, program, HelpReason::two_below_half, latest.date});
  }
  std::stable_sort(out.begin(), out.end(), [](const HelpMark& a, const HelpMark& b) {
    return std::tuple(a.label, a.name, tutor_order(a.program)) < std::tuple(b.label, b.name, tutor_order(b.program));
  });
  return out;
}

}  // namespace slate::classroom
