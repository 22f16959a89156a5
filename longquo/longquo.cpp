// SPDX-License-Identifier: GPL-3.0-or-later
#include "longquo/longquo.h"

#include <cmath>

#include "common/key_texts.h"
#include "common/spoken.h"
#include "data/data_lists.h"
#include "generated/art/longquo_title.h"
#include "generated/art/longquo_title_languages.h"
#include "generated/suite_programs.h"

namespace slate {

namespace {
// For a fraction from 0 up to but not including 1 the digits are the characters 1 to 9, without 0:
// 0.5 gives floor(4.5) + 49 = 53, the character 5.
std::string draw_digits(Console& con, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>(std::floor(con.random_fraction() * 9) + 49);
  return digits;
}
}  // namespace

Longquo::Longquo(Console& console, HandoverBlock& handover)
    : LongDivisionTutor(console, handover, longquo_flavour, longquo_division) {}

const DataList& longquo_data() {
  static LanguageLists lists;
  return in_current_language(lists, [] {
    return modes_and_title(
        {// TRANSLATORS: field: row 13, column 7, 21 cells, 1 row. A mode, after its number; the owl's picture stands to
         // its right.
         trc("mode", "Demonstration"),
         // TRANSLATORS: field: row 14, column 7, 21 cells, 1 row. A mode, after its number; the owl's picture stands to
         // its right.
         trc("mode", "Examples with help"),
         // TRANSLATORS: field: row 15, column 7, 21 cells, 1 row. A mode, after its number; the owl's picture stands to
         // its right.
         trc("mode", "Step-by-Step Problems"),
         // TRANSLATORS: field: row 16, column 7, 21 cells, 1 row. A mode, after its number; the owl's picture stands to
         // its right.
         trc("mode", "Answers only")},
        art::longquo_title_words_in(current_language()));
  });
}

const DataList* Longquo::data_list() const { return &longquo_data(); }

void Longquo::build_title_picture() {
  // In an array of 1351 words: the words and the band below them.
  load_title_picture(1351, art::longquo_title);
}

// A divisor of 1 is drawn again, and a quotient may not begin with 1. The dividend has the chosen
// number of digits or one fewer: with counts 3 and 1, 9 x 99 is 891 but 2 x 21 is 42.
void Longquo::new_problem() {
  std::string divisor_digits;
  do divisor_digits = draw_digits(con, divisor_digit_count);
  while (text_value(divisor_digits) == 1);
  std::string quotient_digits = draw_digits(con, dividend_digit_count - divisor_digit_count);
  if (!quotient_digits.empty() && quotient_digits[0] == '1') quotient_digits[0] = '2';
  set_problem(divisor_digits, quotient_digits);
}

void Longquo::main_flow() {
  // No problem is on the worksheet yet: an Escape while the lesson is chosen has no work
  // of an earlier lesson to wipe.
  problem_on_worksheet = false;
  choose_lesson();
  if (mode >= 3) {
    con.clear_screen();
    con.put_picture(5, 5, title_picture, PutMode::xor_);
    draw_score_box();
  }
  problem_loop();
  end_lesson();
}

void Longquo::choose_lesson() {
  show_title();
  con.put_picture(85, 2, title_picture, PutMode::xor_);
  con.put_picture(210, 100, block.guide_picture, PutMode::xor_);
  // TRANSLATORS: field: row 11, column 2, 39 cells, 1 row. The modes follow it.
  con.print_line_at(11, 2, tr("Do you want to:"));
  for (int i = 1; i <= 4; ++i) {
    con.print_line_at(12 + i, 4,
                      block.menu_labels[static_cast<std::size_t>(i)] + mode_names[static_cast<std::size_t>(i)]);
  }
  // TRANSLATORS: field: row 18, column 2, 37 cells, 1 row. The key typed follows it.
  con.print_at(18, 2, tr("Your choice: "));
  read_choice();
  con.print_number(mode);
  con.print_line();
  set_count_range();
  clear_rows_from(8);
  con.put_picture(210, 100, block.guide_picture, PutMode::xor_);
  read_problem_count();
  read_digit_counts();
}

void Longquo::set_count_range() {
  if (mode == 1) {
    range_text = "(1-5)", range_low = "1", range_high = "5";
  } else {
    range_text = "(2-10)", range_low = "2", range_high = "10";
  }
}

void Longquo::read_problem_count() {
  // TRANSLATORS: field: row 12, column 2, 36 cells, 1 row. {range} is "(1-5)" or "(2-10)"; the
  // count is typed after it.
  Program::read_problem_count(12, fill(tr("How many problems {range}?  "), {{"range", range_text}}), range_low,
                              range_high, problem_count,
                              [this] { con.put_picture(210, 100, block.guide_picture, PutMode::replace); });
}

void Longquo::read_digit_counts() {
  // TRANSLATORS: field: row 15, column 2, 25 cells, 1 row. The question goes on on the next row. The
  // same text stands on row 18; the guide's picture begins at column 27 on both.
  con.print_line_at(15, 2, tr("How many digits in the"));
  // TRANSLATORS: field: row 16, column 5, 34 cells, 1 row. The count is typed after it.
  con.print_at(16, 5, tr("dividend? (3-5)  "));
  low_bound = 3, high_bound = 5;
  con.say(spoken_dividend_digits(low_bound, high_bound));
  read_digit_in_range();
  con.print_line(key);
  dividend_digit_count = static_cast<int>(text_value(key));

  static const char* const divisor_ranges[] = {"(1-2)", "(1-3)", "(2-3)"};
  static const int divisor_low[] = {1, 1, 2}, divisor_high[] = {2, 3, 3};
  std::size_t d = static_cast<std::size_t>(dividend_digit_count - 3);
  con.print_line_at(18, 2, tr("How many digits in the"));
  // TRANSLATORS: field: row 19, column 5, 34 cells, 1 row. {range} is "(1-2)", "(1-3)" or "(2-3)";
  // the count is typed after it.
  con.print_at(19, 5, fill(tr("divisor? {range}  "), {{"range", divisor_ranges[d]}}));
  low_bound = divisor_low[d], high_bound = divisor_high[d];
  con.say(spoken_divisor_digits(low_bound, high_bound));
  read_digit_in_range();
  con.print_line(key);
  divisor_digit_count = static_cast<int>(text_value(key));
}

void Longquo::problem_loop() {
  problem_number = 1;
  new_problem();
  for (;;) {
    show_problem();
    skip_count_allowed = false;
    if (mode == 2 || mode == 3) {
      skip_count_allowed = true;
      skip_count_prompt();
      con.say(spoken_skip_count_prompt());
    }
    run_problem();
    continue_prompt();
    if (problem_number >= problem_count || key == escape) return;
    ++problem_number;
    new_problem();
  }
}

}  // namespace slate
