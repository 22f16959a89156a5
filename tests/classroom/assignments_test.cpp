// SPDX-License-Identifier: GPL-3.0-or-later
// What the teacher sets: refused when its tutor does not ask for it, kept in the history,
// given to the children it reaches until each has done it, and each lesson that did it
// marked for it, so the teacher sees who has done it and who has not started.
#include <gtest/gtest.h>

#include "classroom/assignments.h"

#include <functional>
#include "classroom/history.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

using classroom::Assignment;
using classroom::assignment_problem;
using classroom::History;
using classroom::HistoryRow;

Assignment long_division(const std::string& label, const std::string& name = "") {
  Assignment a;
  a.label = label;
  a.name = name;
  a.program = "longquo";
  a.mode = 4;
  a.dividend_digits = 4;
  a.divisor_digits = 2;
  a.problems = 6;
  a.date = "2027-03-04";
  a.time = "09:00:00";
  return a;
}

Assignment facts(const std::string& label, std::vector<int> divisors, int problems = 10) {
  Assignment a;
  a.label = label;
  a.program = "groupquo";
  a.mode = 3;
  a.divisors = std::move(divisors);
  a.problems = problems;
  a.date = "2027-03-04";
  a.time = "09:00:00";
  return a;
}

struct Refusal {
  const char* what;
  std::function<void(Assignment&)> change;
  bool refused;
};

TEST(ClassroomAssignment, OnlyWhatTheTutorAsksForCanBeSet) {
  const std::vector<Refusal> cases = {
      {"as set", [](Assignment&) {}, false},
      {"no class", [](Assignment& a) { a.label = ""; }, true},
      {"class of 15", [](Assignment& a) { a.label = "Room 5 (Mrs. B)"; }, false},
      {"class of 16", [](Assignment& a) { a.label = "Room 5 (Mrs. Bo)"; }, true},
      {"name of 7", [](Assignment& a) { a.name = "Annabel"; }, false},
      {"name of 8", [](Assignment& a) { a.name = "Annabell"; }, true},
      {"name not plain", [](Assignment& a) { a.name = "An\tna"; }, true},
      {"a tutor that keeps no results", [](Assignment& a) { a.program = "quosheet"; }, true},
      {"mode 2", [](Assignment& a) { a.mode = 2; }, true},
      {"one problem", [](Assignment& a) { a.problems = 1; }, true},
      {"two problems", [](Assignment& a) { a.problems = 2; }, false},
      {"ten problems", [](Assignment& a) { a.problems = 10; }, false},
      {"eleven problems", [](Assignment& a) { a.problems = 11; }, true},
      {"dividend of 6 digits", [](Assignment& a) { a.dividend_digits = 6; }, true},
      {"3 digits by 2", [](Assignment& a) { a.dividend_digits = 3; }, false},
      {"3 digits by 3", [](Assignment& a) { a.dividend_digits = 3, a.divisor_digits = 3; }, true},
      {"5 digits by 1", [](Assignment& a) { a.dividend_digits = 5, a.divisor_digits = 1; }, true},
      {"5 digits by 3", [](Assignment& a) { a.dividend_digits = 5, a.divisor_digits = 3; }, false},
      {"divisors for a digits tutor", [](Assignment& a) { a.divisors = {3}; }, true},
      {"facts: divisors",
       [](Assignment& a) {
         a = facts("Room 5", {2, 7, 9});
       },
       false},
      {"facts: 3 problems", [](Assignment& a) { a = facts("Room 5", {2}, 3); }, false},
      {"facts: 2 problems", [](Assignment& a) { a = facts("Room 5", {2}, 2); }, true},
      {"facts: 20 problems", [](Assignment& a) { a = facts("Room 5", {2}, 20); }, false},
      {"facts: 21 problems", [](Assignment& a) { a = facts("Room 5", {2}, 21); }, true},
      {"facts: no divisor", [](Assignment& a) { a = facts("Room 5", {}); }, true},
      {"facts: divisor 0",
       [](Assignment& a) {
         a = facts("Room 5", {0, 3});
       },
       true},
      {"facts: divisor 10", [](Assignment& a) { a = facts("Room 5", {10}); }, true},
      {"facts: twice",
       [](Assignment& a) {
         a = facts("Room 5", {3, 3});
       },
       true},
      {"facts: digits", [](Assignment& a) { a = facts("Room 5", {3}), a.dividend_digits = 3; }, true},
  };
  for (const Refusal& c : cases) {
    Assignment a = long_division("Room 5");
    c.change(a);
    EXPECT_EQ(!assignment_problem(a).empty(), c.refused) << c.what << ": " << assignment_problem(a);
  }
}

HistoryRow lesson(const std::string& name, const std::string& program, int mode, const std::string& time,
                  int right = 5) {
  return {"2027-03-04", time, "Room 5", name, program, mode, 6, right};
}

