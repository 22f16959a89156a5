// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson: the main screen with the mode and the number of problems, the problem loop,
// the choice of each fact and the end of the lesson.
#include "groupquo/groupquo.h"

#include <algorithm>
#include <cmath>

#include "common/key_texts.h"
#include "data/data_lists.h"
#include "generated/art/groupquo_title.h"
#include "generated/art/groupquo_title_languages.h"
#include "generated/suite_programs.h"

namespace slate {

Groupquo::Groupquo(Console& console, HandoverBlock& handover) : Program(console, handover, groupquo_flavour) {}

const DataList& groupquo_data() {
  static LanguageLists lists;
  return in_current_language(lists, [] {
    return modes_and_title(
        {// TRANSLATORS: field: row 13, column 8, 21 cells, 1 row. A mode, after its number; the owl's picture stands to
         // its right.
         trc("mode", "Demonstration"),
         // TRANSLATORS: field: row 14, column 8, 21 cells, 1 row. A mode, after its number; the owl's picture stands to
         // its right.
         trc("mode", "Examples with help"),
         // TRANSLATORS: field: row 15, column 8, 20 cells, 1 row. A mode, after its number; the owl's picture stands to
         // its right.
         trc("mode", "Do it yourself"),
         // TRANSLATORS: field: row 16, column 8, 19 cells, 1 row. A mode, after its number; the owl's picture stands to
         // its right.
         trc("mode", "Speed Drill")},
        art::groupquo_title_words_in(current_language()));
  });
}

const DataList* Groupquo::data_list() const { return &groupquo_data(); }

void Groupquo::main_flow() {
  main_screen();
  problem_loop();
}

void Groupquo::main_screen() {
  show_title();
  con.put_picture(210, 90, block.guide_picture, PutMode::xor_);
  // TRANSLATORS: field: row 11, column 2, 39 cells, 1 row. The modes follow it.
  con.print_at(11, 2, tr("Which do you want:"));
  for (int j = 1; j <= 4; ++j) {
    con.print_at(12 + j, 5, block.menu_labels[static_cast<std::size_t>(j)] + mode_names[static_cast<std::size_t>(j)]);
  }
  con.print_at(18, 2, tr("Your choice: "));
  low_bound = 1;
  high_bound = 4;
  read_digit_in_range();
  mode = digit_value;
  con.print_line(key);

  range_low = mode == 1 ? "1" : "3";
  range_high = mode == 1 ? "5" : "20";
  // The entry stays in typed_digits, as in the other two tutors: a count from 2 to 9 lets
  // Enter end a later number too, and so end the closing menu's choice.
  // TRANSLATORS: field: row 20, column 2, 27 cells, 1 row. {low} and {high} are the fewest and most;
  // the count is typed after it, just left of the guide's picture (as wide as the English leaves room).
  read_problem_count(20, fill(tr("How many problems? ({low}-{high}) "), {{"low", range_low}, {"high", range_high}}),
                     range_low, range_high, problem_count,
                     [this] { con.put_picture(210, 90, block.guide_picture, PutMode::replace); });

  key.clear();
  clear_rows_from(9);
  if (mode == 3 || mode == 4) {
    con.clear_screen();
    con.put_picture(10, 8, title_picture, PutMode::replace);
    draw_score_box();
  }
  clear_problem_area();
  problem_number = 1;
  drill_left = false;
  new_fact();
}

void Groupquo::problem_loop() {
  for (;;) {
    run_problem();
    if (mode != 4) {
      continue_prompt();
      clear_problem_area();
    }
    if (key == escape || problem_number >= problem_count) break;
    ++problem_number;
    new_fact();
  }
  if (drill_left) {
    // The drill was left at an answer the child did not give: that problem is not
    // counted. With no problem answered at all there is nothing to sum up or record,
    // and the child's last drill result in the results file stays as it was.
    problems_done = problem_number - 1;
    if (problems_done < 1) mode = 0;
    drill_left = false;
  }
  end_lesson();
}

void Groupquo::run_problem() {
  switch (mode) {
    case 1:
      demonstration();
      break;
    case 2:
      examples_with_help();
      break;
    case 3:
      do_it_yourself();
      break;
    default:
      speed_drill();
      break;
  }
}

void Groupquo::new_fact() {
  for (;;) {
    quotient = static_cast<int>(std::floor(con.random_fraction() * 10));
    if (quotient == 0) continue;
    divisor = static_cast<int>(std::floor(con.random_fraction() * 10));
    // A lesson the teacher set keeps to its divisors.
    const std::vector<int>& set = assigned_lesson.divisors;
    if (divisor != 0 && (set.empty() || std::find(set.begin(), set.end(), divisor) != set.end())) break;
  }
  dividend = quotient * divisor;
  quotient_text = std::to_string(quotient);
  divisor_text = std::to_string(divisor);
  dividend_text = std::to_string(dividend);
  layout = static_cast<int>(std::floor(con.random_fraction() * 2)) + 1;
}

void Groupquo::set_fact(int groups, int group_size, int fact_layout) {
  quotient = groups;
  divisor = group_size;
  dividend = quotient * divisor;
  quotient_text = std::to_string(quotient);
  divisor_text = std::to_string(divisor);
  dividend_text = std::to_string(dividend);
  layout = fact_layout;
}

void Groupquo::build_title_picture() {
  // In an array of 956 words: the rows of the words and of the band below them; the rows
  // between are zero.
  load_title_picture(956, art::groupquo_title);
}

void Groupquo::clear_message_area() { con.fill_box(190, 56, 319, mode == 1 ? 199 : 90, 0); }

void Groupquo::clear_work_area(int row) {
  con.fill_box(0, (row - 1) * 8, 250, 199, 0);
  con.fill_box(250, 60, 319, 199, 0);
}

void Groupquo::clear_problem_area() {
  clear_message_area();
  con.fill_box(0, 40, 240, 199, 0);
}

}  // namespace slate
