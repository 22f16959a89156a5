// SPDX-License-Identifier: GPL-3.0-or-later
// The two kinds of facts sheet, each a problem page and an answer page.
#include <functional>

#include "common/language.h"
#include "common/printer_codes.h"
#include "data/data_lists.h"
#include "tablesheet/tablesheet.h"

namespace slate {

namespace {
const std::string wide(1, printer_wide);
const std::string form_feed(1, printer_form_feed);

// The page after a sheet's problems: TITLE in wide type, the date, then nine rows of
// PER_ROW answers, ANSWER(1), ANSWER(2), ... two places wide at columns 4, 11, 18, ...,
// a blank line under each row.
void print_answer_page(Console& con, const std::string& title, const std::string& date, int per_row,
                       const std::function<int(int)>& answer) {
  con.printer_line(wide + title);
  con.printer_line(date);
  for (int i = 0; i < 3; ++i) con.printer_line();
  for (int r = 0; r < 9; ++r) {
    for (int j = 0; j < per_row; ++j) {
      con.printer_tab(4 + 7 * j);
      con.printer_text(format_using("##", answer(per_row * r + j + 1)));
    }
    con.printer_line();
    con.printer_line();
  }
  con.printer_line(form_feed);
}
}  // namespace

void Tablesheet::print_multiplication_worksheet() {
  const std::string date = with_date_order(con.current_date());
  auto fact = [&](int problem) -> const MultiplicationFact& {
    return multiplication_facts[static_cast<std::size_t>(shuffle_order[static_cast<std::size_t>(problem)])];
  };

  // TRANSLATORS: field: printed page, wide type, 40 columns, 1 line. The sheet's heading.
  con.printer_line(wide + tr("MULTIPLICATION FACTS WORKSHEET"));
  make_shuffle(100);
  con.printer_line();
  con.printer_line(wide + worksheet_name_line(date));
  for (int i = 0; i < 3; ++i) con.printer_line();
  // Every problem takes five columns: the factor's sign place and digit, three blanks.
  for (int r = 0; r < 9; ++r) {
    for (int j = 0; j < 8; ++j) {
      con.printer_text(wide + number_text(fact(8 * r + j + 1).top) + " ");
      con.printer_spaces(2);
    }
    con.printer_line();
    for (int j = 0; j < 8; ++j) {
      con.printer_text(wide + number_text(fact(8 * r + j + 1).bottom) + " ");
      con.printer_spaces(2);
    }
    con.printer_line();
    for (int j = 0; j < 8; ++j) con.printer_text(wide + "--   ");
    con.printer_line();
    for (int i = 0; i < 3; ++i) con.printer_line();
  }
  con.printer_line(form_feed);

  // TRANSLATORS: field: printed page, wide type, 40 columns, 1 line.
  print_answer_page(con, tr("MULTIPLICATION FACTS ANSWERS"), date, 8,
                    [&](int problem) { return fact(problem).product; });
}

void Tablesheet::print_division_facts_worksheet() {
  const std::string date = with_date_order(con.current_date());
  auto fact = [&](int problem) -> const DivisionFact& {
    return division_facts[static_cast<std::size_t>(shuffle_order[static_cast<std::size_t>(problem)])];
  };

  // TRANSLATORS: field: printed page, wide type, 40 columns, 1 line. The sheet's heading.
  con.printer_line(wide + tr("DIVISION FACTS WORKSHEET"));
  make_shuffle(81);
  con.printer_line();
  con.printer_line(wide + worksheet_name_line(date));
  for (int i = 0; i < 3; ++i) con.printer_line();
  // Problem j of a row: divisor in column 6j + 1, ")" in 6j + 2, the dividend from 6j + 3,
  // under a bar in columns 6j + 2 to 6j + 4.
  for (int r = 0; r < 9; ++r) {
    for (int j = 0; j < 7; ++j) {
      con.printer_text(wide);
      con.printer_tab(2 + 6 * j);
      con.printer_text("---");
    }
    con.printer_line();
    for (int j = 0; j < 7; ++j) {
      const DivisionFact& f = fact(7 * r + j + 1);
      con.printer_text(wide);
      if (j >= 1) con.printer_tab(6 * j + 1);
      con.printer_text(f.bare_divisor + ")" + f.bare_dividend);
    }
    con.printer_line();
    for (int i = 0; i < 4; ++i) con.printer_line();
  }
  con.printer_line(form_feed);

  // TRANSLATORS: field: printed page, wide type, 40 columns, 1 line.
  print_answer_page(con, tr("DIVISION FACTS ANSWERS"), date, 7, [&](int problem) { return fact(problem).quotient; });
}

}  // namespace slate
