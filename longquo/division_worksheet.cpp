// The long-division worksheet: divisor, bracket and dividend on row 13, the quotient on
// row 11, the work below, digit marks, and the skip-count table at the right.
#include <cmath>

#include "longquo/division_engine.h"

namespace slate {

const DivisionDifferences longquo_division{};
const DivisionDifferences pointquo_division{
    .guide_mode = PutMode::replace,
    .routines_manage_skip_count = true,
    .product_underline_inset = 12,
    .ten_times_guide_x = 160,
    .ten_times_guide_removed = true,
};

LongDivisionTutor::LongDivisionTutor(Console& console, HandoverBlock& handover, const Flavour& flavour,
                                     const DivisionDifferences& differences)
    : Program(console, handover, flavour), differences(differences) {}

void LongDivisionTutor::set_problem(const std::string& divisor_digits, const std::string& quotient_digits) {
  divisor_text = divisor_digits;
  divisor = static_cast<int>(text_value(divisor_text));
  quotient_text = quotient_digits;
  quotient = static_cast<int>(text_value(quotient_text));
  quotient_digit_count = static_cast<int>(quotient_text.size());
  dividend = divisor * quotient;
  dividend_text = number_text(dividend).substr(1);
}

std::string LongDivisionTutor::spread_digits(const std::string& text) {
  std::string spread;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) spread += ' ';
    spread += text[i];
  }
  return spread;
}

std::string LongDivisionTutor::dividend_digit(int position) const {
  if (position < 1 || position > positions()) return "";
  return dividend_text.substr(static_cast<std::size_t>(position - 1), 1);
}

void LongDivisionTutor::show_problem() {
  clear_rows_from(8);
  con.print_line_at(9, 2, "Find the quotient:");
  std::string shown_dividend = spread_digits(dividend_text);
  std::string shown_divisor = divisor_text.size() == 1 ? divisor_text : spread_digits(divisor_text);
  con.print_line_at(13, 5, shown_divisor + "  " + shown_dividend);
  set_up_worksheet(shown_divisor, shown_dividend);
  draw_bracket();
}

void LongDivisionTutor::draw_bracket() {
  int x = upright_x();
  con.fill_box(x, 106, x + 1, 91, 3);
  draw_bracket_bar();
}

void LongDivisionTutor::draw_bracket_bar() {
  int x = upright_x();
  int w = static_cast<int>(dividend_display.size()) * 8 + 16;
  con.fill_box(x + 1, 91, x + w, 92, 3);
}

void LongDivisionTutor::set_up_worksheet(const std::string& shown_divisor, const std::string& shown_dividend) {
  divisor_display = shown_divisor;
  dividend_display = shown_dividend;
  first_quotient_column = static_cast<int>(divisor_display.size()) + 7;
  quotient_column = first_quotient_column;
  first_mark_x = mark_x = first_quotient_column * 8 - 12;
  working_number = " " + dividend_digit(1);
  previous_working_number.clear();
  work_rows = 0;
  typed_answer.clear();
  problem_on_worksheet = true;
}

void LongDivisionTutor::mark_digit() {
  mark_x = quotient_column * 8 - 12;
  con.fill_box(mark_x, 105, mark_x + 15, 104, 3);
}

void LongDivisionTutor::unmark_digits() { con.fill_box(first_mark_x, 105, mark_x + 15, 104, 0); }

void LongDivisionTutor::point_at_row(int q) { con.print_line_at(q + 11, arrow_column, "->"); }

void LongDivisionTutor::show_skip_count() {
  con.fill_box(0, 165, 320, 199, 0);
  con.fill_box(200, 80, 319, 199, 0);
  int column = 32 - 2 * static_cast<int>(divisor_text.size());
  int row = 11;
  for (int m = 0; m <= 9; ++m) skip_count_texts[static_cast<std::size_t>(m)] = number_text(divisor * m).substr(1);
  for (int m = 0; m <= 9; ++m) {
    con.set_cursor(row, column);
    con.print_number(m);
    // TRANSLATORS: field: rows 11-20, right of the multiplier, 12 cells, 1 row. One line of the skip
    // count: the multiplier is printed before it, then this: {divisor} times it is {multiple}.
    con.print_line(fill(tr("X {divisor} = {multiple}"),
                        {{"divisor", divisor_text}, {"multiple", skip_count_texts[static_cast<std::size_t>(m)]}}));
    ++row;
  }
  int x = column * 8 - 8 + 4;
  con.draw_box(x, 162, 320, 76, 2);
  con.draw_box(x - 1, 161, 320, 77, 2);
  arrow_column = column - 2;
  skip_count_allowed = false;
}

void LongDivisionTutor::hide_skip_count() { con.fill_box(200, 75, 319, 165, 0); }

void LongDivisionTutor::clear_side_panel() {
  con.fill_box(0, 165, 320, 199, 0);
  con.fill_box(200, 80, 319, 199, 0);
  hide_skip_count();
}

void LongDivisionTutor::reset_work_area() {
  // While a lesson is chosen there is no work to wipe, and the rows below the ones the
  // wipe clears hold the lesson's questions.
  if (problem_on_worksheet) {
    erase_row = 11;
    clear_text_row();
    for (int r = 14; r <= 14 + work_rows; ++r) {
      erase_row = r;
      clear_text_row();
    }
    con.fill_box(first_mark_x, 104, mark_x + 15, 105, 0);
    // Row 14 held the upright's foot (y 104-106) too.
    con.fill_box(upright_x(), 104, upright_x() + 1, 106, 3);
  }
  typed_answer.clear();
  working_number = " " + dividend_digit(1);
  previous_working_number.clear();
  work_rows = 0;
  erase_row = 17;
}

}  // namespace slate
