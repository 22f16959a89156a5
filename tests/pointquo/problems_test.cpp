// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal problems: how they are drawn, shown with their points, and how the points
// are moved before the division.
#include <gtest/gtest.h>

#include <set>

#include "tests/pointquo/desk.h"

namespace slate::testing {
namespace {

TEST(PointquoSpreadWithPoint, PutsThePointBeforeTheLastPlaces) {
  struct Case {
    const char* digits;
    int places;
    const char* shown;
  } cases[] = {
      {"125", 1, "1 2.5"}, {"125", 2, "1.2 5"},       {"125", 3, ".1 2 5"}, {"125", 0, "1 2 5"},
      {"7", 1, ".7"},      {"13200", 2, "1 3 2.0 0"}, {"", 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Pointquo::spread_with_point(c.digits, c.places), c.shown) << c.digits << " " << c.places;
}

TEST(PointquoSetDecimalProblem, QuotientWithPoint) {
  PointquoDesk d(1);
  d.program.set_decimal_problem("7", 1, "125", 1);
  EXPECT_EQ(d.program.dividend_text, "875");
  EXPECT_EQ(d.program.dividend_places, 2);
  EXPECT_EQ(d.program.quotient_with_point, "12.5");
  // A one-digit quotient has one place, all its digits: the point comes first.
  d.program.set_decimal_problem("23", 1, "7", 1);
  EXPECT_EQ(d.program.quotient_with_point, ".7");
}

TEST(PointquoMakeProblem, DrawsWhatTheChildAskedFor) {
  struct Config {
    int dividend_digits, divisor_digits;
  } configs[] = {{3, 1}, {3, 2}, {4, 1}, {4, 2}, {4, 3}, {5, 2}, {5, 3}};
  int leading_ones = 0;
  for (const auto& c : configs) {
    PointquoDesk d(3);
    d.console.seed_random(c.dividend_digits * 10 + c.divisor_digits);
    d.program.dividend_digit_count = c.dividend_digits;
    d.program.divisor_digit_count = c.divisor_digits;
    const int quotient_digits = c.dividend_digits - c.divisor_digits;
    std::set<int> divisor_places, quotient_places;
    for (int i = 0; i < 400; ++i) {
      d.program.make_problem();
      const auto& t = d.program;
      SCOPED_TRACE(t.divisor_text + " x " + t.quotient_text);
      ASSERT_EQ(t.divisor_text.size(), static_cast<std::size_t>(c.divisor_digits));
      ASSERT_EQ(t.quotient_text.size(), static_cast<std::size_t>(quotient_digits));
      ASSERT_EQ(t.divisor_text.find('0'), std::string::npos);
      ASSERT_EQ(t.quotient_text.find('0'), std::string::npos);
      ASSERT_NE(t.divisor_text, "1");
      ASSERT_EQ(t.dividend, t.divisor * t.quotient);
      ASSERT_GE(t.dividend_text.size(), 3u);
      ASSERT_EQ(t.dividend_places, t.divisor_places + t.quotient_places);
      divisor_places.insert(t.divisor_places);
      quotient_places.insert(t.quotient_places);
      leading_ones += t.quotient_text[0] == '1';
    }
    // Places 1 to n - 1 (one place for a single digit), each of them drawn.
    auto expected = [](int n) {
      std::set<int> s;
      for (int p = 1; p <= std::max(1, n - 1); ++p) s.insert(p);
      return s;
    };
    EXPECT_EQ(divisor_places, expected(c.divisor_digits));
    EXPECT_EQ(quotient_places, expected(quotient_digits));
  }
  EXPECT_GT(leading_ones, 0) << "a leading quotient digit 1 stays as drawn";
}

std::vector<int> carets(const std::vector<std::string>& screen) {
  std::vector<int> columns;
  for (std::size_t i = 0; i < screen[13].size(); ++i)
    if (screen[13][i] == '^') columns.push_back(static_cast<int>(i) + 1);
  return columns;
}

// The caret positions of the animation, one entry per step that showed carets.
std::vector<std::vector<int>> caret_steps(const PointquoDesk& d) {
  std::vector<std::vector<int>> steps;
  for (const auto& screen : d.device.screens) {
    auto c = carets(screen);
    if (!c.empty() && (steps.empty() || steps.back() != c)) steps.push_back(c);
  }
  return steps;
}

TEST(PointquoDecimalSetUp, OneDigitDivisorShowsAsPointAndDigitAndItsPointMovesOneDigit) {
  PointquoDesk d(1);
  d.program.set_decimal_problem("7", 1, "125", 1);
  d.program.decimal_set_up();

  const auto& first = d.device.screens.front();
  EXPECT_EQ(cells(first, 13, 1, 13), "    .7 ~8.7 5");
  EXPECT_EQ(cells(first, 16, 1, 26), "The divisor has 1 decimal.");
  EXPECT_EQ(caret_steps(d), (std::vector<std::vector<int>>{{5, 10}, {7, 12}}));

  // The points stand one digit further right, the quotient's point above the dividend's.
  EXPECT_EQ(d.cells(13, 1, 13), "     7.~8 7.5");
  EXPECT_EQ(d.cells(11, 12, 12), ".");
  EXPECT_EQ(d.row(11), std::string(11, ' ') + "." + std::string(28, ' '));
  EXPECT_EQ(d.cells(9, 1, 19), " Find the quotient:");
  EXPECT_EQ(d.row(14).find('^'), std::string::npos);
  for (int r = 15; r <= 25; ++r) EXPECT_EQ(d.row(r), std::string(40, ' ')) << "row " << r;
  // The bracket: upright left of the dividend, bar over it to two columns past its end.
  EXPECT_EQ(d.console.pixel(56, 106), 3);
  EXPECT_EQ(d.console.pixel(112, 92), 3);
  EXPECT_EQ(d.console.pixel(113, 92), 0);
  EXPECT_EQ(d.program.first_quotient_column, 9);
  EXPECT_EQ(d.program.quotient_point_column, 12);
}

TEST(PointquoDecimalSetUp, SaysDecimalAndPlaceForOneDecimalsAndPlacesForMore) {
  struct Case {
    const char* divisor;
    int places;
    const char* has;
    const char* move;
  } cases[] = {
      {"3", 1, "The divisor has 1 decimal.", "Move each decimal 1 place to the "},
      {"12", 1, "The divisor has 1 decimal.", "Move each decimal 1 place to the "},
      {"125", 2, "The divisor has 2 decimals.", "Move each decimal 2 places to the "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.divisor);
    PointquoDesk d(2);
    d.program.set_decimal_problem(c.divisor, c.places, "24", 1);
    d.program.decimal_set_up();
    // The screen of the first move: the sentence, the message and the moved points.
    const auto& moved = d.device.screens.at(1);
    EXPECT_EQ(moved[15], std::string(c.has) + std::string(40 - std::string(c.has).size(), ' '));
    EXPECT_EQ(cells(moved, 18, 1, static_cast<int>(std::string(c.move).size())), c.move);
    EXPECT_EQ(cells(moved, 19, 1, 6), "right.");
    // One step per place, both points two columns on each time.
    auto steps = caret_steps(d);
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(c.places) + 1);
    for (std::size_t i = 1; i < steps.size(); ++i)
      EXPECT_EQ(steps[i], (std::vector<int>{steps[i - 1][0] + 2, steps[i - 1][1] + 2}));
    const auto& last = d.device.screens.back();
    EXPECT_EQ(cells(last, 21, 1, 34), "Place the decimal in the quotient.");
  }
}

TEST(PointquoDecimalSetUp, TwoPlaceDivisorEndsWhole) {
  PointquoDesk d(3);
  d.program.set_decimal_problem("125", 2, "24", 1);  // 1.25 into 3.000
  d.program.decimal_set_up();
  EXPECT_EQ(cells(d.device.screens.front(), 13, 5, 18), "1.2 5 ~3.0 0 0");
  EXPECT_EQ(d.cells(13, 5, 18), "1 2 5.~3 0 0.0");
  EXPECT_EQ(d.row(11), std::string(16, ' ') + "." + std::string(23, ' '));
}

TEST(PointquoDecimalSetUp, AnswersOnlyLeavesThePointsWhereTheyAre) {
  PointquoDesk d(4);
  d.program.set_decimal_problem("7", 1, "125", 1);
  d.program.decimal_set_up();
  EXPECT_TRUE(caret_steps(d).empty());
  for (const auto& screen : d.device.screens) EXPECT_EQ(screen[17].find("Move"), std::string::npos);
  EXPECT_EQ(d.cells(13, 1, 13), "    .7 ~8.7 5");
  EXPECT_EQ(d.row(11), std::string(40, ' '));
  EXPECT_EQ(cells(d.device.screens.front(), 16, 1, 26), "The divisor has 1 decimal.");
  EXPECT_EQ(d.row(16), std::string(40, ' '));
}

// Every digit of the dividend a decimal (.246 into .2): the digits begin one column
// right of the point, and the quotient digits must stand above them.
TEST(PointquoDecimalSetUp, AllDecimalDividendKeepsQuotientAboveItsDigits) {
  PointquoDesk d(1);
  d.program.set_decimal_problem("2", 1, "123", 2);
  EXPECT_EQ(Pointquo::spread_with_point(d.program.dividend_text, d.program.dividend_places), ".2 4 6");
  d.program.decimal_set_up();
  EXPECT_EQ(d.program.first_quotient_column, 10);
  d.program.run_problem();
  EXPECT_EQ(cells(d.device.screens.front(), 13, 5, 14), ".2 ~.2 4 6");
  EXPECT_EQ(d.cells(13, 10, 14), "2.4 6");
  EXPECT_EQ(d.cells(11, 10, 14), "1.2 3");
  EXPECT_EQ(d.cells(9, 1, 20), " The answer is: 1.23");
}

}  // namespace
}  // namespace slate::testing
