// SPDX-License-Identifier: GPL-3.0-or-later
// The rule that tells the teacher who needs help, as a table of histories: the last two
// test lessons of one tutor under 50 %, or the latest given up.
#include <gtest/gtest.h>

#include "classroom/needs_help.h"

namespace slate::testing {
namespace {

using classroom::Assignment;
using classroom::HelpReason;
using classroom::HistoryRow;

// One lesson of Anna's, Room 5: "longquo 4 3/10 d3" is longquo mode 4, 3 right of 10 on
// the 3rd of March, at the hour of its place in the list; "a1" names assignment 1.
HistoryRow lesson(const std::string& program, int mode, int right, int problems, int day, int assignment = 0) {
  static int hour = 0;
  hour = (hour + 1) % 24;
  HistoryRow r{"2027-03-0" + std::to_string(day),
               (hour < 10 ? "0" : "") + std::to_string(hour) + ":00:00",
               "Room 5",
               "Anna",
               program,
               mode,
               problems,
               right};
  r.assignment_id = assignment;
  return r;
}

struct Case {
  const char* what;
  std::vector<HistoryRow> history;
  std::vector<std::pair<std::string, HelpReason>> marks;  // tutor and why
};

TEST(ClassroomNeedsHelp, MarksTwoTestsUnderHalfOrOneGivenUp) {
  Assignment six;
  six.id = 1;
  six.program = "longquo";
  six.problems = 6;
  const std::vector<Case> cases = {
      {"no lessons", {}, {}},
      {"one test under half", {lesson("longquo", 4, 2, 10, 1)}, {}},
      {"two under half",
       {lesson("longquo", 4, 2, 10, 1), lesson("longquo", 4, 4, 10, 2)},
       {{"longquo", HelpReason::two_below_half}}},
      {"modes 3 and 4 count alike",
       {lesson("longquo", 3, 2, 10, 1), lesson("longquo", 4, 4, 10, 2)},
       {{"longquo", HelpReason::two_below_half}}},
      {"exactly half is not under", {lesson("longquo", 4, 2, 10, 1), lesson("longquo", 4, 5, 10, 2)}, {}},
      {"odd count: 2 of 5 is under",
       {lesson("longquo", 4, 2, 5, 1), lesson("longquo", 4, 2, 5, 2)},
       {{"longquo", HelpReason::two_below_half}}},
      {"a good test since clears it",
       {lesson("longquo", 4, 2, 10, 1), lesson("longquo", 4, 4, 10, 2), lesson("longquo", 4, 9, 10, 3)},
       {}},
      {"a good one between",
       {lesson("longquo", 4, 2, 10, 1), lesson("longquo", 4, 9, 10, 2), lesson("longquo", 4, 2, 10, 3)},
       {}},
      {"two tutors are two", {lesson("longquo", 4, 2, 10, 1), lesson("groupquo", 4, 4, 10, 2)}, {}},
      {"by when they ended, not when they came",
       {lesson("longquo", 4, 2, 10, 1), lesson("longquo", 4, 9, 10, 5), lesson("longquo", 4, 2, 10, 2)},
       {}},
      {"fewer problems than the assignment set",
       {lesson("longquo", 4, 4, 4, 1, 1)},
       {{"longquo", HelpReason::gave_up}}},
      {"all the assignment set", {lesson("longquo", 4, 6, 6, 1, 1)}, {}},
      {"fewer than the tutor ever asks", {lesson("groupquo", 3, 1, 2, 1)}, {{"groupquo", HelpReason::gave_up}}},
      {"given up and under half: given up",
       {lesson("longquo", 4, 1, 10, 1), lesson("longquo", 4, 0, 1, 2)},
       {{"longquo", HelpReason::gave_up}}},
      {"given up before, done since", {lesson("longquo", 4, 0, 1, 1), lesson("longquo", 4, 8, 10, 2)}, {}},
  };
  for (const Case& c : cases) {
    auto marks = classroom::needs_help(c.history, {six});
    std::vector<std::pair<std::string, HelpReason>> got;
    for (const auto& m : marks) got.emplace_back(m.program, m.reason);
    EXPECT_EQ(got, c.marks) << c.what;
  }
}

TEST(ClassroomNeedsHelp, MarksEachChildOnceATutorInTheTablesOrder) {
  auto of = [](std::string label, std::string name, HistoryRow r) {
    r.label = std::move(label);
    r.name = std::move(name);
    return r;
  };
  const std::vector<HistoryRow> history = {
      of("Room 6", "Bo", lesson("pointquo", 4, 0, 1, 1)), of("Room 5", "Cy", lesson("pointquo", 4, 0, 1, 1)),
      of("Room 5", "Cy", lesson("groupquo", 4, 0, 1, 1)), of("Room 5", "Al", lesson("longquo", 4, 9, 10, 1))};
  const auto marks = classroom::needs_help(history, {});
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0], (classroom::HelpMark{"Room 5", "Cy", "groupquo", HelpReason::gave_up, "2027-03-01"}));
  EXPECT_EQ(marks[1].program, "pointquo");
  EXPECT_EQ(marks[2].name, "Bo");
}

}  // namespace
}  // namespace slate::testing
