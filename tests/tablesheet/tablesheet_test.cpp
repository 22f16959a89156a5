// SPDX-License-Identifier: GPL-3.0-or-later
// The facts worksheet printer: its tables, the shuffle, its screens and both kinds of sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/printer_codes.h"
#include "quosheet/quosheet.h"
#include "tablesheet/tablesheet.h"
#include "tests/support/session.h"

namespace slate::testing {
namespace {

// A string, not a character, so that it joins onto expected text. It is one byte long and counts
// as one place in the line lengths and offsets below, though it takes no column on paper.
const std::string E(1, printer_wide);
const std::string CRLF = "\r\n";
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The program with its data list loaded, as its run would load it.
struct TablesheetDesk : Desk<Tablesheet> {
  TablesheetDesk() { console.load_data(&tablesheet_data()); }
};

// Cuts at each CRLF and resumes two bytes later. Empty lines between two CRLFs are kept, but a
// CRLF at the very end adds no empty line after it. A last line without CRLF is taken up to the
// end of the text.
std::vector<std::string> lines_of(const std::string& page) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < page.size();) {
    std::size_t end = page.find(CRLF, at);
    if (end == std::string::npos) end = page.size();
    out.push_back(page.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// The four pages' lines: problem page, answer page, each without its form feed.
struct Sheet {
  std::vector<std::string> problems, answers;
};

// A page ends with three bytes, form feed and CRLF, hence the steps of 3. The checks want the
// second form feed to close the stream, so a caller holding several sheets must cut out one before
// calling.
Sheet split(const std::string& stream) {
  std::size_t ff = stream.find("\x0c\r\n");
  std::size_t ff2 = stream.find("\x0c\r\n", ff + 3);
  EXPECT_NE(ff2, std::string::npos);
  EXPECT_EQ(ff2 + 3, stream.size()) << "the sheet ends with its second form feed";
  return {lines_of(stream.substr(0, ff)), lines_of(stream.substr(ff + 3, ff2 - ff - 3))};
}

// ---------------------------------------------------------------- tables and shuffle

TEST(TablesheetTables, BuiltFromTheDataLists) {
  TablesheetDesk d;
  d.program.build_tables();
  EXPECT_EQ(d.program.facts_menu_items[1], "Multiplication Facts");
  EXPECT_EQ(d.program.facts_menu_items[2], "Division Facts");
  EXPECT_EQ(d.program.facts_menu_items[3], "Exit Program");
  for (int a = 0; a <= 9; ++a)
    for (int b = 0; b <= 9; ++b) {
      // The table is filled from index 1: 0 x 0 stands at 1, 7 x 8 at 79 and 9 x 9 at 100.
      const MultiplicationFact& f = d.program.multiplication_facts[static_cast<std::size_t>(10 * a + b + 1)];
      EXPECT_EQ(f.top, a);
      EXPECT_EQ(f.bottom, b);
      EXPECT_EQ(f.product, a * b);
    }
  for (int a = 1; a <= 9; ++a)
    for (int b = 1; b <= 9; ++b) {
      // Division leaves out zero on both sides, so there are 81 facts, nine to a divisor: 1 / 1
      // stands at 1 and 81 / 9 at 81.
      const DivisionFact& f = d.program.division_facts[static_cast<std::size_t>(9 * (a - 1) + b)];
      EXPECT_EQ(f.divisor, a);
      EXPECT_EQ(f.quotient, b);
      EXPECT_EQ(f.dividend, a * b);
    }
  // Index 62. The bare texts must carry no padding blanks.
  const DivisionFact& f = d.program.division_facts[9 * 6 + 8];  // 56 / 7
  EXPECT_EQ(f.bare_divisor, "7");
  EXPECT_EQ(f.bare_quotient, "8");
  EXPECT_EQ(f.bare_dividend, "56");
}

TEST(TablesheetShuffle, EveryNumberOnceAndNothingPastN) {
  TablesheetDesk d;
  // The sizes of the multiplication and division tables, then the smallest shuffle, where 1 is the
  // sole possible result.
  for (int n : {100, 81, 1}) {
    // No shuffle yields -1, so any slot past n that gets written shows up in the last loop.
    d.program.shuffle_order.fill(-1);
    d.program.make_shuffle(n);
    std::set<int> seen;
    for (int k = 1; k <= n; ++k) {
      int r = d.program.shuffle_order[static_cast<std::size_t>(k)];
      EXPECT_TRUE(r >= 1 && r <= n) << n;
      seen.insert(r);
    }
    // With all n values between 1 and n, n distinct ones mean that none is missing or doubled.
    EXPECT_EQ(static_cast<int>(seen.size()), n);
    for (int k = n + 1; k <= 100; ++k) EXPECT_EQ(d.program.shuffle_order[static_cast<std::size_t>(k)], -1) << n;
  }
  // Two calls in a row must give different orders, which they would not if each call restarted the
  // same random sequence.
  d.program.make_shuffle(100);
  auto first = d.program.shuffle_order;
  d.program.make_shuffle(100);
  EXPECT_NE(first, d.program.shuffle_order);
}

TEST(TablesheetTitle, TheSameWordsAsTheOtherSheetPrinter) {
  TablesheetDesk d;
  d.program.build_title_picture();
  const Picture& t = d.program.title_picture;
  // The 801 numbers are 2 of header, 54 zeros, 647 of picture data and 98 zeros; the checks below
  // go through them in that order.
  ASSERT_EQ(t.size(), 801u);
  EXPECT_EQ(t[0], 430);
  EXPECT_EQ(t[1], 27);
  for (int w = 0; w < 647; ++w)
    EXPECT_EQ(t[static_cast<std::size_t>(56 + w)],
              std::get<double>(quosheet_data().items[static_cast<std::size_t>(w)]));
  EXPECT_EQ(std::count(t.begin() + 2, t.begin() + 56, 0), 54);
  EXPECT_EQ(std::count(t.begin() + 703, t.end(), 0), 98);
}

// ---------------------------------------------------------------- the sheets

struct Times {
  int top, bottom;
};

// The facts on a multiplication page, checked line by line against the layout.
std::vector<Times> multiplication_problems(const std::vector<std::string>& page) {
  EXPECT_EQ(page.size(), 60u);
  std::vector<Times> facts;
  for (int r = 0; r < 9; ++r) {
    const std::string& top = page[static_cast<std::size_t>(6 + 6 * r)];
    const std::string& bottom = page[static_cast<std::size_t>(7 + 6 * r)];
    std::string rule;
    for (int j = 0; j < 8; ++j) rule += E + "--   ";
    EXPECT_EQ(page[static_cast<std::size_t>(8 + 6 * r)], rule);
    for (int i = 9; i <= 11; ++i) EXPECT_EQ(page[static_cast<std::size_t>(i + 6 * r)], "");
    EXPECT_EQ(top.size(), 48u);
    EXPECT_EQ(bottom.size(), 48u);
    // A failed EXPECT does not stop the function, so the sizes are tested again here: substr
    // throws when it starts past the end of a short line.
    for (int j = 0; j < 8 && top.size() == 48 && bottom.size() == 48; ++j) {
      std::string t = top.substr(6 * static_cast<std::size_t>(j), 6),
                  b = bottom.substr(6 * static_cast<std::size_t>(j), 6);
      EXPECT_EQ(t.substr(0, 2), E + " ");
      EXPECT_EQ(t.substr(3), "   ");
      EXPECT_EQ(b.substr(0, 2), E + " ");
      EXPECT_EQ(b.substr(3), "   ");
      facts.push_back({t[2] - '0', b[2] - '0'});
    }
  }
  return facts;
}

// The answers of an answer page: two places each, from column 4 + 7j.
std::vector<int> answers_of(const std::vector<std::string>& page, int per_row) {
  EXPECT_EQ(page.size(), 23u);
  std::vector<int> out;
  for (int r = 0; r < 9; ++r) {
    const std::string& line = page[static_cast<std::size_t>(5 + 2 * r)];
    EXPECT_EQ(page[static_cast<std::size_t>(6 + 2 * r)], "");
    EXPECT_EQ(line.size(), static_cast<std::size_t>(3 + 7 * (per_row - 1) + 2));
    for (int j = 0; j < per_row; ++j) {
      std::string cell = line.substr(static_cast<std::size_t>(3 + 7 * j), 2);
      // The blanks before a cell: three at the left margin, otherwise the five between two cells.
      // For j = 1 these are offsets 5 to 9, between the cells at 3 and 10.
      std::string gap = line.substr(static_cast<std::size_t>(j == 0 ? 0 : 7 * j - 2), j == 0 ? 3 : 5);
      EXPECT_EQ(gap, blanks(static_cast<int>(gap.size())));
      // One-digit answers stand in the right-hand place, as in " 8"; stoi skips the blank.
      EXPECT_NE(cell[1], ' ');
      out.push_back(std::stoi(cell));
    }
  }
  return out;
}

void expect_heads(const Sheet& s, const std::string& title, const std::string& answers_title) {
  // These sizes guard the indexing below. A failed ASSERT leaves only this helper; the calling
  // test goes on.
  ASSERT_GE(s.problems.size(), 6u);
  ASSERT_GE(s.answers.size(), 5u);
  EXPECT_EQ(s.problems[0], E + title);
  EXPECT_EQ(s.problems[1], "");
  EXPECT_EQ(s.problems[2], E + "Name_______________    (12-20-2026)");
  for (int i = 3; i <= 5; ++i) EXPECT_EQ(s.problems[static_cast<std::size_t>(i)], "");
  EXPECT_EQ(s.answers[0], E + answers_title);
  EXPECT_EQ(s.answers[1], "12-20-2026");  // no parentheses on the answer page
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(s.answers[static_cast<std::size_t>(i)], "");
}

TEST(TablesheetSheets, MultiplicationFactsDistinctWithTheirProductsInOrder) {
  // The space leaves the opening screen, 1 picks the sheet and the second space confirms it. The
  // program then waits at its opening screen with no keys left, which ends the run with status 10.
  Session s(" 1 ");
  EXPECT_EQ(s.run("tablesheet"), 10);
  Sheet sheet = split(s.printed());
  expect_heads(sheet, "MULTIPLICATION FACTS WORKSHEET", "MULTIPLICATION FACTS ANSWERS");
  auto facts = multiplication_problems(sheet.problems);
  auto answers = answers_of(sheet.answers, 8);
  ASSERT_EQ(facts.size(), 72u);
  ASSERT_EQ(answers.size(), 72u);
  std::set<int> distinct;
  bool zero_times_n = false;
  for (std::size_t k = 0; k < 72; ++k) {
    // Top and bottom are single digits, so 10 * top + bottom is a different number for each fact;
    // 3 x 4 and 4 x 3 count as two.
    distinct.insert(10 * facts[k].top + facts[k].bottom);
    EXPECT_EQ(answers[k], facts[k].top * facts[k].bottom) << k;
    if (facts[k].top == 0 && facts[k].bottom != 0) {
      zero_times_n = true;
      std::size_t r = k / 8, j = k % 8;
      EXPECT_EQ(sheet.answers[5 + 2 * r].substr(3 + 7 * j, 2), " 0");
    }
  }
  EXPECT_EQ(distinct.size(), 72u);
  // Without this the check inside the loop could pass by never having run.
  EXPECT_TRUE(zero_times_n) << "this sheet has no 0 x n fact to look at";
  EXPECT_EQ(s.count_events("print-page 1"), 1);
  EXPECT_EQ(s.count_events("print-page 2"), 1);
  EXPECT_TRUE(s.screen_has("This program makes Worksheets for"));  // back at the opening screen
}

struct Over {
  int divisor, dividend;
};

// The facts on a division page. Each problem j of a row stands in columns 6j + 1 on: the
// divisor, ")", the dividend, under a bar in columns 6j + 2 to 6j + 4.
std::vector<Over> division_problems(const std::vector<std::string>& page, int* one_digit, int* two_digit) {
  EXPECT_EQ(page.size(), 60u);
  std::string bars;
  for (int j = 0; j < 7; ++j) bars += E + blanks(j == 0 ? 1 : 3) + "---";
  std::vector<Over> facts;
  for (int r = 0; r < 9; ++r) {
    EXPECT_EQ(page[static_cast<std::size_t>(6 + 6 * r)], bars);
    for (int i = 8; i <= 11; ++i) EXPECT_EQ(page[static_cast<std::size_t>(i + 6 * r)], "");
    const std::string& line = page[static_cast<std::size_t>(7 + 6 * r)];
    std::string plain = line;
    std::erase(plain, '\x0e');
    // Seven problems of six columns. The line ends with its last dividend, so it is filled up to
    // let the last problem be read like the others.
    plain.resize(42, ' ');
    std::string rebuilt;
    int column = 0;
    for (int j = 0; j < 7; ++j) {
      std::size_t at = static_cast<std::size_t>(6 * j);
      EXPECT_EQ(plain[at + 1], ')') << plain;
      // The fourth column of a problem holds the dividend's second digit, as in "7)56"; in "3)6"
      // it is blank.
      bool two = plain[at + 3] != ' ';
      Over f{plain[at] - '0', std::stoi(plain.substr(at + 2, two ? 2 : 1))};
      facts.push_back(f);
      (two ? *two_digit : *one_digit) += 1;
      EXPECT_EQ(f.dividend >= 10, two) << plain;
      std::string item = plain.substr(at, two ? 4 : 3);
      // The blanks make up for the length of the problem before: after "7)56" the next one needs 2
      // to reach column offset 6, after "3)6" it needs 3.
      int pad = j == 0 ? 0 : 6 * j - column;
      rebuilt += E + blanks(pad) + item;
      column += pad + static_cast<int>(item.size());
    }
    EXPECT_EQ(line, rebuilt);  // byte for byte: each code 14, then the blanks to the column
  }
  return facts;
}

TEST(TablesheetSheets, DivisionFactsDistinctWithTheirQuotientsInOrder) {
  Session s(" 2 ");
  EXPECT_EQ(s.run("tablesheet"), 10);
  Sheet sheet = split(s.printed());
  expect_heads(sheet, "DIVISION FACTS WORKSHEET", "DIVISION FACTS ANSWERS");
  int one_digit = 0, two_digit = 0;
  auto facts = division_problems(sheet.problems, &one_digit, &two_digit);
  auto answers = answers_of(sheet.answers, 7);
  ASSERT_EQ(facts.size(), 63u);
  ASSERT_EQ(answers.size(), 63u);
  std::set<std::pair<int, int>> distinct;
  for (std::size_t k = 0; k < 63; ++k) {
    const Over& f = facts[k];
    EXPECT_TRUE(f.divisor >= 1 && f.divisor <= 9);
    ASSERT_EQ(f.dividend % f.divisor, 0) << k;
    EXPECT_TRUE(f.dividend / f.divisor >= 1 && f.dividend / f.divisor <= 9);
    EXPECT_EQ(answers[k], f.dividend / f.divisor) << k;
    distinct.insert({f.divisor, f.dividend});
  }
  EXPECT_EQ(distinct.size(), 63u);
  // Both widths are needed to try both paddings. Of the 81 facts 23 have a one-digit dividend and
  // a sheet leaves out 18, so at least 5 remain on it.
  EXPECT_GT(one_digit, 0) << "no one-digit dividend on this sheet";
  EXPECT_GT(two_digit, 0);
}

// One sheet holds 72 of the 100 multiplication facts or 63 of the 81 division facts. Twenty of
// each must bring up the whole table, which fails if the shuffle never reaches some entries.
TEST(TablesheetSheets, OverManySheetsEveryFactComesUp) {
  TablesheetDesk d;
  d.program.build_tables();
  std::set<int> times, over;
  for (int i = 0; i < 20; ++i) {
    // The printer stream keeps growing, so the start of the new sheet is noted; split accepts
    // exactly one sheet.
    std::size_t from = d.device.printed().size();
    d.program.print_multiplication_worksheet();
    for (auto& f : multiplication_problems(split(d.device.printed().substr(from)).problems))
      times.insert(10 * f.top + f.bottom);
    from = d.device.printed().size();
    d.program.print_division_facts_worksheet();
    int one = 0, two = 0;
    for (auto& f : division_problems(split(d.device.printed().substr(from)).problems, &one, &two))
      over.insert(100 * f.divisor + f.dividend);
  }
  EXPECT_EQ(times.size(), 100u);
  EXPECT_EQ(over.size(), 81u);
}

TEST(TablesheetSheets, TwoSheetsOfOneKindDiffer) {
  Session s(" 1  1 ");
  EXPECT_EQ(s.run("tablesheet"), 10);
  const std::string& out = s.printed();
  // The first title starts at offset 0, so searching from 1 finds the second sheet's.
  std::size_t second = out.find(E + "MULTIPLICATION FACTS WORKSHEET", 1);
  ASSERT_NE(second, std::string::npos);
  auto a = multiplication_problems(split(out.substr(0, second)).problems);
  auto b = multiplication_problems(split(out.substr(second)).problems);
  // Sets ignore order: the second sheet must hold a different choice of facts, not just the same
  // ones rearranged.
  std::set<int> in_a, in_b;
  for (auto& f : a) in_a.insert(10 * f.top + f.bottom);
  for (auto& f : b) in_b.insert(10 * f.top + f.bottom);
  EXPECT_NE(in_a, in_b);
  // Page numbers run on within one run, so the second sheet's answers are page 4.
  EXPECT_EQ(s.count_events("print-page 4"), 1);
}

// ---------------------------------------------------------------- screens and keys

TEST(TablesheetScreens, OpeningScreenThenEscapeShowsTheMenu) {
  Session s("{ESC}");
  EXPECT_EQ(s.run("tablesheet"), 10);
  EXPECT_EQ(s.row(12), padded("         Which do you want:"));
  EXPECT_EQ(s.row(14), padded("            1. Multiplication Facts"));
  EXPECT_EQ(s.row(15), padded("            2. Division Facts"));
  EXPECT_EQ(s.row(16), padded("            3. Exit Program"));
  EXPECT_EQ(s.row(18), padded("         Your choice (1-3)"));
  // ASSERT stops at the first lit pixel; EXPECT could report up to 1058 of them.
  for (int y = 177; y < 200; ++y)
    for (int x = 0; x < 320; x += 7) ASSERT_EQ(s.pixel(x, y), 0) << "the prompt erased itself";

  Session opening("");
  opening.run("tablesheet");
  EXPECT_EQ(opening.row(11), padded("   This program makes Worksheets for"));
  EXPECT_EQ(opening.row(13), padded("   the Basic Multiplication and"));
  EXPECT_EQ(opening.row(15), padded("   Division Facts."));
  EXPECT_EQ(opening.row(18), padded("   Your printer must be on to use this"));
  EXPECT_EQ(opening.row(20), padded("   program."));
}

// The keys of the first session run out at the confirmation, which leaves it on the screen to be
// read. In the second, Escape there must lead back to the opening screen with nothing printed.
TEST(TablesheetScreens, ConfirmationAndItsEscapePrintsNothing) {
  Session s(" 2");
  s.run("tablesheet");
  EXPECT_EQ(s.row(12), padded("   The Division Facts Worksheet will"));
  EXPECT_EQ(s.row(13), padded("   have 63 problems on it."));
  EXPECT_EQ(s.row(16), padded("   If this is not what you want, press"));
  EXPECT_EQ(s.row(17), padded("   <ESC> to restart the program."));

  Session cancel(" 1{ESC}");
  EXPECT_EQ(cancel.run("tablesheet"), 10);
  EXPECT_TRUE(cancel.printed().empty());
  EXPECT_TRUE(cancel.screen_has("This program makes Worksheets for"));  // not the menu program
  EXPECT_FALSE(cancel.has_event_prefix("program menu"));
}

TEST(TablesheetScreens, WrongKeysAreIgnoredWithoutASound) {
  // Each screen gets wrong keys before its right one: the opening screen up to the first space,
  // the menu from 0 to the 1, the confirmation x and Enter. Escape is among the menu's wrong keys,
  // though the other two screens take it.
  Session s(
      "x{ENTER}{F1} 0 4a{ESC}{F2}{BS}1"
      "x{ENTER} ");
  EXPECT_EQ(s.run("tablesheet"), 10);
  EXPECT_EQ(s.count_events("beep"), 0);
  EXPECT_EQ(s.count_events("print-page 2"), 1);  // the 1 was taken, then the space printed
  EXPECT_NE(s.printed().find("MULTIPLICATION FACTS WORKSHEET"), std::string::npos);
}

TEST(TablesheetScreens, ExitLoadsTheMenuFromTheChoiceRow) {
  // Run on the bare desk, not through a Session, so that the request to start the menu arrives
  // here as an exception and the screen stays as the program left it.
  TablesheetDesk d;
  d.keys(" 3");
  try {
    d.program.run();
    FAIL() << "the program did not leave";
  } catch (const StartProgram& s) {
    EXPECT_EQ(s.name, "Menu");
  }
  EXPECT_EQ(d.cells(18, 1, 19), "    Loading Menu...");
  EXPECT_TRUE(d.device.printed().empty());
}

}  // namespace
}  // namespace slate::testing
