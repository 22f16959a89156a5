// SPDX-License-Identifier: GPL-3.0-or-later
// Whole lessons of the decimal tutor: the main screen and its questions, the problem
// loop with its continue prompt, and the end of the lesson with the results file.
#include <gtest/gtest.h>

#include <set>

#include "common/text_grid.h"
#include "pointquo/pointquo.h"
#include "tests/pointquo/desk.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

const std::string prompt_tune = "tune mb L30 n35n40n45";

std::string digits_only(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

int places_of(const std::string& text) {
  auto point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(digits_only(text.substr(point)).size());
}

// A child who reads the screen whenever the tutor waits for a key, and answers right:
// the quotient digit of each question, the remainder units first, the whole decimal
// answer in mode 4 (or, for the problems listed in `forget_point`, the digits alone),
// `prompt_key` at the continue prompt, and `closing_choice` in the closing menu.
struct Child {
  explicit Child(Session& s) : s(s) {
    s.device.on_keys_empty = [this] { return answer(); };
  }
  bool answer() {
    const std::string question = s.row(9);
    std::string menu = s.row(s.console.cursor_row());
    if (menu.find("Your choice? (1-4)") != std::string::npos) {
      if (closing_choice.empty()) return false;
      s.keys(closing_choice);
      closing_choice.clear();
      return true;
    }
    if (question.find("How many ") != std::string::npos && question.find("'s in") != std::string::npos) {
      auto from = question.find("How many ") + 9, to = question.find("'s in");
      divisor = std::stoi(question.substr(from, to - from));
      working = std::stoi(question.substr(to + 5, question.find('?') - to - 5));
      s.keys(std::to_string(working / divisor));
      return true;
    }
    if (question.find("Subtract:") != std::string::npos) {
      std::string remainder = std::to_string(working % divisor);
      s.keys(std::string(remainder.rbegin(), remainder.rend()));
      return true;
    }
    if (question.find("Divide:") != std::string::npos) {
      ++problem;
      const std::string row = s.row(13);
      const auto bracket = row.find('~');
      const std::string divisor_shown = row.substr(0, bracket), dividend_shown = row.substr(bracket + 1);
      const std::string dividend_digits = digits_only(dividend_shown);
      const int q = std::stoi(dividend_digits) / std::stoi(digits_only(divisor_shown));
      const std::string q_digits = std::to_string(q);
      const int q_places = places_of(dividend_shown) - places_of(divisor_shown);
      std::string answer = std::string(dividend_digits.size() - q_digits.size(), '0');
      if (forget_point.count(problem)) {
        answer += q_digits;
      } else {
        answer += q_digits.substr(0, q_digits.size() - static_cast<std::size_t>(q_places)) + "." +
                  q_digits.substr(q_digits.size() - static_cast<std::size_t>(q_places));
      }
      s.keys(answer);
      return true;
    }
    if (spaces_left-- <= 0) return false;
    s.keys(prompt_key);
    return true;
  }

  Session& s;
  int divisor = 1, working = 0, problem = 0;
  int spaces_left = 20;
  std::string prompt_key = " ";
  std::set<int> forget_point;
  std::string closing_choice;
};

TEST(PointquoMainScreen, OffersTheHandedOverModesAndTheTitle) {
  Session s("");
  EXPECT_EQ(s.run("pointquo"), 10);
  EXPECT_EQ(s.cells(10, 1, 13), " Do you want:");
  EXPECT_EQ(s.cells(12, 1, 19), "   1. Demonstration");
  EXPECT_EQ(s.cells(13, 1, 24), "   2. Examples with help");
  EXPECT_EQ(s.cells(14, 1, 27), "   3. Step-by-Step Problems");
  EXPECT_EQ(s.cells(15, 1, 18), "   4. Answers only");
  EXPECT_EQ(s.cells(17, 1, 14), " Your choice: ");
  EXPECT_TRUE(s.shows(5, 5, s.block.corner_picture));
  // The guide comes before the menu lines; the longest runs into its first two columns.
  EXPECT_TRUE(s.shows(200, 100, s.block.guide_picture, 0, 16));

  PointquoDesk d(0);
  d.console.load_data(&pointquo_data());
  d.program.build_title_picture();
  EXPECT_EQ(picture_width(d.program.title_picture), 158);
  EXPECT_EQ(picture_height(d.program.title_picture), 38);
  ASSERT_EQ(d.program.title_picture.size(), 1001u);
  for (std::size_t i = 739; i <= 1000; ++i) ASSERT_EQ(d.program.title_picture[i], 0) << i;
  EXPECT_TRUE(s.shows(94, 10, d.program.title_picture));
}

TEST(PointquoMainScreen, KeysOutsideEachRangeBeepAndAreAskedAgain) {
  // Mode: 0, 5 and Enter beep; problems (1-5): 6 beeps and the question comes again;
  // dividend digits: 2 beeps; divisor digits with a 3-digit dividend: 3 beeps.
  Session s(
      "05{ENTER}1"
      "6"
      "3"
      "23"
      "31");
  EXPECT_EQ(s.run("pointquo"), 10);
  EXPECT_EQ(s.count_events("beep"), 6);
  // Three problems were asked for; the first has been demonstrated.
  EXPECT_EQ(s.count_events(prompt_tune), 1);
  EXPECT_TRUE(s.screen_has("The answer is: "));

  // Problems (2-10): Enter after 1 beeps, 15 beeps and asks again, Enter first beeps;
  // 2 and Enter is two problems.
  Session count(
      "2"
      "1{ENTER}5"
      "{ENTER}2{ENTER}"
      "3"
      "1");
  EXPECT_EQ(count.run("pointquo"), 10);
  EXPECT_EQ(count.count_events("beep"), 3);
  EXPECT_NE(count.row(9).find("How many "), std::string::npos);
}

TEST(PointquoProblemLoop, ContinuePromptPlaysItsTuneOutsideTheTestModes) {
  for (int mode = 1; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    Session s(std::to_string(mode) + (mode == 1 ? "2" : "2{ENTER}") + "4" + "2");
    Child child(s);
    child.closing_choice = "4";
    EXPECT_EQ(s.run("pointquo"), 0);
    EXPECT_EQ(s.count_events(prompt_tune), mode <= 2 ? 2 : 0);
    EXPECT_TRUE(s.screen_has("What do you want to do?"));
    if (mode >= 3) {
      EXPECT_TRUE(s.screen_has("You got 2 right in 2 problems,"));
    }
  }
}

TEST(PointquoProblemLoop, EscapeAtTheContinuePromptGoesToTheClosingMenu) {
  Session s(
      "1"
      "3"
      "3"
      "1"
      "{ESC}");
  Child child(s);
  child.spaces_left = 0;
  child.closing_choice = "1";  // start again: the main screen, without a new set-up
  EXPECT_EQ(s.run("pointquo"), 10);
  EXPECT_EQ(s.count_events(prompt_tune), 1);
  EXPECT_EQ(s.cells(10, 1, 13), " Do you want:");
  EXPECT_EQ(s.cells(12, 1, 19), "   1. Demonstration");

  Session menu(
      "1"
      "3"
      "3"
      "1"
      "{ESC}");
  EXPECT_EQ(menu.run("pointquo"), 10);
  EXPECT_EQ(menu.cells(10, 1, 28), "    What do you want to do? ");
  EXPECT_EQ(menu.cells(12, 1, 31), "       1. Do this program again");
  EXPECT_FALSE(menu.screen_has("You got"));
}

TEST(PointquoEndOfLesson, EscapeInTheFirstStepByStepProblemCountsOneProblem) {
  TempFolder folder;
  Session s(
      "3"
      "5{ENTER}"
      "3"
      "1");
  Child child(s);
  child.prompt_key = "{ESC}";
  child.spaces_left = 1;
  EXPECT_EQ(s.run("pointquo"), 10);
  EXPECT_EQ(s.row(10), padded("    You got 1 right in 1 problem, "));
  EXPECT_EQ(s.row(11), padded("    Anna.  That's 100%."));
  EXPECT_EQ(folder.read("scores.DAT"), "Room 5         Anna   " + std::string(16, '0') + "0101" + std::string(12, '0'));
}

TEST(PointquoEndOfLesson, AnswersOnlyLessonToTheSummaryAndTheResultsFile) {
  TempFolder folder;
  Session s(
      "4"
      "2{ENTER}"
      "4"
      "2");
  Child child(s);
  child.forget_point = {2};
  child.closing_choice = "4";
  EXPECT_EQ(s.run("pointquo"), 0);
  EXPECT_EQ(s.count_events("tune mb L30 n35n40n45n40n45"), 1);
  EXPECT_EQ(s.row(10), padded("    You got 1 right in 2 problems, "));
  EXPECT_EQ(s.row(11), padded("    Anna.  That's 50%."));
  EXPECT_EQ(s.cells(13, 1, 28), "    What do you want to do? ");
  const std::string record = "Room 5         Anna   " + std::string(16, '0') + "0000" + "0201" + std::string(8, '0');
  ASSERT_EQ(record.size(), 54u);
  EXPECT_EQ(folder.read("scores.DAT"), record);
  EXPECT_EQ(s.events.back(), "end");
}

}  // namespace
}  // namespace slate::testing
