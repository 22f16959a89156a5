// SPDX-License-Identifier: GPL-3.0-or-later
// Modes 1 and 2: the demonstration works the problem alone; examples with help ask each
// digit, help with the table after a wrong quotient digit and show the right subtraction
// after a wrong remainder.
#include <gtest/gtest.h>

#include "tests/longquo/desk.h"

namespace slate::testing {
namespace {

TEST(LongquoDemonstration, WorksOneHundredFiftySixByFourWithoutReadingAKey) {
  LongquoDesk d;
  d.problem(1, "4", "39");
  ASSERT_TRUE(d.work());  // no key is read: a key wait would have ended the run
  EXPECT_EQ(d.cells(11, 8, 12), "0 3 9");
  EXPECT_EQ(d.cells(13, 8, 12), "1 5 6");
  EXPECT_EQ(d.cells(9, 1, 19), " The answer is: 39 ");
  EXPECT_EQ(d.cells(14, 7, 10), "-1 2");
  EXPECT_EQ(d.cells(16, 10, 12), "3 6");
  EXPECT_EQ(d.cells(17, 9, 12), "-3 6");
  EXPECT_EQ(d.cells(19, 1, 24), std::string(24, ' '));  // the final 0 is not written
  const std::vector<std::string> expected{"Find the quotient:",       "Make a skip count:",  "How many 4's in 1?",
                                          "Take the next number: 15", "How many 4's in 15?", "Subtract:  15 - 12",
                                          "Take the next number: 36", "How many 4's in 36?", "Subtract:  36 - 36"};
  EXPECT_EQ(d.program.messages, expected);
  // the arrows have gone; the underline starts one column left of the minus sign
  for (int r = 11; r <= 20; ++r) EXPECT_EQ(d.cells(r, 28, 29), "  ") << r;
  EXPECT_EQ(d.console.pixel(40, 114), 3);
  EXPECT_EQ(d.console.pixel(39, 114), 0);
  EXPECT_EQ(d.console.pixel(80, 115), 3);
  EXPECT_EQ(d.console.pixel(81, 115), 0);
}

TEST(LongquoDemonstration, ARemainderOfZeroStaysBeforeTheBroughtDownDigit) {
  LongquoDesk d;
  d.problem(1, "4", "27");  // 108: 10 - 8 = 2, then 28 - 28
  ASSERT_TRUE(d.work());
  d.problem(1, "2", "54");  // 108: 10 - 10 = 0, then " 08"
  ASSERT_TRUE(d.work());
  EXPECT_TRUE(d.said("Take the next number: 08"));
  EXPECT_TRUE(d.said("How many 2's in 08?"));
}

TEST(LongquoTeachingModes, TheProductOfTenStandsUnderTheZero) {
  struct Case {
    int mode;
    const char* keys;
  } cases[] = {{1, ""}, {2, "0227"}};
  for (auto& c : cases) {
    LongquoDesk d;
    d.problem(c.mode, "4", "27");  // 108
    ASSERT_TRUE(d.work(c.keys)) << c.mode;
    EXPECT_EQ(d.cells(13, 8, 12), "1 0 8");
    EXPECT_EQ(d.cells(14, 8, 10), " -8") << c.mode;  // the 8 in column 10, under the 0
    EXPECT_EQ(d.cells(11, 8, 12), "0 2 7") << c.mode;
  }
}

TEST(LongquoGuided, APraiseOnRowTwentyTwoLeavesTheSkipCountPromptWhole) {
  // 3816 / 9: the second remainder (21 - 18 = 3) is praised on row 22, over the top of
  // the frame of the prompt on row 23
  LongquoDesk d;
  d.problem(2, "9", "424");
  LongquoDesk fresh;
  fresh.problem(2, "9", "424");
  EXPECT_FALSE(
      d.work("0"
             "4"
             "2"
             "2"
             "3"));  // waits at the question about 36
  EXPECT_EQ(d.cells(9, 1, 20), " How many 9's in 36?");
  int differing = 0;  // rows 22-25: the praise has gone, the prompt stands as drawn
  for (int y = 165; y < 200; ++y)
    for (int x = 0; x < 320; ++x) differing += d.console.pixel(x, y) != fresh.console.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST(LongquoGuided, TwoPlaceRemainderIsAskedUnitsFirst) {
  // divisor 11, quotient 291: 3201; the second working number 32 leaves 10
  auto after = [](const std::string& keys) {
    auto d = std::make_unique<LongquoDesk>();
    d->problem(2, "11", "291");
    EXPECT_FALSE(d->work(keys));
    return d;
  };
  auto d = after("02");
  EXPECT_EQ(d->cells(14, 9, 12), "-2 2");
  EXPECT_EQ(d->cells(16, 10, 12), "  ?");
  EXPECT_TRUE(d->said("Take the next number: 32"));
  EXPECT_EQ(d->cells(9, 1, 12), " Subtract:  ");
  d = after("020");
  EXPECT_EQ(d->cells(16, 10, 12), "? 0");

  // right: praised, and the work goes on to the end
  LongquoDesk right;
  right.problem(2, "11", "291");
  ASSERT_TRUE(
      right.work("0201"
                 "9"
                 "1"
                 "1"));
  EXPECT_EQ(right.count_events("beep"), 0);
  EXPECT_EQ(right.cells(11, 10, 16), "0 2 9 1");
  EXPECT_EQ(right.cells(9, 20, 37), "The answer is 291.");
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(right.screen_has(right.block.praise_words[i] + "!"));  // praise wiped
}

TEST(LongquoGuided, AWrongRemainderBeepsShowsTheSubtractionAndGoesOnWithTheRightOne) {
  LongquoDesk d;
  d.problem(2, "11", "291");
  EXPECT_FALSE(d.work("0211"));  // typed 11 instead of 10
  EXPECT_EQ(d.count_events("beep"), 1);
  EXPECT_TRUE(d.said(" 32 - 22 = 10"));
  EXPECT_EQ(d.cells(16, 10, 14), "1 0 0");  // the right remainder, then the 0 brought down
  EXPECT_TRUE(d.said("Take the next number: 100"));
  EXPECT_EQ(d.program.working_number, " 100");
}

TEST(LongquoGuided, ASingleDigitRemainderHasOnePlaceUnderTheQuotientColumn) {
  LongquoDesk d;
  d.problem(2, "4", "39");
  EXPECT_FALSE(d.work("03"));
  EXPECT_EQ(d.cells(16, 8, 10), "  ?");
  // the underline of this mode starts at the minus sign
  EXPECT_EQ(d.console.pixel(48, 114), 3);
  EXPECT_EQ(d.console.pixel(47, 114), 0);
}

TEST(LongquoGuided, KeysOtherThanDigitsLeaveARemainderPlaceWaiting) {
  LongquoDesk d;
  d.problem(2, "4", "39");
  d.program.typed_digits = "5\r";  // Enter may end a number: read_digit hands it back
  EXPECT_FALSE(d.work("03{ESC}{ENTER}"));
  EXPECT_EQ(d.cells(16, 10, 10), "?");
  LongquoDesk on;
  on.problem(2, "4", "39");
  ASSERT_TRUE(
      on.work("03{ESC}3"
              "9"));
  EXPECT_EQ(on.count_events("beep"), 0);
  EXPECT_EQ(on.cells(16, 10, 12), "3 6");
}

TEST(LongquoGuided, CAtTheFirstQuestionShowsTheTableOnce) {
  LongquoDesk d;
  d.problem(2, "4", "39");
  EXPECT_FALSE(d.work());
  EXPECT_TRUE(d.inked(200, 80, 231, 160));  // guide_picture beside the problem
  EXPECT_TRUE(d.inked(0, 168, 319, 199));   // the skip-count prompt

  LongquoDesk c;
  c.problem(2, "4", "39");
  EXPECT_FALSE(c.work("C"));
  EXPECT_EQ(c.cells(11, 28, 40), "->~0 X 4 = 0 ");  // q = 0 for the working number 1
  EXPECT_FALSE(c.inked(0, 165, 319, 199));
  EXPECT_FALSE(c.inked(200, 88, 231, 199));
  EXPECT_EQ(c.cells(9, 1, 22), " How many 4's in 1?   ");
  EXPECT_FALSE(c.program.skip_count_allowed);
  int clears = c.program.clears;

  LongquoDesk cc;
  cc.problem(2, "4", "39");
  EXPECT_FALSE(cc.work("CC"));  // the second C is no request: nothing happens
  EXPECT_EQ(cc.program.clears, clears);

  LongquoDesk then;
  then.problem(2, "4", "39");
  EXPECT_FALSE(then.work("CC0"));
  EXPECT_EQ(then.cells(11, 8, 8), "0");
  EXPECT_EQ(then.cells(11, 28, 29), "  ");           // the arrow went with the right digit
  EXPECT_EQ(then.cells(12, 30, 40), "~1 X 4 = 4 ");  // the table stays
}

TEST(LongquoGuided, AWrongDigitPointsAtTheRightLineAndAsksAgain) {
  LongquoDesk d;
  d.problem(2, "4", "39");
  EXPECT_FALSE(d.work("05"));
  EXPECT_EQ(d.cells(14, 28, 29), "->");  // 15 holds 4 three times
  EXPECT_EQ(d.cells(9, 1, 21), " How many 4's in 15? ");
  EXPECT_EQ(d.cells(11, 10, 10), " ");
}

}  // namespace
}  // namespace slate::testing
