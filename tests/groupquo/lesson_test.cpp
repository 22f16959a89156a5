// SPDX-License-Identifier: GPL-3.0-or-later
// Whole lessons: the main screen, the problem count, the facts, the problem loop, the
// summary with its record in scores.DAT, and the restart from the closing menu.
#include <gtest/gtest.h>

#include <set>

#include "tests/groupquo/desk.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

// Answers the problems while the lesson runs, one plan entry per problem: "R" the right
// digit, "W" a wrong one, "L" a wrong 1 or 2, then any keys in the key notation (the continue key of the
// teaching and test modes, or "{ESC}" alone to leave the drill at its answer).
void answer(GroupquoDesk& t, std::vector<std::string> plan) {
  auto done = std::make_shared<std::size_t>(0);
  t.device.on_keys_empty = [&t, plan, done] {
    if (*done >= plan.size() || t.program.mode == 0 || t.program.problem_number <= static_cast<int>(*done))
      return false;
    std::string step = plan[(*done)++];
    if (!step.empty() && (step[0] == 'R' || step[0] == 'W' || step[0] == 'L')) {
      int q = t.program.quotient;
      int digit = step[0] == 'R' ? q : step[0] == 'W' ? q % 9 + 1 : q == 1 ? 2 : 1;
      t.device.push_key(std::to_string(digit));
      step = step.substr(1);
    }
    t.keys(step);
    return true;
  };
}

std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

TEST(GroupquoLesson, MainScreenOffersTheFourModes) {
  GroupquoDesk t;
  t.keys("7{ENTER}");
  EXPECT_EQ(t.run(), 10);
  EXPECT_EQ(t.cells(11, 1, 19), " Which do you want:");
  EXPECT_EQ(t.cells(13, 1, 20), "    1. Demonstration");
  EXPECT_EQ(t.cells(14, 1, 25), "    2. Examples with help");
  EXPECT_EQ(t.cells(15, 1, 21), "    3. Do it yourself");
  EXPECT_EQ(t.cells(16, 1, 18), "    4. Speed Drill");
  EXPECT_EQ(t.cells(18, 1, 15), " Your choice:  ");
  EXPECT_EQ(t.count_events("beep"), 2);  // 7 and Enter are refused
  EXPECT_TRUE(t.shows(10, 8, t.program.title_picture));
  EXPECT_TRUE(t.shows(250, 0, t.block.corner_picture));
  EXPECT_TRUE(t.shows(210, 90, t.block.guide_picture));
}

TEST(GroupquoLesson, ProblemCountEntry) {
  struct Case {
    const char *mode, *keys;
    int count;  // 0: refused, still asking
    int beeps;
    const char* echo;  // while still asking: what follows the prompt in column 28 (27 in mode 1)
  };
  const Case cases[] = {
      {"2", "2{ENTER}", 0, 1, ""},   // 2 is below the range: asked again
      {"2", "1{ENTER}", 0, 1, "1"},  // Enter after 1 is refused: a second digit is awaited
      {"2", "1{ENTER}5", 15, 1, nullptr},
      {"2", "21", 0, 1, ""},
      {"2", "03", 3, 0, nullptr},
      {"3", "5{ENTER}", 5, 0, nullptr},
      {"4", "20", 20, 0, nullptr},
      {"4", "x{F2}7{ENTER}", 7, 2, nullptr},
      {"1", "0", 0, 1, " "},
      {"1", "6", 0, 1, " "},
      {"1", "{ENTER}", 0, 1, " "},
      {"1", "1", 1, 0, nullptr},
      {"1", "5", 5, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + c.mode + " keys " + c.keys);
    GroupquoDesk t;
    t.keys(c.mode);
    t.keys(c.keys);
    EXPECT_EQ(t.run(), 10);
    EXPECT_EQ(t.count_events("beep"), c.beeps);
    if (c.count) {
      EXPECT_EQ(t.program.problem_count, c.count);
      EXPECT_EQ(t.program.problem_number, 1);
    } else {
      EXPECT_EQ(t.program.problem_number, 0);
      bool one = std::string(c.mode) == "1";
      EXPECT_EQ(t.cells(20, 1, one ? 26 : 27), one ? " How many problems? (1-5) " : " How many problems? (3-20) ");
      if (*c.echo) {
        EXPECT_EQ(t.cells(20, one ? 27 : 28, one ? 27 : 28), c.echo);
      }
    }
  }
}

