// SPDX-License-Identifier: GPL-3.0-or-later
// Modes 3 and 4: step by step with "Try again." for a quotient digit too big or a working
// number grown too large, and answers only; both judge the whole quotient at the end.
#include <gtest/gtest.h>

#include "tests/longquo/desk.h"

namespace slate::testing {
namespace {

const char* const wrong_tune_event = "tune mb L15 n45n15n15";
const char* const success_tune_event = "tune mb L30 n35n40n45n40n45";

// The final message stands on row 9 and ends in column 38.
std::string final_message(const LongquoDesk& d) {
  std::string r = d.row(9);
  EXPECT_EQ(r[38], ' ');
  std::size_t start = r.find_first_not_of(' ');
  return start == std::string::npos ? "" : r.substr(start, 38 - start);
}

TEST(LongquoStepByStep, RightDigitsAndRemaindersScoreAPoint) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  ASSERT_TRUE(
      d.work("0"
             "33"
             "9"));
  EXPECT_EQ(d.program.typed_answer, "039");
  EXPECT_EQ(d.program.score, 1);
  EXPECT_EQ(d.program.problems_done, 1);
  EXPECT_EQ(d.count_events(success_tune_event), 1);
  std::string praise = final_message(d);
  EXPECT_EQ(praise.substr(praise.size() - 7), ", Anna!");
  EXPECT_EQ(d.cells(11, 8, 12), "0 3 9");
  EXPECT_EQ(d.cells(4, 33, 36), "   1");  // the score box shows it
  EXPECT_TRUE(d.said("How many 4's in 15?"));
  EXPECT_TRUE(d.said("How many 4's in 36?"));
}

TEST(LongquoStepByStep, ZeroIsAcceptedWithoutASubtraction) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  EXPECT_FALSE(d.work("0"));
  EXPECT_EQ(d.cells(9, 1, 21), " How many 4's in 15? ");
  EXPECT_EQ(d.cells(15, 1, 24), std::string(24, ' '));
  EXPECT_EQ(d.cells(11, 8, 8), "0");
}

TEST(LongquoStepByStep, TooBigADigitFailsTheTry) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  EXPECT_FALSE(d.work("1"));  // waits at the continue prompt
  EXPECT_EQ(d.cells(9, 1, 30), "  4 is more than 1. Try again.");
  EXPECT_EQ(d.cells(11, 8, 8), "1");
  EXPECT_EQ(d.count_events(wrong_tune_event), 1);
  EXPECT_TRUE(d.inked(41, 171, 60, 190));  // prompt_picture

  LongquoDesk again;
  again.problem(3, "4", "39");
  EXPECT_FALSE(again.work("1 "));  // space: the whole problem starts over
  EXPECT_EQ(again.cells(11, 1, 24), std::string(24, ' '));
  EXPECT_EQ(again.cells(9, 1, 20), " How many 4's in 1? ");
  EXPECT_EQ(again.program.score, 0);

  LongquoDesk given_up;
  given_up.problem(3, "4", "39");
  EXPECT_TRUE(given_up.work("1{ESC}"));  // ESC gives the problem up
  EXPECT_EQ(given_up.program.problems_done, 1);
  EXPECT_EQ(given_up.program.score, 0);
}

TEST(LongquoStepByStep, TooSmallADigitShowsUpAsTenTimesTheDivisor) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  EXPECT_FALSE(
      d.work("0"
             "2"
             "7"));  // 15 - 8 = 7, then 76
  EXPECT_EQ(d.cells(14, 9, 10), "-8");
  EXPECT_EQ(d.cells(16, 10, 12), "7 6");
  EXPECT_EQ(d.cells(9, 1, 36), "  76 is more than 10 x 4. Try again.");
  EXPECT_EQ(d.count_events(wrong_tune_event), 1);
}

TEST(LongquoStepByStep, TenTimesMessageOfAFiveDigitWorkingNumberStandsOnItsRow) {
  // 0 at each place: 6840 is 9 times 698, so the last working number is 68404; the
  // message is 40 long and starts in column 1 (column 2 would push its stop onto row 10)
  LongquoDesk d;
  d.problem(3, "698", "98");
  EXPECT_FALSE(d.work("0000"));  // waits at the continue prompt
  EXPECT_EQ(d.row(9), " 68404 is more than 10 x 698. Try again.");
  EXPECT_EQ(d.row(10), std::string(40, ' '));
}

TEST(LongquoStepByStep, AWrongRemainderIsCarriedOnAndJudgedAtTheEnd) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  ASSERT_TRUE(
      d.work("0"
             "3"
             "1"
             "4"));  // remainder 1 instead of 3: 16, which holds 4 four times
  for (auto& m : d.program.messages) EXPECT_EQ(m.find("Try again"), std::string::npos) << m;
  EXPECT_EQ(final_message(d), "The correct answer is 39.");
  EXPECT_EQ(d.count_events(wrong_tune_event), 1);
  EXPECT_EQ(d.program.score, 0);
}

