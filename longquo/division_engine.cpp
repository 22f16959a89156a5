// SPDX-License-Identifier: GPL-3.0-or-later
// The four ways of working one long-division problem on the worksheet: the demonstration,
// examples with help, step by step, and answers only.
#include <algorithm>
#include <cmath>

#include "common/key_texts.h"
#include "common/spoken.h"
#include "common/utf8.h"
#include "longquo/division_engine.h"

namespace slate {

namespace {
int value_of(const std::string& text) { return static_cast<int>(std::floor(text_value(text))); }
std::string digits_of(int value) { return number_text(value).substr(1); }
}  // namespace

void LongDivisionTutor::run_problem() {
  switch (mode) {
    case 1:
      demonstrate_problem();
      break;
    case 2:
      guide_problem();
      break;
    case 3:
      step_problem();
      break;
    case 4:
      answer_problem();
      break;
    default:
      break;
  }
}

bool LongDivisionTutor::answer_is_right() const { return text_value(typed_answer) == quotient; }

void LongDivisionTutor::write_product(const std::string& spread_product, int underline_inset, bool praise_shown) {
  if (work_rows != 0)
    ++work_rows;  // a blank row between steps
  else
    unmark_digits();
  int row = work_rows + 14;
  int column = quotient_column - static_cast<int>(spread_product.size());
  con.print_line_at(row, column, "-" + spread_product);
  if (praise_shown) clear_praise();  // the praise word of the quotient digit goes
  con.fill_box(column * 8 - underline_inset, row * 8 + 2, (static_cast<int>(spread_product.size()) + column) * 8,
               row * 8 + 3, 3);
  work_rows += 2;
  previous_working_number = working_number;
}

void LongDivisionTutor::clear_praise() {
  clear_text_row();
  // The prompt's frame reaches up to y 170, into row 22. It stands in longquo's mode 2
  // until the table takes it away (and the key with it); pointquo shows none in mode 2.
  bool prompt_stands = !differences.routines_manage_skip_count && skip_count_allowed;
  if (erase_row >= 22 && prompt_stands) skip_count_prompt();
}

void LongDivisionTutor::show_brought_down_digit(int position) {
  if (work_rows == 0) return;
  con.print_line_at(remainder_row(), quotient_column, dividend_digit(position));
}

void LongDivisionTutor::ask_quotient_digit(int blanks) {
  con.print_at(9, 2, quotient_question() + std::string(static_cast<std::size_t>(blanks), ' '));
  con.say(spoken_goes_into(divisor_text, working_number));
}

std::string LongDivisionTutor::quotient_question() const {
  // TRANSLATORS: field: row 9, column 2, 37 cells, 1 row. {divisor} is the divisor, {number} the
  // number it goes into, with a blank in front; the digit is typed after it.
  return fill(tr("How many {divisor}'s in{number}?"), {{"divisor", divisor_text}, {"number", working_number}});
}

std::string LongDivisionTutor::correct_answer_message() const {
  // TRANSLATORS: field: row 21, centred, 34 cells, 2 rows. {answer} is the quotient.
  return fill(tr("The correct answer is {answer}."), {{"answer", answer_text()}});
}

void LongDivisionTutor::take_next_number(int position) {
  clear_message_area();
  // TRANSLATORS: field: row 9, column 2, 39 cells, 1 row. {number} comes with a blank in front.
  con.print_line_at(9, 2, fill(tr("Take the next number:{number}"), {{"number", working_number}}));
  con.say(spoken_next_number(working_number));
  quotient_column += 2;
  pause();
  if (work_rows != 0) {
    show_brought_down_digit(position);
    pause();
  }
}

// ---------------------------------------------------------------- mode 1

void LongDivisionTutor::demonstrate_problem() {
  pause();
  clear_message_area();
  // TRANSLATORS: field: row 9, column 2, 39 cells, 1 row. A skip count is the table of the
  // divisor's multiples.
  con.print_line_at(9, 2, tr("Make a skip count:"));
  con.say(spoken_make_skip_count());
  pause();
  show_skip_count();
  for (int p = 1; p <= positions(); ++p) {
    bool last = p == positions();
    clear_message_area();
    mark_x = quotient_column * 8 - 12;
    if (work_rows == 0) mark_digit();
    con.print_line_at(9, 2, quotient_question());
    con.say(spoken_goes_into(divisor_text, working_number));
    pause();
    int q = value_of(working_number) / divisor;
    point_at_row(q);
    pause();
    write_quotient_digit(std::to_string(q));
    con.set_cursor(q + 11, arrow_column);
    pause();
    con.print_line("  ");
    if (q != 0) {
      std::string spread_product = spread_digits(skip_count_texts[static_cast<std::size_t>(q % 10)]);
      write_product(spread_product, 16, false);
      working_number = number_text(value_of(working_number) - value_of(spread_product));
      clear_message_area();
      // TRANSLATORS: field: row 9, column 2, 30 cells, 1 row. {number} is the number taken from;
      // the number taken away follows the "-".
      con.print_at(9, 2, fill(tr("Subtract: {number} -"), {{"number", previous_working_number}}));
      con.print_number(divisor * q);
      con.print_line();
      if (!last) {
        std::string spread_remainder = spread_digits(working_number.substr(1));
        con.print_line_at(work_rows + 14, quotient_column - (static_cast<int>(spread_remainder.size()) - 1),
                          spread_remainder);
      }
      pause();
    }
    // Bring down the next digit; a remainder of 0 stays in front of it here (" 08").
    if (!last) working_number += dividend_digit(p + 1);
    clear_message_area();
    if (last) {
      // TRANSLATORS: field: row 9, column 2, 39 cells, 1 row. {answer} is the quotient.
      con.print_line_at(9, 2, fill(tr("The answer is: {answer}"), {{"answer", answer_text()}}));
      con.say(spoken_answer(answer_text()));
      return;
    }
    take_next_number(p + 1);
  }
}

// ---------------------------------------------------------------- mode 2

void LongDivisionTutor::guide_problem() {
  arrow_column = 30 - 2 * static_cast<int>(divisor_text.size());
  pause();
  con.put_picture(200, 80, block.guide_picture, differences.guide_mode);
  if (differences.routines_manage_skip_count) skip_count_allowed = true;
  for (int p = 1; p <= positions(); ++p) {
    bool last = p == positions();
    clear_message_area();
    int q = value_of(working_number) / divisor;
    mark_x = quotient_column * 8 - 12;
    for (;;) {
      ask_quotient_digit(2);
      if (work_rows == 0) mark_digit();
      read_digit();
      if (is_digit(key) && digit_value == q) break;
      // Any other answer, the request for the table included, brings the table with an
      // arrow at the right line, and the question again.
      show_skip_count();
      point_at_row(q);
      clear_message_area();
    }
    praise_answer();
    write_quotient_digit(std::to_string(q));
    con.set_cursor(q + 11, arrow_column);
    pause();
    con.print_line("  ");
    if (q == 0) {
      clear_praise();
      if (last) break;
    } else {
      write_product(spread_digits(digits_of(divisor * q)), differences.product_underline_inset, true);
      int remainder = value_of(working_number) - q * divisor;
      working_number = number_text(remainder);
      clear_message_area();
      if (last) break;
      std::string remainder_digits = digits_of(remainder), typed;
      read_remainder(remainder_digits.size(), typed);
      bool right = value_of(typed) == remainder;
      if (right) {
        praise_answer();
      } else {
        clear_message_area();
        con.set_cursor(9, 2);
        con.beep();
        con.print_line(previous_working_number + " -" + number_text(q * divisor) + " =" + number_text(remainder));
      }
      std::string spread_remainder = spread_digits(remainder_digits);
      con.print_line_at(work_rows + 14, quotient_column - (static_cast<int>(spread_remainder.size()) - 1),
                        spread_remainder);
      pause();
      if (right) clear_praise();
      clear_message_area();
      if (differences.routines_manage_skip_count) skip_count_allowed = true;
    }
    bring_down_digit(p + 1);
    take_next_number(p + 1);
  }
  clear_message_area();
  clear_side_panel();
  // TRANSLATORS: field: row 9, column 20, 21 cells, 1 row. {answer} is the quotient.
  con.print_line_at(9, 20, fill(tr("The answer is {answer}."), {{"answer", answer_text()}}));
  con.say(spoken_answer(answer_text()));
  con.put_picture(200, 80, block.guide_picture, differences.guide_mode);
}

// A digit for one place of a remainder. Only digits fill the place: the request for the
// table shows it (and, in mode 3, the prompt to start again beneath it) and the same
// place is asked for again; Enter, and Escape in mode 2, are passed over. Returns false
// on Escape in modes 3 and 4, where read_digit has already wiped the work.
bool LongDivisionTutor::read_place_digit() {
  for (;;) {
    read_digit();
    if (is_digit(key)) return true;
    if (key == escape && mode >= 3) return false;
    if (key == skip_count_request) {
      problem_log.asked_skip_count();
      show_skip_count();
      if (mode >= 3) restart_prompt();
    }
  }
}

bool LongDivisionTutor::read_remainder(std::size_t places, std::string& typed) {
  // TRANSLATORS: field: row 9, column 2, 39 cells, 1 row.
  con.print_line_at(9, 2, tr("Subtract: "));
  con.say(spoken_subtraction(previous_working_number,
                             std::to_string(value_of(previous_working_number) - value_of(working_number))));
  if (differences.routines_manage_skip_count) skip_count_allowed = false;
  int column = quotient_column;
  for (std::size_t i = 0; i < places; ++i) {
    con.print_line_at(remainder_row(), column, "?");
    if (!read_place_digit()) return false;
    typed = key + typed;
    con.print_line_at(remainder_row(), column, key);
    column -= 2;
  }
  return true;
}

void LongDivisionTutor::bring_down_digit(int position) {
  if (value_of(working_number) != 0)
    working_number += dividend_digit(position);
  else
    working_number = " " + dividend_digit(position);
  // A remainder the child typed has no sign place of its own.
  if (working_number.empty() || working_number[0] != ' ') working_number = " " + working_number;
}

// ---------------------------------------------------------------- mode 3

void LongDivisionTutor::step_problem() {
  problems_done = problem_number;
  typed_answer.clear();
  arrow_column = 30 - 2 * static_cast<int>(divisor_text.size());
  pause();
  con.put_picture(200, 80, block.guide_picture, PutMode::replace);
  if (differences.routines_manage_skip_count) {
    skip_count_allowed = true;
    skip_count_prompt();
    con.say(spoken_skip_count_prompt());
  }
  problem_log.start(problem_shown(), con.clock_stamp());
  for (;;) {
    switch (step_try()) {
      case TryOutcome::finished:
        step_finish();
        return;
      case TryOutcome::start_again:
        break;
      case TryOutcome::too_big:
        if (!failed_try(200, false)) return given_up();
        break;
      case TryOutcome::ten_times: {
        // Away from the bracket the guide keeps its place: at its other place it would
        // stand over the problem row's right end.
        bool bracket = layout().rules == DivisionRules::bracket;
        if (!failed_try(bracket ? differences.ten_times_guide_x : 200, bracket && differences.ten_times_guide_removed))
          return given_up();
        break;
      }
    }
  }
}

LongDivisionTutor::TryOutcome LongDivisionTutor::step_try() {
  quotient_column = first_quotient_column;
  working_number = " " + dividend_digit(1);
  for (int p = 1; p <= positions(); ++p) {
    bool last = p == positions();
    clear_message_area();
    int q = value_of(working_number) / divisor;
    mark_x = quotient_column * 8 - 12;
    if (q >= 10) {
      // After too small a digit the working number can have five digits, and the message
      // is then 40 long: it starts in column 1 so as to stand whole on its row.
      // TRANSLATORS: field: row 9, column 1 or 2, 40 cells, 1 row. {number} and {divisor} come with a
      // blank in front.
      std::string message = fill(tr("{number} is more than 10 x{divisor}. Try again."),
                                 {{"number", working_number}, {"divisor", number_text(divisor)}});
      con.print_line_at(9, std::max(1, std::min(2, 41 - text_cells(message))), message);
      con.say(spoken_ten_times(working_number, divisor_text));
      // A digit too small or a remainder typed wrong comes first, and is noted already.
      problem_log.went_wrong_at(wrong_step::bring_down);
      return TryOutcome::ten_times;
    }
    before_quotient_question();
    ask_quotient_digit(2);
    if (work_rows == 0) mark_digit();
    // Only a digit answers the question; Enter is passed over.
    for (;;) {
      read_digit();
      if (is_digit(key)) break;
      if (key == skip_count_request) {
        problem_log.asked_skip_count();
        show_skip_count();
        clear_message_area();
        reset_work_area();
        restart_prompt();
        return TryOutcome::start_again;
      }
      if (key == escape) return TryOutcome::start_again;
    }
    int digit = digit_value;
    problem_log.answer(key);
    // The digit that fits is q: a bigger one shows in its product, which the check below
    // finds more than the number; a smaller one passes, wrong.
    if (digit != q) problem_log.went_wrong_at(digit > q ? wrong_step::product : wrong_step::quotient);
    write_quotient_digit(key);
    if (divisor * digit > value_of(working_number)) {
      clear_message_area();
      // TRANSLATORS: field: row 9, column 2, 39 cells, 1 row. {product} and {number} come with a
      // blank in front.
      const char* too_big = tr("{product} is more than{number}. Try again.");
      con.print_line_at(9, 2, fill(too_big, {{"product", number_text(divisor * digit)}, {"number", working_number}}));
      con.say(spoken_too_big(std::to_string(divisor * digit), working_number));
      return TryOutcome::too_big;
    }
    typed_answer += key;
    if (digit != 0 && layout().only_remainders) {
      if (!step_remainder_only(digit, last)) return TryOutcome::start_again;
      if (last) return TryOutcome::finished;
    } else if (digit != 0) {
      std::string spread_product = spread_digits(digits_of(divisor * digit));
      write_product(spread_product, differences.product_underline_inset, false);
      working_number = number_text(value_of(working_number) - value_of(spread_product));
      clear_message_area();
      if (last) return TryOutcome::finished;
      std::string typed;
      if (!read_remainder(working_number.size() - 1, typed)) return TryOutcome::start_again;
      note_remainder(typed);
      // The child's remainder goes on, right or not: its effect shows later.
      working_number = typed;
      clear_message_area();
      if (differences.routines_manage_skip_count) skip_count_allowed = true;
    } else if (last) {
      return TryOutcome::finished;
    }
    quotient_column += 2;
    bring_down_digit(p + 1);
    show_brought_down_digit(p + 1);
  }
  return TryOutcome::finished;
}

bool LongDivisionTutor::step_remainder_only(int digit, bool last) {
  if (work_rows == 0) unmark_digits();
  ++work_rows;  // each remainder on the row under the last
  previous_working_number = working_number;
  working_number = number_text(value_of(working_number) - divisor * digit);
  clear_message_area();
  if (last) {
    // The last remainder is written for the child, as the product line would stand.
    std::string spread_remainder = spread_digits(working_number.substr(1));
    con.print_line_at(remainder_row(), quotient_column - (static_cast<int>(spread_remainder.size()) - 1),
                      spread_remainder);
    return true;
  }
  std::string typed;
  if (!read_remainder(working_number.size() - 1, typed)) return false;
  note_remainder(typed);
  working_number = typed;
  clear_message_area();
  if (differences.routines_manage_skip_count) skip_count_allowed = true;
  return true;
}

void LongDivisionTutor::note_remainder(const std::string& typed) {
  problem_log.answer(typed);
  if (value_of(typed) != value_of(working_number)) problem_log.went_wrong_at(wrong_step::subtraction);
}

void LongDivisionTutor::given_up() { problem_log.finish(false, con.clock_stamp()); }

void LongDivisionTutor::step_finish() {
  problem_log.finish(text_value(typed_answer) == quotient, con.clock_stamp());
  clear_message_area();
  clear_side_panel();
  message_text = correct_answer_message();
  con.put_picture(200, 80, block.guide_picture, PutMode::replace);
  if (text_value(typed_answer) == quotient)
    praise_answer();
  else
    play_wrong_tune();
  con.print_line_at(9, 39 - text_cells(message_text), message_text);
  con.say(spoken_answer(answer_text()));
}

bool LongDivisionTutor::failed_try(int guide_x, bool remove_guide) {
  hide_skip_count();
  con.put_picture(guide_x, 80, block.guide_picture, PutMode::replace);
  play_wrong_tune();
  try {
    continue_prompt();
  } catch (const LessonEscape&) {
    given_up();  // pointquo's prompt ends the lesson at once
    throw;
  }
  if (remove_guide) {
    con.put_picture(guide_x, 80, block.guide_picture, PutMode::xor_);
    // The guide stood over the right end of a long bracket bar, and took it away with it.
    draw_bracket_bar();
  }
  if (key == escape) return false;
  con.put_picture(200, 80, block.guide_picture, PutMode::replace);
  reset_work_area();
  return true;
}

// ---------------------------------------------------------------- mode 4

void LongDivisionTutor::answer_problem() {
  problems_done = problem_number;
  typed_answer.clear();
  pause();
  if (differences.routines_manage_skip_count) skip_count_allowed = false;
  problem_log.start(problem_shown(), con.clock_stamp());
  bool done = false;
  while (!done) {
    quotient_column = first_quotient_column;
    quotient_point_index = quotient_point_at = -1;
    quotient_written = 0;
    restart_prompt();
    done = true;
    for (int p = 1; p <= positions() && done; ++p) {
      for (;;) {
        clear_message_area();
        // TRANSLATORS: field: row 9, column 2, 39 cells, 1 row.
        con.print_line_at(9, 2, tr("Divide:"));
        int x = next_quotient_column() * 8 - 10, y = layout().quotient_row * 8;
        con.fill_box(x, y, x + 13, y + 1, 2);
        // Only a digit, a point (where the program takes one) or Escape is an answer.
        do read_digit();
        while (!is_digit(key) && key != escape && key != ".");
        con.fill_box(x, y, x + 13, y + 1, 0);
        if (key == escape) {
          done = false;  // read_digit has wiped the answer: from the first place again
          break;
        }
        if (key == ".") {
          // The point takes no place: it stands just left of this one, asked again.
          typed_answer += key;
          if (quotient_point_index < 0) {
            quotient_point_index = place_index();
            quotient_point_at = quotient_written;
          }
          int column = layout().quotient_place == QuotientPlace::over_dividend ? quotient_column - 1
                                                                               : quotient_point_column_now();
          con.print_line_at(layout().quotient_row, column, decimal_separator());
          continue;
        }
        typed_answer += key;
        write_quotient_digit(key);
        quotient_column += 2;
        break;
      }
    }
  }
  hide_skip_count();
  con.put_picture(200, 80, block.guide_picture, differences.guide_mode);
  message_text = correct_answer_message();
  problem_log.answer(typed_answer);
  const double judged_at = con.clock_stamp();
  const bool right = answer_is_right();
  if (right) {
    praise_answer();
  } else {
    play_wrong_tune();
    after_wrong_answer();
  }
  problem_log.finish(right, judged_at);
  clear_message_area();
  con.print_line_at(9, 39 - text_cells(message_text), message_text);
  con.say(spoken_answer(answer_text()));
}

}  // namespace slate