TEST(GroupquoLesson, TheTeachersLessonAnswersTheMainScreenAndKeepsToItsDivisors) {
  GroupquoDesk t;
  t.block.assignment = {.id = 7, .program = "groupquo", .mode = 4, .divisors = {2, 5}, .problems = 12};
  t.block.assignment_chosen = true;
  EXPECT_EQ(t.run(), 10);  // waiting at the drill's first answer, no key typed
  EXPECT_EQ(t.program.mode, 4);
  EXPECT_EQ(t.program.problem_count, 12);
  EXPECT_FALSE(t.block.assignment_chosen);
  std::set<int> divisors;
  for (int i = 0; i < 2000; ++i) {
    t.program.new_fact();
    divisors.insert(t.program.divisor);
  }
  EXPECT_EQ(divisors, (std::set<int>{2, 5}));
}

TEST(GroupquoLesson, NewFactCoversEveryFactAndNeverZero) {
  GroupquoDesk t;
  t.console.seed_random(36000.5);
  std::set<std::pair<int, int>> facts;
  std::set<int> layouts;
  for (int i = 0; i < 20000; ++i) {
    t.program.new_fact();
    ASSERT_GE(t.program.quotient, 1);
    ASSERT_LE(t.program.quotient, 9);
    ASSERT_GE(t.program.divisor, 1);
    ASSERT_LE(t.program.divisor, 9);
    ASSERT_EQ(t.program.dividend, t.program.quotient * t.program.divisor);
    ASSERT_EQ(t.program.dividend_text, std::to_string(t.program.dividend));
    ASSERT_EQ(t.program.quotient_text, std::to_string(t.program.quotient));
    facts.insert({t.program.quotient, t.program.divisor});
    layouts.insert(t.program.layout);
  }
  EXPECT_EQ(facts.size(), 81u);
  EXPECT_EQ(layouts, (std::set<int>{1, 2}));
}

TEST(GroupquoLesson, TestLessonsEndWithTheSummaryAndTheRecord) {
  struct Case {
    const char *mode, *count;
    std::vector<std::string> plan;
    const char *line1, *line2;
    std::string slot1;  // program slot 1: exercise 1 then 2
  };
  const Case cases[] = {
      {"4", "5{ENTER}", {"R", "W", "R", "R", "W"}, "You got 3 right in 5 problems, ", "Anna.  That's 60%.", "00000503"},
      {"3", "3{ENTER}", {"R ", "W ", "R "}, "You got 2 right in 3 problems, ", "Anna.  That's 67%.", "03020000"},
      // Escape at the continue prompt: only the problems done count
      {"3", "5{ENTER}", {"R ", "W{ESC}"}, "You got 1 right in 2 problems, ", "Anna.  That's 50%.", "02010000"},
      {"3", "4{ENTER}", {"W{ESC}"}, "You got 0 right in 1 problem, ", "Anna.  That's 0%.", "01000000"},
      // Escape at a drill answer: that unanswered problem is not counted
      {"4", "9{ENTER}", {"R", "R", "{ESC}"}, "You got 2 right in 2 problems, ", "Anna.  That's 100%.", "00000202"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + c.mode + " line " + c.line2);
    TempFolder folder;
    GroupquoDesk t;
    t.keys(c.mode);
    t.keys(c.count);
    answer(t, c.plan);
    EXPECT_EQ(t.run(), 10);
    std::string l1 = c.line1, l2 = c.line2;
    EXPECT_EQ(t.cells(10, 5, 4 + static_cast<int>(l1.size())), l1);
    EXPECT_EQ(t.cells(11, 5, 4 + static_cast<int>(l2.size())), l2);
    EXPECT_EQ(t.cells(13, 5, 27), "What do you want to do?");
    EXPECT_EQ(folder.read("scores.DAT"), "Room 5         Anna   " + c.slot1 + zeros(24));
  }
}

TEST(GroupquoLesson, SpeedDrillRunsWithoutPromptsOrWords) {
  TempFolder folder;
  GroupquoDesk t;
  t.keys("420");
  answer(t, std::vector<std::string>(20, "R"));
  EXPECT_EQ(t.run(), 10);
  EXPECT_EQ(t.count_events(tune_success), 6);  // praise on the 3rd, 6th ... 18th right answer
  EXPECT_EQ(t.count_events(tune_count), 14);
  EXPECT_EQ(t.cells(11, 5, 24), "Anna.  That's 100%. ");
  EXPECT_EQ(folder.read("scores.DAT"), "Room 5         Anna   00002020" + zeros(24));
}