TEST(LongquoStepByStep, ZeroAtTheLastPositionIsJudgedWrong) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  ASSERT_TRUE(
      d.work("0"
             "33"
             "0"));
  EXPECT_EQ(final_message(d), "The correct answer is 39.");
  EXPECT_EQ(d.program.typed_answer, "030");
  EXPECT_EQ(d.cells(19, 1, 24), std::string(24, ' '));  // nothing brought down
}

TEST(LongquoStepByStep, CAtTheFirstQuestionShowsTheTableAndStartsOver) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  EXPECT_FALSE(d.work("C"));
  EXPECT_EQ(d.cells(20, 30, 40), "~9 X 4 = 36");
  EXPECT_EQ(d.cells(23, 7, 33), "Press <ESC> to start again.");
  EXPECT_EQ(d.cells(9, 1, 20), " How many 4's in 1? ");
  int clears = d.program.clears;

  LongquoDesk cc;
  cc.problem(3, "4", "39");
  EXPECT_FALSE(cc.work("CC"));  // no request any more
  EXPECT_EQ(cc.program.clears, clears);

  LongquoDesk on;
  on.problem(3, "4", "39");
  ASSERT_TRUE(
      on.work("CC"
              "0"
              "33"
              "9"));
  EXPECT_EQ(on.program.score, 1);
}

TEST(LongquoStepByStep, EscapeDuringARemainderStartsTheProblemOver) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  EXPECT_FALSE(d.work("03{ESC}"));
  EXPECT_EQ(d.cells(11, 1, 24), std::string(24, ' '));
  EXPECT_EQ(d.cells(14, 10, 24), std::string(15, ' '));  // the product has gone
  for (int r = 15; r <= 16; ++r) EXPECT_EQ(d.cells(r, 1, 24), std::string(24, ' ')) << r;
  EXPECT_EQ(d.cells(9, 1, 20), " How many 4's in 1? ");
  EXPECT_EQ(d.program.typed_answer, "");
  EXPECT_EQ(d.program.problems_done, 1);
  EXPECT_EQ(d.program.score, 0);
  EXPECT_EQ(d.program.quotient_column, 8);
  EXPECT_TRUE(d.inked(52, 104, 67, 105));  // the first digit is marked again
}

TEST(LongquoStepByStep, EnterAndCDuringARemainderKeepThePlaceWaiting) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  d.program.typed_digits = "5\r";  // Enter may end a number: read_digit hands it back
  EXPECT_FALSE(
      d.work("{ENTER}0"
             "3"
             "{ENTER}C"));
  EXPECT_EQ(d.cells(11, 8, 10), "0 3");  // Enter wrote nothing at the quotient digit
  EXPECT_EQ(d.cells(16, 10, 10), "?");
  EXPECT_EQ(d.cells(11, 30, 40), "~0 X 4 = 0 ");  // C brought the table
  EXPECT_EQ(d.cells(23, 7, 33), "Press <ESC> to start again.");

  LongquoDesk on;
  on.problem(3, "4", "39");
  ASSERT_TRUE(
      on.work("03C3"
              "9"));
  EXPECT_EQ(on.program.score, 1);
}

TEST(LongquoAnswersOnly, OneDigitAboveEachDividendDigit) {
  struct Case {
    const char* keys;
    bool right;
  } cases[] = {{"039", true}, {"395", false}, {"3{ESC}039", true}, {"0{ENTER}39", true}};
  for (auto& c : cases) {
    LongquoDesk d;
    d.problem(4, "4", "39");
    d.program.typed_digits = "5\r";
    ASSERT_TRUE(d.work(c.keys)) << c.keys;
    EXPECT_EQ(d.program.score, c.right ? 1 : 0) << c.keys;
    EXPECT_EQ(d.program.problems_done, 1);
    if (c.right) {
      EXPECT_EQ(d.count_events(success_tune_event), 1) << c.keys;
      EXPECT_EQ(d.cells(11, 8, 12), "0 3 9") << c.keys;
    } else {
      EXPECT_EQ(final_message(d), "The correct answer is 39.");
      EXPECT_EQ(d.count_events(wrong_tune_event), 1);
      EXPECT_EQ(d.cells(11, 8, 12), "3 9 5");
    }
  }
}

TEST(LongquoAnswersOnly, ABarMarksThePlaceOfTheDigit) {
  LongquoDesk d;
  d.problem(4, "4", "39");
  EXPECT_FALSE(d.work("0"));
  EXPECT_EQ(d.cells(9, 1, 9), " Divide: ");
  EXPECT_EQ(d.cells(23, 7, 33), "Press <ESC> to start again.");
  int x = 10 * 8 - 10;  // the second place
  EXPECT_EQ(d.console.pixel(x, 88), 2);
  EXPECT_EQ(d.console.pixel(x + 13, 89), 2);
  EXPECT_EQ(d.console.pixel(x + 14, 89), 0);
  EXPECT_FALSE(d.inked(8 * 8 - 10, 88, 8 * 8 + 1, 89));  // the first bar has gone
}

}  // namespace
}  // namespace slate::testing
