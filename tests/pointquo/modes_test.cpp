// SPDX-License-Identifier: GPL-3.0-or-later
// The four ways of working a decimal problem: the shared division engine with the decimal
// tutor's differences, and the judging of a typed decimal answer.
#include <gtest/gtest.h>

#include "tests/pointquo/desk.h"

namespace slate::testing {
namespace {

const std::string prompt_tune = "tune mb L30 n35n40n45";
const std::string success = "tune mb L30 n35n40n45n40n45";
const std::string wrong = "tune mb L15 n45n15n15";

TEST(PointquoAnswersOnly, JudgesTheTypedDecimalByItsValue) {
  struct Case {
    const char* divisor;
    const char* quotient;
    const char* keys;
    bool right;
    const char* hint;  // row 17 after a wrong answer
  } cases[] = {
      {"7", "125", "12.5", true, ""},
      {"9", "125", "012.5", true, ""},          // 1125: four places, a leading zero
      {"7", "125", "1x{ENTER}c2.5", true, ""},  // other keys are passed over
      {"7", "125", "9{ESC}12.5", true, ""},     // Escape starts the answer again
      {"7", "125", "125", false, "You forgot the decimal."},
      {"9", "125", "0125", false, "You forgot the decimal."},
      {"7", "125", "1.25", false, "You misplaced the decimal."},
      {"7", "125", ".125", false, "You misplaced the decimal."},
      {"7", "125", "1.2.5", false, "You misplaced the decimal."},  // reads as 1.2
      {"7", "125", "126", false, ""},
      {"7", "125", "12.6", false, ""},
      {"23", "7", ".700", true, ""},  // the point first, for a quotient that begins with it
      {"23", "7", "00.7", true, ""},
      {"23", "7", ".007", false, "You misplaced the decimal."},
      {"23", "7", "007", false, "You forgot the decimal."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.divisor) + " x " + c.quotient + ", typed " + c.keys);
    PointquoDesk d(4);
    d.keys(c.keys);
    d.work(c.divisor, 1, c.quotient, 1);
    EXPECT_EQ(d.device.keys_waiting(), 0u);
    EXPECT_EQ(d.program.score, c.right ? 1 : 0);
    EXPECT_EQ(d.count_events(success), c.right ? 1 : 0);
    EXPECT_EQ(d.count_events(wrong), c.right ? 0 : 1);
    std::string hint = c.hint;
    EXPECT_EQ(d.cells(17, 2, 1 + static_cast<int>(hint.size())), hint);
    if (hint.empty()) {
      EXPECT_EQ(d.cells(17, 1, 24), std::string(24, ' '));
    }
    const std::string message =
        c.right ? d.program.message_text : "The correct answer is " + d.program.quotient_with_point + ".";
    if (c.right) {
      EXPECT_EQ(message.substr(message.size() - 7), ", Anna!");
    }
    EXPECT_EQ(d.row(9), std::string(38 - message.size(), ' ') + message + "  ");
    // A hint on row 17 runs into the guide's left edge; otherwise the guide stands whole.
    if (hint.empty()) {
      EXPECT_TRUE(d.shows(200, 80, d.block.guide_picture));
    }
  }
}

TEST(PointquoAnswersOnly, PointStandsJustLeftOfThePlaceAndTakesNoPlace) {
  PointquoDesk d(4);
  d.keys("1.25");
  d.work("7", 1, "125", 1);
  EXPECT_EQ(d.cells(11, 8, 14), " 1.2 5 ");
  PointquoDesk first(4);
  first.keys(".125");
  first.work("7", 1, "125", 1);
  EXPECT_EQ(first.cells(11, 8, 14), ".1 2 5 ");
}

TEST(PointquoDemonstration, ProductsEndUnderTheWorkingNumbersLastDigit) {
  struct Case {
    const char* divisor;
    const char* quotient;
    int product_row, from;
    const char* product;
    int working_last_column;
  } cases[] = {
      {"4", "27", 14, 10, "-8", 11},     // 1.08 / .4: 8 of the working number 10, under its 0
      {"11", "95", 14, 11, "-9 9", 14},  // 10.45 / 1.1: 99 of the working number 104, under its 4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.divisor);
    PointquoDesk d(1);
    d.work(c.divisor, 1, c.quotient, 1);
    const std::string product = c.product;
    const int to = c.from + static_cast<int>(product.size()) - 1;
    EXPECT_EQ(d.cells(c.product_row, c.from, to), product);
    EXPECT_EQ(to, c.working_last_column);
    EXPECT_NE(d.cells(13, c.working_last_column, c.working_last_column), " ");
    // The underline starts one column left of the minus sign.
    const int y = c.product_row * 8 + 2;
    EXPECT_EQ(d.console.pixel(c.from * 8 - 16, y), 3);
    EXPECT_EQ(d.console.pixel(c.from * 8 - 17, y), 0);
    EXPECT_EQ(d.cells(9, 1, 16), " The answer is: ");
    EXPECT_EQ(d.cells(9, 17, 16 + static_cast<int>(d.program.quotient_with_point.size())),
              d.program.quotient_with_point);
  }
}

// 1.08 / .4 after the move: 10.8 / 4 = 2.7, digits 0, 2, 7 above 1, 0, 8 (columns 9, 11, 13).
TEST(PointquoStepByStep, ThePointIsPrintedAgainAtEveryQuestion) {
  PointquoDesk d(3);
  d.keys("02{ESC}0227");  // Escape at the remainder wipes the work, point included
  d.work("4", 1, "27", 1);
  EXPECT_EQ(d.device.keys_waiting(), 0u);
  EXPECT_EQ(d.cells(11, 9, 13), "0 2.7");
  EXPECT_EQ(d.program.score, 1);
  // The product underline of modes 2 and 3 starts 4 pixels left of the minus sign's column.
  EXPECT_EQ(d.cells(14, 10, 11), "-8");
  EXPECT_EQ(d.console.pixel(10 * 8 - 12, 14 * 8 + 2), 3);
  EXPECT_EQ(d.console.pixel(10 * 8 - 13, 14 * 8 + 2), 0);
}

TEST(PointquoStepByStep, SkipCountCanBeAskedForAgainAfterARemainder) {
  PointquoDesk d(3);
  bool asked = false;
  d.device.on_keys_empty = [&] {
    if (asked) return false;
    asked = true;
    EXPECT_EQ(d.cells(23, 7, 33), "Press 'C' for a skip count.");
    // C at the first question shows the table and starts again; after the remainder of
    // the second step C is a request again, so the try starts over once more.
    d.keys("C022C0227");
    return true;
  };
  d.work("4", 1, "27", 1);
  EXPECT_TRUE(asked);
  EXPECT_EQ(d.device.keys_waiting(), 0u);
  EXPECT_EQ(d.program.score, 1);
  EXPECT_EQ(d.cells(11, 9, 13), "0 2.7");
}

TEST(PointquoStepByStep, TenTimesTheDivisorShowsTheGuideFurtherLeftThenRemovesIt) {
  PointquoDesk d(3);
  d.keys("016");  // 1 goes too small into 10: the next working number 68 is 17 fours
  bool at_prompt = false;
  d.device.on_keys_empty = [&] {
    if (at_prompt) return false;
    at_prompt = true;
    EXPECT_NE(d.row(9).find(" 68 is more than 10 x 4. Try again."), std::string::npos);
    EXPECT_TRUE(d.shows(160, 80, d.block.guide_picture));
    d.keys(" 0227");
    return true;
  };
  d.work("4", 1, "27", 1);
  EXPECT_TRUE(at_prompt);
  EXPECT_EQ(d.program.score, 1);
  EXPECT_TRUE(d.all(160, 80, 199, 147, 0));
  EXPECT_TRUE(d.shows(200, 80, d.block.guide_picture));
  EXPECT_EQ(d.count_events(prompt_tune), 0);
}

TEST(PointquoStepByStep, TenTimesMessageOfAFiveDigitWorkingNumberStandsOnItsRow) {
  PointquoDesk d(3);
  d.keys("0000");  // 0 at each place: the last working number is 68404, 98 times 698
  bool at_prompt = false;
  d.device.on_keys_empty = [&] {
    if (at_prompt) return false;
    at_prompt = true;
    EXPECT_EQ(d.row(9), " 68404 is more than 10 x 698. Try again.");
    EXPECT_EQ(d.row(10), std::string(40, ' '));
    d.keys(" ");
    return true;
  };
  EXPECT_THROW(d.work("698", 1, "98", 1), InputEnded);  // the next try waits for a digit
  EXPECT_TRUE(at_prompt);
  EXPECT_EQ(d.row(10), std::string(40, ' '));
  // The guide, put further left over the bar's right end and taken away, leaves it whole.
  PointquoDesk fresh(3);
  EXPECT_THROW(fresh.work("698", 1, "98", 1), InputEnded);
  for (int y : {91, 92})
    for (int x = 0; x < 200; ++x) ASSERT_EQ(d.console.pixel(x, y), fresh.console.pixel(x, y)) << x << "," << y;
}

TEST(PointquoStepByStep, EscapeAtTheTryAgainPromptLeavesTheLesson) {
  PointquoDesk d(3);
  d.keys("1{ESC}");  // 4 is more than 1: try again, then Escape
  EXPECT_THROW(d.work("4", 1, "27", 1), LessonEscape);
}

TEST(PointquoExamplesWithHelp, GuideInReplaceModeAndNoSkipCountWhileARemainderIsTyped) {
  PointquoDesk d(2);
  d.keys("1C1235");  // 8.75 / .7 after the move: 87.5 / 7; a C at the first remainder
  d.work("7", 1, "125", 1);
  EXPECT_EQ(d.device.keys_waiting(), 0u);
  for (const auto& screen : d.device.screens) EXPECT_EQ(screen[10].find("X 7 ="), std::string::npos);
  EXPECT_EQ(d.row(9), std::string(19, ' ') + "The answer is 12.5.  ");
  EXPECT_TRUE(d.shows(200, 80, d.block.guide_picture));
  EXPECT_EQ(d.cells(11, 9, 13), "1 2.5");
}

}  // namespace
}  // namespace slate::testing