TEST(ClassroomAssignment, ReachesItsChildrenUntilEachHasDoneIt) {
  TempFolder folder;
  History h(folder.path());
  const int whole_class = h.set_assignment(long_division("Room 5"));
  // Before it was set: not done for it.
  h.append(lesson("Anna", "longquo", 4, "08:59:59"));
  EXPECT_EQ(h.assignment_for("Room 5", "Anna")->id, whole_class);
  EXPECT_FALSE(h.assignment_for("Room 6", "Anna"));
  // Another tutor or mode does not do it either; the first lesson that matches does.
  h.append(std::vector<HistoryRow>{lesson("Anna", "longquo", 3, "09:05:00"), lesson("Anna", "pointquo", 4, "09:06:00"),
                                   lesson("Anna", "longquo", 4, "09:10:00", 4),
                                   lesson("Anna", "longquo", 4, "09:20:00", 6)});
  EXPECT_FALSE(h.assignment_for("Room 5", "Anna"));
  EXPECT_EQ(h.assignment_for("Room 5", "Bo")->id, whole_class);

  // A child's own assignment, set later, comes first; once done, the class's again.
  Assignment own = facts("Room 5", {3, 4});
  own.name = "Bo";
  own.time = "09:30:00";
  const int bos = h.set_assignment(own);
  const Assignment given = *h.assignment_for("Room 5", "Bo");
  EXPECT_EQ(given.id, bos);
  EXPECT_EQ(given.divisors, (std::vector<int>{3, 4}));
  EXPECT_EQ(given.program, "groupquo");
  EXPECT_EQ(h.assignment_for("Room 5", "Anna"), std::nullopt);
  h.append(lesson("Bo", "groupquo", 3, "09:31:00"));
  EXPECT_EQ(h.assignment_for("Room 5", "Bo")->id, whole_class);

  // One lesson a child is marked: Anna's first, not her second.
  const auto done = h.assignment_lessons();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].first, whole_class);
  EXPECT_EQ(done[0].second.time, "09:10:00");
  EXPECT_EQ(done[1].first, bos);
  EXPECT_EQ(done[1].second.name, "Bo");

  // Withdrawn, it reaches no one; its lesson drops out of the teacher's view.
  EXPECT_TRUE(h.remove_assignment(whole_class));
  EXPECT_FALSE(h.remove_assignment(whole_class));
  EXPECT_FALSE(h.assignment_for("Room 5", "Cleo"));
  EXPECT_EQ(h.assignments().size(), 1u);
  EXPECT_EQ(h.assignment_lessons().size(), 1u);
}

TEST(ClassroomAssignment, ALessonSentTwiceOrNamingItsAssignmentIsMarkedOnce) {
  TempFolder folder;
  History h(folder.path());
  const int first = h.set_assignment(long_division("Room 5"));
  const int second = h.set_assignment(long_division("Room 5"));
  classroom::SentLesson sent{"lesson-1", lesson("Anna", "longquo", 4, "09:10:00"), true};
  h.keep_sent(std::span(&sent, 1), {});
  h.keep_sent(std::span(&sent, 1), {});
  // Unnamed, the latest open one; named by the device, that one.
  HistoryRow named = lesson("Anna", "longquo", 4, "09:11:00");
  named.assignment_id = first;
  h.append(named);
  const auto done = h.assignment_lessons();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].first, second);
  EXPECT_EQ(done[1].first, first);
  EXPECT_EQ(h.rows().size(), 2u);
}

TEST(ClassroomAssignment, ProgressListsWhoHasDoneItAndWhoHasNotStarted) {
  Assignment whole = long_division("Room 5");
  whole.id = 1;
  Assignment one = long_division("Room 6", "Dan");
  one.id = 2;
  Assignment stranger = long_division("Room 6", "Eve");
  stranger.id = 3;
  const std::vector<classroom::Child> children = {
      {"Room 5", "Anna"}, {"Room 5", "Bo"}, {"Room 5", "Cleo"}, {"Room 6", "Dan"}, {"Room 6", "Fay"}};
  HistoryRow bo = lesson("Bo", "longquo", 4, "09:10:00");
  const auto progress = classroom::assignment_progress({whole, one, stranger}, {{1, bo}}, children);
  ASSERT_EQ(progress.size(), 3u);
  ASSERT_EQ(progress[0].done.size(), 1u);
  EXPECT_EQ(progress[0].done[0].name, "Bo");
  EXPECT_EQ(progress[0].not_started, (std::vector<classroom::Child>{{"Room 5", "Anna"}, {"Room 5", "Cleo"}}));
  EXPECT_EQ(progress[1].not_started, (std::vector<classroom::Child>{{"Room 6", "Dan"}}));
  // A child set work by name before any record of it: not started all the same.
  EXPECT_EQ(progress[2].not_started, (std::vector<classroom::Child>{{"Room 6", "Eve"}}));
}

}  // namespace
}  // namespace slate::testing
