// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointquo/pointquo.h"

#include <cmath>

#include "common/key_texts.h"
#include "common/spoken.h"
#include "data/data_lists.h"
#include "generated/art/pointquo_title.h"
#include "generated/art/pointquo_title_languages.h"
#include "generated/suite_programs.h"

namespace slate {

namespace {

std::string without(const std::string& text, char dropped) {
  std::string out;
  for (char c : text)
    if (c != dropped) out += c;
  return out;
}

// A digit 1-9, each equally likely.
char draw_digit(Console& con) { return static_cast<char>('1' + static_cast<int>(con.random_fraction() * 9)); }

// Decimal places for a number of n digits: 0 to n - 1 equally likely, where 0 becomes 1.
int draw_places(Console& con, int n) {
  // The floor gives -1 to n - 2, so p runs from 0 to n - 1. With n = 3, a fraction of 0.9 gives
  // floor(1.7) + 1 = 2, while 0.2 gives 0 and so 1; one place is thus twice as likely as two.
  int p = static_cast<int>(std::floor(con.random_fraction() * n - 1)) + 1;
  return p == 0 ? 1 : p;
}

// Decimals such as 0.1 have no exact binary form, so values count as equal within a billionth.
bool same_value(double a, double b) { return std::fabs(a - b) < 1e-9; }

}  // namespace

Pointquo::Pointquo(Console& console, HandoverBlock& handover)
    : LongDivisionTutor(console, handover, pointquo_flavour, pointquo_division) {}

const DataList& pointquo_data() {
  static LanguageLists lists;
  return in_current_language(lists,
                             [] { return modes_and_title({}, art::pointquo_title_words_in(current_language())); });
}

const DataList* Pointquo::data_list() const { return &pointquo_data(); }

std::string Pointquo::spread_with_point(const std::string& digits, int places) {
  const int n = static_cast<int>(digits.size());
  if (n == 0) return "";
  std::string out = places == n ? "." : "";
  out += digits[0];
  for (int i = 1; i < n; ++i) {
    // With "125" and 2 places the point goes in at i = 1, giving "1.2 5". i never is 0 here, which
    // is why a number that is all decimals gets its point before the loop.
    out += i == n - places ? '.' : ' ';
    out += digits[static_cast<std::size_t>(i)];
  }
  return out;
}

void Pointquo::build_title_picture() {
  // In an array of 1001 words; the list starts with the height word.
  load_title_picture(1001, art::pointquo_title);
}

void Pointquo::main_flow() {
  show_title();
  choose_lesson();
  run_lesson();
}

void Pointquo::choose_lesson() {
  con.put_picture(200, 100, block.guide_picture, PutMode::replace);
  // TRANSLATORS: field: row 10, column 2, 39 cells, 1 row. The modes follow it.
  con.print_line_at(10, 2, tr("Do you want:"));
  for (int j = 1; j <= 4; ++j) {
    con.print_line_at(11 + j, 4,
                      block.menu_labels[static_cast<std::size_t>(j)] + ". " + mode_names[static_cast<std::size_t>(j)]);
  }
  con.print_at(17, 2, tr("Your choice: "));
  low_bound = 1;
  high_bound = 4;
  read_digit_in_range();
  mode = digit_value;
  con.print_number(mode);
  con.print_line();

  const std::string range = mode == 1 ? "(1-5)" : "(2-10)";
  const std::string low = mode == 1 ? "1" : "2", high = mode == 1 ? "5" : "10";
  clear_rows_from(10);

  read_problem_count(12, fill(tr("How many problems {range}?  "), {{"range", range}}), low, high, problem_count);

  // TRANSLATORS: field: row 14, column 2, 39 cells, 1 row. The question goes on on the next row.
  con.print_line_at(14, 2, tr("How many digits in the largest"));
  con.print_at(15, 5, tr("dividend? (3-5)  "));
  low_bound = 3;
  high_bound = 5;
  con.say(spoken_dividend_digits(low_bound, high_bound));
  read_digit_in_range();
  con.print_line(key);
  dividend_digit_count = digit_value;

  static const char* const divisor_ranges[] = {"(1-2)", "(1-3)", "(2-3)"};
  low_bound = dividend_digit_count == 5 ? 2 : 1;
  high_bound = dividend_digit_count == 3 ? 2 : 3;
  con.print_line_at(17, 2, tr("How many digits in the largest"));
  con.print_at(18, 5, fill(tr("divisor? {range}  "), {{"range", divisor_ranges[dividend_digit_count - 3]}}));
  con.say(spoken_divisor_digits(low_bound, high_bound));
  read_digit_in_range();
  con.print_line(key);
  divisor_digit_count = digit_value;

  if (mode == 3 || mode == 4) {
    con.clear_screen();
    con.put_picture(35, 10, title_picture, PutMode::replace);
    draw_score_box();
  }
  problem_number = 1;
  make_problem();
}

void Pointquo::run_lesson() {
  try {
    for (;;) {
      decimal_set_up();
      run_problem();
      continue_prompt();
      if (problem_number >= problem_count) break;
      ++problem_number;
      make_problem();
    }
  } catch (const LessonEscape&) {
    // Escape at a continue prompt ends the lesson at once.
  }
  end_lesson();
}

void Pointquo::make_problem() {
  const int quotient_digits = dividend_digit_count - divisor_digit_count;
  for (;;) {
    std::string divisor_digits;
    // A divisor of the single digit 1 is drawn again, since the quotient's digits would then just
    // repeat the dividend's.
    do {
      divisor_digits.clear();
      for (int i = 0; i < divisor_digit_count; ++i) divisor_digits += draw_digit(con);
    } while (divisor_digits == "1");
    std::string quotient_digit_text;
    for (int i = 0; i < quotient_digits; ++i) quotient_digit_text += draw_digit(con);
    int dp = draw_places(con, divisor_digit_count);
    int qp = draw_places(con, quotient_digits);
    set_decimal_problem(divisor_digits, dp, quotient_digit_text, qp);
    // The places drawn add up to at most 3, so a dividend of 3 digits or more has a digit for each
    // place and spread_with_point can set the point.
    if (dividend_text.size() >= 3) return;
  }
}

void Pointquo::set_decimal_problem(const std::string& divisor_digits, int divisor_point_places,
                                   const std::string& quotient_digits, int quotient_point_places) {
  set_problem(divisor_digits, quotient_digits);
  divisor_places = divisor_point_places;
  quotient_places = quotient_point_places;
  // The places of a product are those of its factors added: 2.5 x .5 = 1.25 has 1 + 1 = 2.
  dividend_places = divisor_places + quotient_places;
  quotient_with_point = without(spread_with_point(quotient_text, quotient_places), ' ');
}

void Pointquo::decimal_set_up() {
  clear_rows_from(9);
  // TRANSLATORS: field: row 9, column 2, 39 cells, 1 row. Over the problem.
  con.print_line_at(9, 2, tr("Find the quotient:"));

  const std::string dividend_shown = dividend_as_shown();
  const std::string divisor_shown = divisor_as_shown();
  draw_problem_row(divisor_shown, dividend_shown);
  if (dividend_shown[0] == '.') {
    // Every dividend digit is a decimal (".2 4 6"): the digits, and so the quotient
    // columns above them, begin one column right of the point.
    quotient_column = ++first_quotient_column;
    first_mark_x = mark_x = first_quotient_column * 8 - 12;
  }

  const unsigned long places = static_cast<unsigned long>(divisor_places);
  // TRANSLATORS: field: row 16, column 1, 40 cells, 1 row. {count} is the number of decimal places,
  // with a blank in front; the plural follows it.
  const char* decimals = tr_n("The divisor has{count} decimal.", "The divisor has{count} decimals.", places);
  con.print_line_at(16, 1, fill(decimals, {{"count", number_text(divisor_places)}}));

  divisor_point_column = divisor_column + static_cast<int>(divisor_shown.find('.'));
  quotient_point_column = dividend_column + static_cast<int>(dividend_shown.find('.'));
  if (mode != 4) {
    int& c1 = divisor_point_column;
    int& c2 = quotient_point_column;
    con.print_at(14, c1, "^");
    con.print_at(14, c2, "^");
    pause_for(2);

    const char* move =
        // TRANSLATORS: field: row 18, column 1, 34 cells, 2 rows. {count} is the number of places, with
        // a blank in front; the plural follows it.
        tr_n("Move each decimal{count} place to the right.", "Move each decimal{count} places to the right.", places);
    show_message_at(18, 1, 34, fill(move, {{"count", number_text(divisor_places)}}), true);

    for (int step = 0; step < divisor_places; ++step) {
      for (int row : {13, 14}) {
        con.print_at(row, c1, " ");
        con.print_at(row, c2, " ");
      }
      c1 += 2;
      c2 += 2;
      con.print_at(13, c1, decimal_separator());
      con.print_at(13, c2, decimal_separator());
      con.print_at(14, c1, "^");
      con.print_at(14, c2, "^");
      pause_for(2);
    }

    // TRANSLATORS: field: row 21, column 1, 40 cells, 1 row.
    con.print_line_at(21, 1, tr("Place the decimal in the quotient."));
    // The quotient's point goes before the digit over the first dividend digit after it.
    place_quotient_point((c2 + 1 - first_quotient_column) / 2);
    if (layout().quotient_row < 15) show_quotient_point();
    con.print_at(14, c1, " ");
    con.print_at(14, c2, " ");
  }

  pause_for(2);
  clear_rows_from(15);
  if (layout().rules != DivisionRules::bracket) {
    // The clearing went over a quotient row under the divisor, and the points' marks over
    // the rules.
    if (layout().quotient_row >= 15) show_quotient_point();
    redraw_rules();
  }
}

std::string Pointquo::dividend_as_shown() const { return spread_with_point(dividend_text, dividend_places); }

std::string Pointquo::divisor_as_shown() const {
  return divisor_text.size() == 1 ? "." + divisor_text : spread_with_point(divisor_text, divisor_places);
}

std::string Pointquo::problem_shown() const {
  return without(dividend_as_shown(), ' ') + "/" + without(divisor_as_shown(), ' ');
}

bool Pointquo::answer_is_right() const { return same_value(text_value(typed_answer), text_value(quotient_with_point)); }

void Pointquo::after_wrong_answer() {
  const double digits_value = text_value(quotient_text);
  const char* hint = nullptr;
  if (same_value(text_value(typed_answer), digits_value))
    // TRANSLATORS: field: row 17, column 2, 39 cells, 1 row. The answer was right but for its point.
    hint = tr("You forgot the decimal.");
  else if (same_value(text_value(without(typed_answer, '.')), digits_value))
    // TRANSLATORS: field: row 17, column 2, 39 cells, 1 row. The digits were right, the point was not.
    hint = tr("You misplaced the decimal.");
  if (!hint) return;
  // The digits were right: the point is what went wrong.
  problem_log.went_wrong_at(wrong_step::point);
  con.print_line_at(17, 2, hint);
  pause_for(2);
}

void Pointquo::before_quotient_question() { show_quotient_point(); }

}  // namespace slate
