// SPDX-License-Identifier: GPL-3.0-or-later
// The problems of a worksheet and the two pages sent to the printer.
#include <cmath>

#include "common/language.h"
#include "common/printer_codes.h"
#include "common/utf8.h"
#include "data/data_lists.h"
#include "quosheet/quosheet.h"

namespace slate {

namespace {
const std::string wide(1, printer_wide);
const std::string form_feed(1, printer_form_feed);

int power_of_ten(int n) {
  int p = 1;
  while (n-- > 0) p *= 10;
  return p;
}
}  // namespace

DivisionProblem make_division_problem(int divisor, int dividend) {
  DivisionProblem p;
  p.divisor = divisor;
  p.divisor_text = number_text(divisor);
  p.dividend = dividend;
  p.quotient = dividend / divisor;
  p.remainder = dividend - p.quotient * divisor;
  return p;
}

std::string dividend_format(int dividend_digits) {
  return "#," + std::string(static_cast<std::size_t>(dividend_digits - 1), '#');
}

ProblemText problem_text(Notation notation, const DivisionProblem& p, const std::string& format) {
  std::string dividend = with_thousands_separator(format_using(format, p.dividend)), divisor = p.divisor_text;
  while (!dividend.empty() && dividend[0] == ' ') dividend.erase(0, 1);
  while (!divisor.empty() && divisor[0] == ' ') divisor.erase(0, 1);
  // A separator may take more than one byte: the room under the dividend is counted in cells.
  const std::string under_dividend(static_cast<std::size_t>(text_cells(dividend)), ' '), rule(divisor.size() + 1, '-');
  switch (notation) {
    case Notation::stacked:
    case Notation::stacked_short:
      // The bar goes on down beside the quotient, written under the rule.
      return {{dividend + "|" + divisor, under_dividend + "|" + rule}};
    case Notation::chave:
    case Notation::chave_short:
      return {{dividend + "|" + divisor, under_dividend + " " + rule}};
    case Notation::colon:
      // The quotient follows on the line: too long for wide letters three across.
      return {{"", dividend + " : " + divisor + " = "}, false};
    case Notation::staart:
      return {{"", divisor + " ) " + dividend + " ( "}, false};
    case Notation::bracket:
      break;
  }
  return {{"", divisor + ")" + dividend}};
}

int Quosheet::draw_number(int digits, int least) {
  int n;
  do n = static_cast<int>(std::floor(con.random_fraction() * power_of_ten(digits)));
  while (n < least);
  return n;
}

std::vector<DivisionProblem> Quosheet::make_problems(const WorksheetOptions& o) {
  int common = o.same_divisor ? draw_number(o.divisor_digits, 2) : 0;
  std::vector<DivisionProblem> problems;
  for (int p = 1; p <= o.problem_count; ++p) {
    int divisor = o.same_divisor ? common : draw_number(o.divisor_digits, power_of_ten(o.divisor_digits - 1));
    int dividend = draw_number(o.dividend_digits, power_of_ten(o.dividend_digits - 1));
    problems.push_back(make_division_problem(divisor, dividend));
  }
  return problems;
}

void Quosheet::print_division_worksheet(const WorksheetOptions& options) {
  std::vector<DivisionProblem> problems = make_problems(options);
  continue_prompt();  // space and Escape alike start the printing
  print_pages(options, problems);
}

void Quosheet::print_pages(const WorksheetOptions& o, const std::vector<DivisionProblem>& problems) {
  const std::string date = with_date_order(con.current_date());
  const std::string format = dividend_format(o.dividend_digits);
  const std::string bar(static_cast<std::size_t>(o.dividend_digits + 2), '_');
  const int count = static_cast<int>(problems.size());
  auto problem = [&](int number) -> const DivisionProblem& { return problems[static_cast<std::size_t>(number - 1)]; };

  // TRANSLATORS: field: printed page, wide type, 40 columns, 1 line. The sheet's heading.
  con.printer_line(wide + tr("DIVISION WORKSHEET"));
  con.printer_line();
  con.printer_line(wide + worksheet_name_line(date));
  for (int i = 0; i < 3; ++i) con.printer_line();

  // Each bar line is left open: the first tab of the problem line below has passed its
  // column, so it ends the bar line and pads the new one. The whole bar line is wide
  // while the problem line is narrow for its leading blanks, which puts each bar over
  // the bracket and the dividend of its problem.
  const int start = o.divisor_digits == 1 ? 8 : 7;
  const Notation notation = block.notation;
  for (int p = 1; p <= count && notation != Notation::bracket; p += 3) {
    // The other notations as text, three problems across in slots of 26 columns: the
    // rows of a problem (and the room under them) are the bracket's.
    std::vector<int> in_row;
    for (int s = 0; s < 3 && p + s <= count; ++s) in_row.push_back(p + s);
    std::string rows[2];
    bool wide_rows = true;
    for (std::size_t s = 0; s < in_row.size(); ++s) {
      ProblemText t = problem_text(notation, problem(in_row[s]), format);
      wide_rows = t.wide;
      // A wide letter takes two columns: a slot is 13 of them.
      for (int r = 0; r < 2; ++r) {
        rows[r].resize((t.wide ? 13 : 26) * s, ' ');
        rows[r] += t.rows[r];
      }
    }
    for (std::string& r : rows) {
      while (!r.empty() && r.back() == ' ') r.pop_back();
      if (r.empty())
        con.printer_line();
      else
        con.printer_line("      " + (wide_rows ? wide : "") + r);
    }
    for (int i = 0; i < 4 * o.divisor_digits; ++i) con.printer_line();
  }
  for (int p = 1; p <= count && notation == Notation::bracket; p += 3) {
    for (int s = 0; s < 3 && p + s <= count; ++s) {
      con.printer_text(wide);
      con.printer_tab(7 + 13 * s);
      con.printer_text(bar);
    }
    for (int s = 0; s < 3 && p + s <= count; ++s) {
      const DivisionProblem& d = problem(p + s);
      con.printer_text(wide);
      con.printer_tab(start + 13 * s);
      con.printer_text(wide);
      con.printer_text(d.divisor_text + ")");
      con.printer_text(wide);
      con.printer_text(with_thousands_separator(format_using(format, d.dividend)));
    }
    con.printer_line();
    for (int i = 0; i < 4 * o.divisor_digits; ++i) con.printer_line();
  }
  con.printer_line(form_feed);

  // TRANSLATORS: field: printed page, 80 columns, 1 line. The answer page's heading.
  con.printer_line(tr("DIVISION WORKSHEET"));
  con.printer_line("(" + date + ")");
  for (int i = 0; i < 5; ++i) con.printer_line();
  // TRANSLATORS: field: printed page, 80 columns, 1 line.
  con.printer_line(tr("ANSWERS:"));
  con.printer_line();
  auto answer = [&](int number) {
    const DivisionProblem& d = problem(number);
    // TRANSLATORS: field: printed page, 34 columns, 1 line. One answer: {number} is the problem's
    // number, {quotient} the quotient, {word} the notation's word for the remainder (each its own
    // text, "remainder word"), {remainder} the remainder with a blank in front.
    return fill(tr("{number} - {quotient} {word}{remainder} "),
                {{"number", format_using("##", number)},
                 {"quotient", with_thousands_separator(format_using(format, d.quotient))},
                 {"word", remainder_word(notation)},
                 {"remainder", number_text(d.remainder)}});
  };
  for (int k = 1; k <= count; k += 2) {
    con.printer_text(answer(k));
    if (k == count) break;  // an odd count's last answer: the form feed follows on its line
    con.printer_tab(35);
    con.printer_line(answer(k + 1));
  }
  con.printer_line(form_feed);
}

}  // namespace slate