TEST(GroupquoLesson, DrillLeftAtTheFirstAnswerRecordsNothing) {
  TempFolder folder;
  folder.write("scores.DAT", "Room 5         Anna   00000907" + zeros(24));
  GroupquoDesk t;
  t.keys("43{ENTER}");
  answer(t, {"{ESC}"});
  EXPECT_EQ(t.run(), 10);
  EXPECT_EQ(t.cells(10, 5, 27), "What do you want to do?");
  EXPECT_EQ(folder.read("scores.DAT"), "Room 5         Anna   00000907" + zeros(24));
}

TEST(GroupquoLesson, TeachingLessonsRecordNothing) {
  TempFolder folder;
  GroupquoDesk t;  // Examples with help: success tune in the praise and again at the prompt
  t.keys("23{ENTER}");
  answer(t, {"R ", "R ", "L {ENTER}"});
  EXPECT_EQ(t.run(), 10);
  EXPECT_EQ(t.count_events(tune_success), 2 + 3);
  // the count "3" Enter stays the count entry, so Enter ends the closing menu's choice
  // (the last digit typed, the wrong answer, was 1 or 2) and counts as choice 1
  EXPECT_EQ(t.count_events("beep"), 0);
  EXPECT_EQ(t.program.restart_pending, 1);
  EXPECT_EQ(t.cells(11, 1, 19), " Which do you want:");

  GroupquoDesk d;  // Demonstration: only the continue prompt reads a key
  d.keys("12");
  answer(d, {" ", " "});
  EXPECT_EQ(d.run(), 10);
  EXPECT_EQ(d.count_events(tune_success), 2);
  EXPECT_EQ(d.count_events(tune_wrong), 0);
  EXPECT_EQ(d.cells(10, 5, 27), "What do you want to do?");
  EXPECT_EQ(folder.read("scores.DAT"), "");
}

TEST(GroupquoLesson, RestartKeepsTheSetUpAndMenuLeaves) {
  GroupquoDesk t;
  t.keys("11 1");  // one demonstration, then "again" in the closing menu
  EXPECT_EQ(t.run(), 10);
  EXPECT_EQ(t.program.restart_pending, 1);
  EXPECT_EQ(t.cells(13, 5, 20), "1. Demonstration");
  EXPECT_EQ(t.cells(16, 5, 18), "4. Speed Drill");
  EXPECT_TRUE(t.shows(10, 8, t.program.title_picture));
  EXPECT_EQ(t.program.title_picture[1], 36);

  GroupquoDesk m;
  m.keys("11 2");
  EXPECT_EQ(m.run(), 20);
  EXPECT_EQ(m.started, "menu");
  EXPECT_EQ(m.cells(19, 5, 19), "Loading Menu...");
}

TEST(GroupquoLesson, EnterAfterACountEntryOfThreeRestartsEveryTutor) {
  // The count entry is kept: the closing menu takes Enter, and with a last digit of 1-4
  // (the count itself, or longquo's and pointquo's divisor digit count) it acts as 1.
  struct Case {
    const char *program, *keys;
    int row;
    const char* main_screen;
  };
  const Case cases[] = {
      {"groupquo", "13   {ENTER}", 11, " Which do you want:"},
      {"longquo", "1331   {ENTER}", 11, " Do you want to:"},
      {"pointquo", "1331   {ENTER}", 10, " Do you want:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Session s(c.keys);
    EXPECT_EQ(s.run(c.program), 10);  // waiting at the main screen
    EXPECT_EQ(s.cells(c.row, 1, static_cast<int>(std::string(c.main_screen).size())), c.main_screen);
    EXPECT_EQ(s.count_events("program menu"), 0);
    EXPECT_EQ(s.count_events("beep"), 0);
  }
}

TEST(GroupquoLesson, SessionRunsToTheMenuProgram) {
  Session s("11 2");
  EXPECT_EQ(s.run("groupquo"), 10);  // the menu program then waits for keys
  EXPECT_EQ(s.count_events("program menu"), 1);
}

}  // namespace
}  // namespace slate::testing
