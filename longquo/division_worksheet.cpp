// SPDX-License-Identifier: GPL-3.0-or-later
// The long-division worksheet: divisor, dividend and their rules on row 13, the quotient
// where the layout puts it (on row 11 over the dividend in the bracket), the work below,
// digit marks, and the skip-count table at the right.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/language.h"
#include "common/spoken.h"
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

// The dividend is made as the product, so each problem divides without remainder: 48 and 275 give
// 13200. number_text puts a blank before the number, which substr(1) drops, because the engine
// picks the dividend's digits by position.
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

// A position outside the dividend gives an empty text, so reset_work_area can run before a problem
// is set: its working number is then just the blank.
std::string LongDivisionTutor::dividend_digit(int position) const {
  if (position < 1 || position > positions()) return "";
  return dividend_text.substr(static_cast<std::size_t>(position - 1), 1);
}

void LongDivisionTutor::show_problem() {
  clear_rows_from(8);
  // TRANSLATORS: field: row 9, column 2, 39 cells, 1 row. Over the problem.
  con.print_line_at(9, 2, tr("Find the quotient:"));
  std::string shown_dividend = spread_digits(dividend_text);
  std::string shown_divisor = divisor_text.size() == 1 ? divisor_text : spread_digits(divisor_text);
  draw_problem_row(shown_divisor, shown_dividend);
}

void LongDivisionTutor::draw_problem_row(const std::string& shown_divisor, const std::string& shown_dividend) {
  layout_ = &division_layout(block.notation);
  const DivisionLayout& l = layout();
  const std::string& first = l.divisor_first ? shown_divisor : shown_dividend;
  const std::string& second = l.divisor_first ? shown_dividend : shown_divisor;
  con.print_line_at(l.problem_row, l.start_column, with_decimal_separator(first + l.between + second + l.after));
  set_up_worksheet(shown_divisor, shown_dividend);
  con.say(spoken_division(shown_dividend, shown_divisor));
  if (l.rules == DivisionRules::bracket)
    draw_bracket();
  else
    redraw_rules();
}

void LongDivisionTutor::redraw_rules() {
  const DivisionLayout& l = layout();
  if (l.rules != DivisionRules::bar && l.rules != DivisionRules::corner) return;
  // The bar stands in the middle blank between dividend and divisor.
  int bar_column = dividend_column + static_cast<int>(dividend_display.size()) + 1;
  int x = (bar_column - 1) * 8 + 3;
  int top_y = (l.problem_row - 1) * 8 - 2, line_y = l.problem_row * 8 + 2;
  int bottom_y = l.rules == DivisionRules::bar ? l.quotient_row * 8 - 1 : line_y + 1;
  con.fill_box(x, top_y, x + 1, bottom_y, 3);
  int quotient_end = quotient_start_column + 2 * (positions() - leading_places());
  int last_column = std::max(divisor_column + static_cast<int>(divisor_display.size()), quotient_end);
  con.fill_box(x, line_y, last_column * 8, line_y + 1, 3);
}

int LongDivisionTutor::next_quotient_column() const {
  const DivisionLayout& l = layout();
  if (l.quotient_place == QuotientPlace::over_dividend) return quotient_column;
  int column = quotient_start_column + quotient_written * l.quotient_pitch;
  // One digit to a column: a point takes a column of its own.
  if (l.quotient_pitch == 1 && quotient_point_at >= 0 && quotient_written >= quotient_point_at) ++column;
  return column;
}

int LongDivisionTutor::quotient_point_column_now() const {
  const DivisionLayout& l = layout();
  if (l.quotient_place == QuotientPlace::over_dividend) return first_quotient_column + 2 * quotient_point_index - 1;
  if (l.quotient_pitch == 1) return quotient_start_column + quotient_point_at;
  return quotient_start_column + quotient_point_at * l.quotient_pitch - 1;
}

void LongDivisionTutor::place_quotient_point(int place) {
  quotient_point_index = place;
  // The 0s of the places before the first digit are not kept.
  quotient_point_at = std::max(0, place - leading_places());
}

void LongDivisionTutor::show_quotient_point() {
  if (quotient_point_index < 0) return;
  con.print_at(layout().quotient_row, quotient_point_column_now(), decimal_separator());
}

void LongDivisionTutor::write_quotient_digit(const std::string& digit) {
  con.print_line_at(layout().quotient_row, next_quotient_column(), digit);
  // A 0 in front of every other digit, and not after the point, is written over.
  bool in_front = quotient_written == 0 && (quotient_point_index < 0 || place_index() < quotient_point_index);
  if (digit != "0" || !in_front) ++quotient_written;
}

void LongDivisionTutor::clear_quotient() {
  const DivisionLayout& l = layout();
  if (l.quotient_place == QuotientPlace::over_dividend) {
    erase_row = l.quotient_row;
    clear_text_row();
    return;
  }
  // From the column a point before the first digit takes to the skip-count table's edge.
  int y = (l.quotient_row - 1) * 8;
  con.fill_box((quotient_start_column - 2) * 8, y, 199, y + 7, 0);
  quotient_written = 0;
}

int LongDivisionTutor::remainder_row() const { return work_rows + (layout().only_remainders && mode == 3 ? 13 : 14); }

void LongDivisionTutor::draw_bracket() {
  int x = upright_x();
  con.fill_box(x, 106, x + 1, 91, 3);
  draw_bracket_bar();
}

void LongDivisionTutor::draw_bracket_bar() {
  int x = upright_x();
  // The dividend begins 8 pixels right of the upright, so this width carries the bar one column
  // past the last digit: 13200, nine characters when spread, gives 88.
  int w = static_cast<int>(dividend_display.size()) * 8 + 16;
  con.fill_box(x + 1, 91, x + w, 92, 3);
}

void LongDivisionTutor::set_up_worksheet(const std::string& shown_divisor, const std::string& shown_dividend) {
  divisor_display = shown_divisor;
  dividend_display = shown_dividend;
  layout_ = &division_layout(block.notation);
  const DivisionLayout& l = layout();
  const std::string& first = l.divisor_first ? shown_divisor : shown_dividend;
  const std::string& second = l.divisor_first ? shown_dividend : shown_divisor;
  int second_column = l.start_column + static_cast<int>(first.size() + std::strlen(l.between));
  divisor_column = l.divisor_first ? l.start_column : second_column;
  dividend_column = l.divisor_first ? second_column : l.start_column;
  quotient_start_column = l.quotient_place == QuotientPlace::under_divisor ? divisor_column
                          : l.quotient_place == QuotientPlace::after_problem
                              ? second_column + static_cast<int>(second.size() + std::strlen(l.after))
                              : dividend_column;
  quotient_point_index = quotient_point_at = -1;
  quotient_written = 0;
  first_quotient_column = dividend_column;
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

// One box wipes the marks from the first place to the latest, so mark_x must still be that of the
// last digit marked.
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
    clear_quotient();
    for (int r = 14; r <= 14 + work_rows; ++r) {
      erase_row = r;
      clear_text_row();
    }
    con.fill_box(first_mark_x, 104, mark_x + 15, 105, 0);
    if (layout().rules == DivisionRules::bracket) {
      // Row 14 held the upright's foot (y 104-106) too.
      con.fill_box(upright_x(), 104, upright_x() + 1, 106, 3);
    } else {
      redraw_rules();
    }
  }
  typed_answer.clear();
  working_number = " " + dividend_digit(1);
  previous_working_number.clear();
  work_rows = 0;
  erase_row = 17;
}

}  // namespace slate
