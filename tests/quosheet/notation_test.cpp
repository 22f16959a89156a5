// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet's problems and answers in each notation's text form, on the bracket's
// rows, so the pages break where they do for the bracket.
#include <gtest/gtest.h>

#include "common/language.h"
#include "platform/printer/pdf_pages.h"
#include "tests/quosheet/sheet.h"

namespace slate::testing {
namespace {

TEST(QuosheetNotations, ProblemsAndAnswersAreWrittenInTheLayoutOnTheBracketsRows) {
  struct Case {
    Notation notation;
    const char* problem_row;  // the two rows of the first problem row, as printed
    const char* under_row;
    const char* first_answer;
    const char* language = "en";
  } cases[] = {
      {Notation::stacked,
       "      \x0e"
       "10,000|99    34,567|12    99,999|7",
       "      \x0e"
       "      |---         |---         |--",
       " 1 -    101 remainder 1 "},
      {Notation::chave,
       "      \x0e"
       "10,000|99    34,567|12    99,999|7",
       "      \x0e"
       "       ---          ---          --",
       " 1 -    101 remainder 1 "},
      {Notation::colon, "",
       "      10,000 : 99 =             34,567 : 12 =             99,999 : 7 =", " 1 -    101 Rest 1 "},
      {Notation::staart, "", "      99 ) 10,000 (             12 ) 34,567 (             7 ) 99,999 (",
       " 1 -    101 rest 1 "},
      // Spanish groups thousands with a point and says its own word in every notation.
      {Notation::stacked,
       "      \x0e"
       "10.000|99    34.567|12    99.999|7",
       "      \x0e"
       "      |---         |---         |--",
       " 1 -    101 resto 1 ", "es"},
      {Notation::colon, "",
       "      10.000 : 99 =             34.567 : 12 =             99.999 : 7 =", " 1 -    101 resto 1 ", "es"},
      {Notation::staart, "", "      99 ) 10.000 (             12 ) 34.567 (             7 ) 99.999 (",
       " 1 -    101 resto 1 ", "es"},
  };
  QuosheetDesk bracket;
  WorksheetOptions o{5, 2, 3, false};
  std::vector<DivisionProblem> problems;
  for (Sum s : {Sum{99, 10000}, Sum{12, 34567}, Sum{7, 99999}})
    problems.push_back(make_division_problem(s.divisor, s.dividend));
  bracket.program.print_pages(o, problems);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(notation_name(c.notation).name) + " in " + c.language);
    QuosheetDesk d;
    d.block.notation = c.notation;
    set_language(*find_language(c.language));
    d.program.print_pages(o, problems);
    set_language(*find_language("en"));
    const std::string& out = d.device.printed();
    std::string rows = std::string(c.problem_row) + CRLF + c.under_row + CRLF;
    // two blank lines before, the bracket's eight lines of working room after
    EXPECT_NE(out.find(CRLF + CRLF + rows + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find(c.first_answer), std::string::npos);
    // Every line stands where the bracket's does.
    auto pages = lay_out_pages(out), bracket_pages = lay_out_pages(bracket.device.printed());
    ASSERT_EQ(pages.size(), bracket_pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(pages[p].lines.back().row, bracket_pages[p].lines.back().row);
    }
  }
}

}  // namespace
}  // namespace slate::testing
