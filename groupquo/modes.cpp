// SPDX-License-Identifier: GPL-3.0-or-later
// One problem in each of the four modes: the answer entry, praise and the wrong-answer
// paths, and the two poses of the guide figure.
#include "groupquo/groupquo.h"

#include <cmath>

#include "common/key_texts.h"
#include "common/spoken.h"

namespace slate {

void Groupquo::tell_answer() {
  clear_message_area();
  // TRANSLATORS: field: row 9, column 25, 16 cells, 1 row; the answer follows on the next row.
  con.print_at(9, 25, tr("The answer"));
  // TRANSLATORS: field: row 10, column 27, 14 cells, 1 row. {answer} is the quotient.
  con.print_at(10, 27, fill(tr("is {answer}."), {{"answer", quotient_text}}));
  con.say(spoken_answer(quotient_text));
}

bool Groupquo::answer_entry() {
  con.fill_box(answer_x, answer_y + 14, answer_x + 12, answer_y + 15, 2);
  if (mode == 3 || mode == 4) problem_log.start(dividend_text + "/" + divisor_text, con.clock_stamp());
  // Only a digit typed now is an answer. Backspace has nothing to take back in a
  // one-digit answer, and Enter (which the digit reader lets through while typed_digits
  // holds one digit from 2 to 9) brings no digit: both are passed over. Escape is passed
  // over too, except in the drill, which has no prompt between problems: there it is
  // the way out.
  for (;;) {
    read_digit();
    if (is_digit(key)) break;
    if (key == escape && mode == 4) break;
  }
  con.fill_box(answer_x, answer_y + 14, answer_x + 12, answer_y + 15, 0);
  if (!is_digit(key)) {
    drill_left = true;
    return false;
  }
  problem_log.answer(key);
  problem_log.finish(digit_value == quotient, con.clock_stamp());
  draw_digit(digit_value, answer_x, answer_y + 3);
  return digit_value == quotient;
}

void Groupquo::praise_feedback() {
  if (mode == 3 || mode == 4) {
    ++score;
    show_score();
  }
  if (mode == 4 && score % 3 != 0) {
    con.play_tune(count_tune);
    return;
  }
  int i = static_cast<int>(std::floor(con.random_fraction() * 4)) + 1;
  clear_message_area();
  con.print_at(9, 27, block.praise_words[static_cast<std::size_t>(i)] + "!");
  // The drill speaks only its facts: its pace is the child's.
  if (mode != 4) con.say(spoken_praise(block.praise_words[static_cast<std::size_t>(i)]));
  play_success_tune();
  short_pause();
  if (mode == 4) pause_for(1);
}

void Groupquo::demonstration() {
  con.put_picture(205, 90, block.guide_picture, PutMode::replace);
  draw_problem();
  question_text();
  short_pause();
  draw_groups_frame();
  count_groups();
  draw_digit(quotient, answer_x, answer_y);
  if (layout == 2) pause_for(1);
  con.put_picture(205, 90, block.guide_picture, PutMode::xor_);
  con.put_picture(205, 90, block.guide_picture_2, PutMode::xor_);
}

void Groupquo::examples_with_help() {
  clear_rows_from(7);
  con.put_picture(205, 85, block.guide_picture, PutMode::xor_);
  draw_problem();
  question_text();
  short_pause();
  draw_groups_frame();
  if (answer_entry()) {
    praise_feedback();
  } else {
    play_wrong_tune();
    clear_message_area();
    // TRANSLATORS: field: row 10, column 27, 14 cells, 1 row.
    con.print_at(10, 27, tr("Count again!"));
    con.say(spoken_count_again());
    pause_for(2);
    count_groups();
    tell_answer();
  }
  con.put_picture(205, 88, block.guide_picture_2, PutMode::replace);
}

void Groupquo::do_it_yourself() {
  problems_done = problem_number;
  clear_work_area(7);
  con.put_picture(205, 85, block.guide_picture, PutMode::xor_);
  draw_problem();
  draw_groups_frame();
  question_text();
  short_pause();
  draw_groups_frame();
  if (answer_entry()) {
    praise_feedback();
    con.put_picture(205, 88, block.guide_picture_2, PutMode::replace);
    return;
  }
  play_wrong_tune();
  draw_groups();
  clear_message_area();
  con.print_at(10, 27, tr("Count again!"));
  con.say(spoken_count_again());
  count_groups();
  tell_answer();
}

void Groupquo::not_quite() {
  play_wrong_tune();
  clear_message_area();
  // TRANSLATORS: field: row 10, column 27, 14 cells, 1 row.
  con.print_at(10, 27, tr("Not quite!"));
  if (mode != 4) con.say(spoken_not_quite());
  pause_for(2.5);
  con.fill_box(answer_x, answer_y + 3, answer_x + 12, answer_y + 15, 0);
  draw_digit(quotient, answer_x, answer_y + 3);
  // The drill clears the frame for the next problem at once: the right digit is given a
  // second to be seen first.
  pause_for(1);
}

void Groupquo::speed_drill() {
  problems_done = problem_number;
  con.put_picture(210, 88, block.guide_picture, PutMode::replace);
  if (problem_number == 1) draw_groups_frame();
  draw_problem();
  con.say(spoken_division(dividend_text, divisor_text));
  bool right = answer_entry();
  if (drill_left) return;  // Escape: the drill ends here, the problem unanswered
  if (right)
    praise_feedback();
  else
    not_quite();
  clear_message_area();
  con.fill_box(35, 63, 180, 137, 0);
  short_pause();
}

}  // namespace slate
