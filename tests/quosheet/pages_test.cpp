// SPDX-License-Identifier: GPL-3.0-or-later
// The problems a worksheet is made of and the two pages printed from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "quosheet/quosheet.h"
#include "tests/quosheet/sheet.h"

namespace slate::testing {
namespace {

// Goes through make_division_problem, so quotients and remainders are worked out from fixed pairs
// and no random draw is involved.
std::vector<DivisionProblem> given(const std::vector<Sum>& sums) {
  std::vector<DivisionProblem> out;
  for (auto& s : sums) out.push_back(make_division_problem(s.divisor, s.dividend));
  return out;
}

TEST(QuosheetPages, FiveDigitDividendsUnderTwoDigitDivisors) {
  QuosheetDesk d;
  // In order: dividend digits, divisor digits, number of problems, same divisor.
  WorksheetOptions o{5, 2, 3, false};
  d.program.print_pages(o, given({{99, 10000}, {12, 34567}, {7, 99999}}));
  const std::string bar = "_______";
  // Five-digit dividends get a bar of seven and eight lines of working room. The 7 is printed as "
  // 7)" from the same column as the wider divisors, so its bracket falls one column earlier.
  // Quotients are padded to six places: 10,000 / 99 gives 101 remainder 1.
  std::string want = E + "DIVISION WORKSHEET\r\n" + CRLF + E + "Name_______________    (12-20-2026)\r\n" + CRLF + CRLF +
                     CRLF +
                     // the bar line stays open; the first tab of the problem line ends it
                     E + blanks(6) + bar + E + blanks(6) + bar + E + blanks(6) + bar + E + CRLF + blanks(6) + E +
                     " 99)" + E + "10,000" + E + blanks(3) + E + " 12)" + E + "34,567" + E + blanks(3) + E + " 7)" + E +
                     "99,999\r\n" + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" /* eight lines of working room */ + "\x0c\r\n" +
                     "DIVISION WORKSHEET\r\n(12-20-2026)\r\n" + CRLF + CRLF + CRLF + CRLF + CRLF + "ANSWERS:\r\n" +
                     CRLF + " 1 -    101 remainder 1 " + blanks(10) + " 2 -  2,880 remainder 7 \r\n" +
                     " 3 - 14,285 remainder 4 \x0c\r\n";  // odd count: the form feed ends the open line
  EXPECT_EQ(d.device.printed(), want);
  EXPECT_EQ(d.console.printed_pages(), 2);
}

TEST(QuosheetPages, ThreeDigitDividendsUnderOneDigitDivisors) {
  QuosheetDesk d;
  WorksheetOptions o{3, 1, 6, false};
  d.program.print_pages(o, given({{7, 123}, {3, 691}, {1, 100}, {9, 999}, {2, 100}, {5, 104}}));
  const std::string& out = d.device.printed();
  // one-digit divisors start a column further right, so both kinds put ")" in column 10
  std::string bars = E + blanks(6) + "_____" + E + blanks(8) + "_____" + E + blanks(8) + "_____" + E + CRLF;
  // Three-digit dividends leave four lines of room instead of eight. Searching for this text with
  // the bars after it shows that the second row of three follows directly.
  std::string first = bars + blanks(7) + E + " 7)" + E + " 123" + E + blanks(6) + E + " 3)" + E + " 691" + E +
                      blanks(6) + E + " 1)" + E + " 100\r\n" + "\r\n\r\n\r\n\r\n";
  EXPECT_NE(out.find(first + bars), std::string::npos);
  // With an even count the last answer closes its line, so the form feed stands on a line of its
  // own.
  std::string answers = " 1 -   17 remainder 4 " + blanks(12) + " 2 -  230 remainder 1 \r\n" +
                        " 3 -  100 remainder 0 " + blanks(12) + " 4 -  111 remainder 0 \r\n" +
                        " 5 -   50 remainder 0 " + blanks(12) + " 6 -   20 remainder 4 \r\n\x0c\r\n";
  // Without this check a short printout would make the unsigned subtraction below wrap round.
  ASSERT_GE(out.size(), answers.size());
  EXPECT_EQ(out.substr(out.size() - answers.size()), answers);
  // Also ties expected_stream to known problems, the helper by which the whole runs are judged.
  EXPECT_EQ(out, expected_stream(3, 1, {{7, 123}, {3, 691}, {1, 100}, {9, 999}, {2, 100}, {5, 104}}));
}

// The format is one place wider than the number of digits, leaving room for the comma. Where the
// comma stands in it does not matter: "#,####" prints 34567 as 34,567.
TEST(QuosheetPages, FormatOfDividendsAndQuotients) {
  EXPECT_EQ(dividend_format(3), "#,##");
  EXPECT_EQ(dividend_format(4), "#,###");
  EXPECT_EQ(dividend_format(5), "#,####");
  EXPECT_EQ(format_using(dividend_format(3), 17), "  17");
  EXPECT_EQ(format_using(dividend_format(4), 1234), "1,234");
  EXPECT_EQ(format_using(dividend_format(5), 101), "   101");
}

struct Ranges {
  WorksheetOptions options;
  // Both ends are inclusive.
  int least_divisor, most_divisor, least_dividend, most_dividend;
};

TEST(QuosheetProblems, DrawnWithinTheirRanges) {
  // A common divisor starts at 2, even on a two-digit sheet, while separate divisors start at 1 or
  // 10 according to their digits.
  const Ranges cases[] = {
      {{3, 1, 600, false}, 1, 9, 100, 999},
      {{4, 1, 600, true}, 2, 9, 1000, 9999},
      {{5, 2, 600, false}, 10, 99, 10000, 99999},
      {{3, 2, 600, true}, 2, 99, 100, 999},
  };
  for (const Ranges& c : cases) {
    std::set<int> divisors;
    // Each extreme starts beyond the opposite end, so the first problem replaces it.
    int least = 1 << 30, most = 0, least_dividend = 1 << 30, most_dividend = 0;
    // many sheets for the same divisor, one problem set for different ones
    for (int seed = 0; seed < (c.options.same_divisor ? 300 : 1); ++seed) {
      // Clock and random seed both change with each sheet; a sheet with a common divisor yields
      // just one value, so variety has to come from many sheets.
      QuosheetDesk d(ClockAt{36000.0 + seed});
      d.console.seed_random(seed + 0.5);
      auto problems = d.program.make_problems(c.options);
      ASSERT_EQ(problems.size(), 600u);
      for (auto& p : problems) {
        if (c.options.same_divisor) {
          EXPECT_EQ(p.divisor, problems[0].divisor);
        }
        divisors.insert(p.divisor);
        least = std::min(least, p.divisor);
        most = std::max(most, p.divisor);
        least_dividend = std::min(least_dividend, p.dividend);
        most_dividend = std::max(most_dividend, p.dividend);
        EXPECT_EQ(p.divisor_text, number_text(p.divisor));
        // Together with the remainder range below, this allows only one quotient: 691 under 3 must
        // be 230 remainder 1.
        EXPECT_EQ(p.quotient * p.divisor + p.remainder, p.dividend);
        EXPECT_TRUE(p.remainder >= 0 && p.remainder < p.divisor);
      }
    }
    EXPECT_GE(least, c.least_divisor);
    EXPECT_LE(most, c.most_divisor);
    EXPECT_GE(least_dividend, c.least_dividend);
    EXPECT_LE(most_dividend, c.most_dividend);
    // the ends of the ranges do come up
    if (c.options.divisor_digits == 1) {
      // Eight or nine possible values are sure enough to show both ends in this many draws;
      // two-digit divisors are held only to their limits.
      EXPECT_EQ(least, c.least_divisor);
      EXPECT_EQ(most, c.most_divisor);
    }
    EXPECT_GT(static_cast<int>(divisors.size()), 5);
  }
}

// The text keeps a leading blank, which is the one seen before the divisor on the page.
TEST(QuosheetProblems, DivisorOneGivesTheDividendBack) {
  DivisionProblem p = make_division_problem(1, 4321);
  EXPECT_EQ(p.quotient, 4321);
  EXPECT_EQ(p.remainder, 0);
  EXPECT_EQ(p.divisor_text, " 1");
}

TEST(QuosheetTitle, BuiltFromTheSizeOfTheScreenCopyAndTheDataWords) {
  QuosheetDesk d;
  // The data has to be loaded first, since building the picture reads its words from there.
  d.console.load_data(&quosheet_data());
  ASSERT_EQ(quosheet_data().items.size(), 647u);
  // Filling the screen with colour 3 would expose copied pixels in the words that must be 0.
  d.console.fill_box(0, 0, 319, 199, 3);  // whatever the screen holds, only word 0 comes from it
  d.program.build_title_picture();
  const Picture& t = d.program.title_picture;
  // 2 leading words, 54 zeros, 647 data words and 98 zeros make 801.
  ASSERT_EQ(t.size(), 801u);
  EXPECT_EQ(t[0], 430);
  EXPECT_EQ(t[1], 27);
  for (int w = 2; w <= 55; ++w) EXPECT_EQ(t[static_cast<std::size_t>(w)], 0) << w;
  // Words 56 to 702 take items 0 to 646, the whole list in order; std::get would throw on an item
  // that is not a number.
  for (int w = 56; w <= 702; ++w)
    EXPECT_EQ(t[static_cast<std::size_t>(w)],
              std::get<double>(quosheet_data().items[static_cast<std::size_t>(w - 56)]));
  for (int w = 703; w <= 800; ++w) EXPECT_EQ(t[static_cast<std::size_t>(w)], 0) << w;
  // Guards against a list of zeros, with which the comparison above would pass on an empty
  // picture.
  EXPECT_TRUE(std::any_of(t.begin() + 56, t.begin() + 703, [](auto w) { return w != 0; }));
}

}  // namespace
}  // namespace slate::testing
