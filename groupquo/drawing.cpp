// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a fact: large digits, the division and equals signs, the bracket, the question
// in words, and the groups picture with its counting.
#include "common/spoken.h"
#include "groupquo/groupquo.h"

#include <algorithm>
#include <cmath>

namespace slate {

// A value outside 0-9 draws nothing, which also keeps the index within the pictures.
void Groupquo::draw_digit(int d, int x, int y) {
  if (d < 0 || d > 9) return;
  con.put_picture(x, y, block.digit_pictures[static_cast<std::size_t>(d)], PutMode::replace);
}

void Groupquo::draw_divide_sign(int x, int y) {
  con.fill_box(x, y + 6, x + 9, y + 7, 3);
  for (int dot_y : {y + 3, y + 10}) {
    con.draw_circle(x + 5, dot_y, 1, 3);
    con.paint_area(x + 5, dot_y, 3, 3);
  }
}

void Groupquo::draw_equals_sign(int x, int y) {
  con.fill_box(x, y + 8, x + 9, y + 9, 3);
  con.fill_box(x, y + 4, x + 9, y + 5, 3);
}

// Moves x along as it draws, so the answer slot depends on the dividend's length. For 63 / 9 as an
// equation in the drill, the digits stand at 60 and 76, the signs at 96 and 131, the divisor at
// 111, and the answer at 151. In the bracket layout the answer goes above the last digit instead.
void Groupquo::draw_problem() {
  bool drill = mode == 4;
  int x = drill ? 60 : 35;
  int y = (drill ? 90 : 150) + (layout == 2 ? 10 : 0);
  if (layout == 2) {
    draw_digit(divisor, x, y);
    x += drill ? 12 : 20;
    con.fill_box(x, y - 2, x + 1, y + 14, 3);      // the upright
    con.fill_box(x + 1, y - 2, x + 45, y - 1, 3);  // the bar over the dividend
    x += 5;
    for (char c : dividend_text) {
      draw_digit(c - '0', x, y);
      x += 16;
    }
    answer_x = x - 15;  // over the dividend's last digit
    answer_y = mode == 1 ? 144 : drill ? 80 : 140;
    return;
  }
  for (char c : dividend_text) {
    draw_digit(c - '0', x, y);
    x += 16;
  }
  x += 4;
  draw_divide_sign(x, y);
  x += 15;
  draw_digit(divisor, x, y);
  x += 20;
  draw_equals_sign(x, y);
  x -= 10;
  answer_x = x + (drill ? 30 : 25);
  answer_y = mode == 1 ? 150 : drill ? 87 : 147;
}

void Groupquo::question_text() {
  int row = mode == 3 ? 10 : 9, step = mode == 3 ? 2 : 1, column = mode == 3 ? 7 : 25;
  // TRANSLATORS: field: rows 9-11, column 25, 16 cells, 3 rows (one line of the message each;
  // the lines end at "\n"). {divisor} comes with a blank on each side.
  const std::string question = fill(tr("How many groups\nof{divisor}are there\nin {dividend}?"),
                                    {{"divisor", number_text(divisor) + " "}, {"dividend", dividend_text}});
  std::size_t start = 0;
  for (int line = 0; start <= question.size(); ++line) {
    std::size_t end = std::min(question.find('\n', start), question.size());
    con.print_at(row + line * step, column, question.substr(start, end - start));
    start = end + 1;
  }
  con.say(spoken_groups_question(divisor_text, dividend_text));
}

// Picks a new symbol at each call; draw_groups alone redraws with the same one. Modes 3 and 4 get
// the empty frame.
void Groupquo::draw_groups_frame() {
  symbol = static_cast<int>(std::floor(con.random_fraction() * 6)) + 1;
  for (int i = 0; i <= 2; ++i) con.draw_box(32 + i, 60 + i, 183 - i, 140 - i, 1);
  if (mode == 3 || mode == 4) return;
  draw_groups();
}

void Groupquo::draw_groups() {
  // Clears just inside the innermost box, which runs from (34, 62) to (181, 138).
  con.fill_box(35, 63, 180, 137, 0);
  for (int k = 1; k <= divisor; ++k) {
    con.set_cursor(7, 2 * k + 3);
    con.print_number(k);
    con.print_line();
  }
  const std::string mark(1, static_cast<char>(symbol));
  // Each row is one group of `divisor` marks. The largest fact, 9 by 9, ends at row 17, column 22,
  // still inside the frame.
  for (int i = 1; i <= quotient; ++i)
    for (int k = 1; k <= divisor; ++k) {
      con.print_line_at(i + 8, 2 * k + 4, mark);
    }
}

void Groupquo::count_groups() {
  for (int j = 1; j <= quotient; ++j) {
    // The same row as group j in draw_groups, left of the frame, so a change to the 8 there must
    // be made here too.
    con.set_cursor(j + 8, 2);
    con.print_number(j);
    con.print_line();
    con.play_tune(count_tune);
    half_pause();
  }
}

}  // namespace slate
