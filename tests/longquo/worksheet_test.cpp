// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet: the problem as drawn, the marks, the skip-count table and the reset of
// the work area.
#include <gtest/gtest.h>

#include "tests/longquo/desk.h"

namespace slate::testing {
namespace {

TEST(LongquoWorksheet, SpreadDigitsPutsABlankBetweenCharacters) {
  struct Case {
    const char* text;
    const char* spread;
  } cases[] = {{"", ""}, {"5", "5"}, {"12", "1 2"}, {"756", "7 5 6"}, {" 7", "  7"}};
  for (auto& c : cases) EXPECT_EQ(LongDivisionTutor::spread_digits(c.text), c.spread) << c.text;
}

TEST(LongquoWorksheet, ShowProblemDrawsDivisorBracketAndDividend) {
  LongquoDesk d;
  d.problem(1, "7", "108");  // 756
  EXPECT_EQ(d.cells(9, 1, 19), " Find the quotient:");
  EXPECT_EQ(d.cells(13, 5, 12), "7 ~7 5 6");  // the upright stands in column 7
  EXPECT_EQ(d.program.first_quotient_column, 8);
  EXPECT_EQ(d.program.working_number, " 7");
  EXPECT_EQ(d.program.first_mark_x, 52);
  // upright x 48-49, y 91-106; top bar x 49-104, y 91-92
  for (int y = 91; y <= 106; ++y) EXPECT_EQ(d.console.pixel(48, y), 3) << y;
  EXPECT_EQ(d.console.pixel(49, 106), 3);
  EXPECT_EQ(d.console.pixel(50, 106), 0);
  EXPECT_EQ(d.console.pixel(48, 107), 0);
  EXPECT_EQ(d.console.pixel(104, 91), 3);
  EXPECT_EQ(d.console.pixel(104, 92), 3);
  EXPECT_EQ(d.console.pixel(105, 91), 0);
  EXPECT_EQ(d.console.pixel(60, 93), 0);
}

TEST(LongquoWorksheet, LongerDivisorIsSpreadAndMovesTheQuotientColumn) {
  LongquoDesk d;
  d.problem(1, "48", "23");  // 1104
  EXPECT_EQ(d.cells(13, 5, 16), "4 8 ~1 1 0 4");
  EXPECT_EQ(d.program.first_quotient_column, 10);
  EXPECT_EQ(d.program.dividend_text, "1104");
}

TEST(LongquoWorksheet, SkipCountOfNine) {
  LongquoDesk d;
  d.problem(2, "9", "25");
  d.program.show_skip_count();
  // each line starts with the blank of the number in column 30, where the frame runs
  EXPECT_EQ(d.cells(11, 30, 40), "~0 X 9 = 0 ");
  EXPECT_EQ(d.cells(20, 30, 40), "~9 X 9 = 81");
  EXPECT_EQ(d.cells(20, 29, 29), " ");
  EXPECT_EQ(d.program.arrow_column, 28);
  EXPECT_FALSE(d.program.skip_count_allowed);
  EXPECT_EQ(d.program.skip_count_texts[7], "63");
  // the bottom prompt is gone; the two outlines show top, left and bottom sides
  EXPECT_FALSE(d.inked(0, 165, 319, 199));
  int x = 30 * 8 - 8 + 4;
  EXPECT_EQ(d.console.pixel(x, 120), 2);
  EXPECT_EQ(d.console.pixel(x - 1, 120), 2);
  EXPECT_EQ(d.console.pixel(300, 76), 2);
  EXPECT_EQ(d.console.pixel(300, 77), 2);
  EXPECT_EQ(d.console.pixel(300, 162), 2);
  EXPECT_EQ(d.console.pixel(x + 1, 120), 0);
}

TEST(LongquoWorksheet, SkipCountOfNineHundredNinetyNineReachesTheLastColumn) {
  LongquoDesk d;
  d.problem(2, "999", "23");
  d.program.show_skip_count();
  EXPECT_EQ(d.cells(11, 26, 40), "~0 X 999 = 0   ");
  EXPECT_EQ(d.cells(20, 26, 40), "~9 X 999 = 8991");
  EXPECT_EQ(d.program.arrow_column, 24);
  d.program.point_at_row(3);
  EXPECT_EQ(d.cells(14, 24, 25), "->");
  // hiding the table leaves the arrow: only two blanks remove it
  d.program.hide_skip_count();
  EXPECT_EQ(d.cells(14, 24, 25), "->");
  EXPECT_EQ(d.cells(11, 26, 40), std::string(15, ' '));
}

TEST(LongquoWorksheet, MarksAreRemovedFromTheFirstMarkOfTheProblem) {
  LongquoDesk d;
  d.problem(4, "7", "108");
  d.program.mark_digit();
  d.program.quotient_column += 2;
  d.program.mark_digit();
  EXPECT_EQ(d.console.pixel(52, 104), 3);
  EXPECT_EQ(d.console.pixel(83, 105), 3);
  EXPECT_EQ(d.console.pixel(84, 105), 0);
  d.program.unmark_digits();
  EXPECT_FALSE(d.inked(52, 104, 100, 105));

  // A problem after one with a longer divisor starts its marks afresh.
  d.problem(4, "123", "45");
  EXPECT_EQ(d.program.first_mark_x, (5 + 7) * 8 - 12);
  d.program.mark_digit();
  d.program.unmark_digits();
  EXPECT_FALSE(d.inked(84, 104, 319, 105));
}

TEST(LongquoWorksheet, ResetWorkAreaWipesTheWorkOfTheTry) {
  LongquoDesk d;
  d.problem(3, "4", "39");
  d.program.mark_digit();
  d.console.print_line_at(11, 8, "0 3");
  for (int r = 14; r <= 17; ++r) d.console.print_line_at(r, 8, "9 9");
  d.program.work_rows = 3;
  d.program.typed_answer = "03";
  d.program.working_number = " 36";
  d.program.reset_work_area();
  LongquoDesk fresh;
  fresh.problem(3, "4", "39");
  EXPECT_EQ(d.cells(11, 1, 24), std::string(24, ' '));
  // The rows are as on a fresh worksheet: on row 14 only the upright's foot (y 104-106).
  for (int r = 14; r <= 17; ++r) EXPECT_EQ(d.cells(r, 1, 24), fresh.cells(r, 1, 24)) << r;
  for (int y = 91; y <= 106; ++y) EXPECT_TRUE(d.console.pixel(48, y) == 3 && d.console.pixel(49, y) == 3) << y;
  EXPECT_EQ(d.cells(13, 5, 12), "4 ~1 5 6");  // the problem itself stays
  EXPECT_FALSE(d.inked(52, 104, 67, 105));
  EXPECT_EQ(d.program.typed_answer, "");
  EXPECT_EQ(d.program.working_number, " 1");
  EXPECT_EQ(d.program.work_rows, 0);
  EXPECT_EQ(d.program.erase_row, 17);
}

}  // namespace
}  // namespace slate::testing
