// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard routines: each polls until a key it wants arrives and leaves it in `key`.
#include "common/key_texts.h"
#include "common/program.h"
#include "common/spoken.h"

namespace slate {

// Typed "2" to "9" let Enter finish; "1", "12" and nothing typed (value 0) do not.
bool Program::enter_may_end_number() const {
  double v = text_value(typed_digits);
  return v > 1 && v < 10;
}

bool Program::take_assigned_answer() {
  if (assigned_answers.empty()) return false;
  key = assigned_answers.front();
  assigned_answers.erase(assigned_answers.begin());
  digit_value = key.size() == 1 && is_digit(key) ? key[0] - '0' : 0;
  return true;
}

void Program::read_problem_count(int row, const std::string& prompt, const std::string& low, const std::string& high,
                                 int& count, const std::function<void()>& before_each) {
  for (;;) {
    if (before_each) before_each();
    con.print_at(row, 2, prompt);
    con.say(spoken_how_many_problems());
    typed_digits.clear();
    if (take_assigned_answer()) {
      // The whole count at once, standing on the screen as the typed digits would.
      con.print_text(key);
      typed_digits = key;
    } else {
      for (std::size_t i = 0; i < high.size(); ++i) {
        read_answer_digit();
        if (key != enter) con.print_text(key);  // Enter ends the number; only the digits stand on the screen
        typed_digits += key;
      }
    }
    count = static_cast<int>(text_value(typed_digits));
    if (count >= text_value(low) && count <= text_value(high)) return;
    con.beep();
    clear_rows_from(row);
  }
}

void Program::wait_key() {
  for (;;) {
    key = con.poll_key();
    if (!key.empty()) return;
    con.wait_key();
  }
}

void Program::ask_yes_no() {
  // TRANSLATORS: the key, one small letter, that answers "yes" to a (Y/N) question (Spanish "s").
  const std::string yes = trc("yes key", "y");
  // TRANSLATORS: the key, one small letter, that answers "no" to a (Y/N) question.
  const std::string no = trc("no key", "n");
  con.say(spoken_yes_no(yes, no));
  for (;;) {
    wait_key();
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
    // The language's letters, and the English ones too; the answer is kept as "y" or "n".
    const bool said_yes = key == yes || key == "y", said_no = key == no || key == "n";
    if (said_yes || said_no) {
      con.print_line(key);
      key = said_yes ? "y" : "n";
      return;
    }
  }
}

void Program::wait_space_or_esc() {
  for (;;) {
    wait_key();
    if (key == " " || key == escape) return;
    if (flavour.keys.space_or_esc_beeps) con.beep();
  }
}

void Program::read_digit() {
  for (;;) {
    wait_key();
    if (flavour.keys.digit_bounds_form) {
      if (key.size() == 1 && key >= low_key && key <= high_key) {
        digit_value = key[0] - '0';
        return;
      }
      continue;
    }
    if (is_digit(key)) {
      digit_value = key[0] - '0';
      return;
    }
    if (flavour.keys.digit_esc_resets_work && key == escape && mode >= 3) {
      reset_work_area();
      return;
    }
    if (flavour.keys.digit_esc_enter_return && (key == escape || (key == enter && enter_may_end_number()))) return;
    if (flavour.keys.digit_point_in_mode_4 && mode == 4 && is_decimal_point_key(key)) {
      key = ".";  // the answer is kept with '.' whatever the language shows
      return;
    }
    if (flavour.keys.digit_skip_count_key) {
      if (!skip_count_allowed) continue;
      if (key == "c" || key == "C") {
        key = skip_count_request;
        return;
      }
    }
    if (flavour.keys.digit_backspace_request && key == backspace) {
      key = skip_count_request;
      return;
    }
    if (flavour.keys.digit_others_beep) con.beep();
  }
}

void Program::read_answer_digit() {
  for (;;) {
    wait_key();
    if (flavour.keys.answer_bounds_form) {
      if (key.size() == 1 && key >= low_key && key <= high_key) {
        digit_value = key[0] - '0';
        return;
      }
    } else if (is_digit(key)) {
      digit_value = key[0] - '0';
      return;
    } else if (key == enter && enter_may_end_number()) {
      return;
    }
    con.beep();
  }
}

void Program::read_digit_in_range() {
  if (take_assigned_answer()) return;
  for (;;) {
    if (flavour.keys.range_via_answer_digit)
      read_answer_digit();
    else
      read_digit();
    double v = text_value(key);
    if (v >= low_bound && v <= high_bound) return;
    if (flavour.keys.range_beeps) con.beep();
  }
}

void Program::read_choice() {
  con.say(spoken_choose());
  if (take_assigned_answer()) {
    mode = digit_value;
    return;
  }
  for (;;) {
    if (flavour.keys.choice_via_answer_digit)
      read_answer_digit();
    else
      read_digit();
    if (digit_value >= 1 && digit_value <= 4) {
      mode = digit_value;
      return;
    }
    if (flavour.keys.choice_beeps) con.beep();
  }
}

// Blanks are dropped wherever they stand, and reading stops at the first character that does not
// fit: "1 2" gives 12, "12a4" gives 12, and a text without digits gives 0.
double text_value(const std::string& text) {
  std::string clean;
  for (char c : text)
    if (c != ' ') clean += c;
  std::size_t i = 0;
  bool negative = false;
  if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) negative = clean[i++] == '-';
  double value = 0, scale = 0;
  bool point = false;
  for (; i < clean.size(); ++i) {
    char c = clean[i];
    if (c >= '0' && c <= '9') {
      if (point) {
        // For "-3.25" the scale goes from 1 to 0.1, then 0.01: 3 + 0.2 + 0.05 = 3.25, negated at
        // the end.
        scale /= 10;
        value += (c - '0') * scale;
      } else {
        value = value * 10 + (c - '0');
      }
    } else if (c == '.' && !point) {
      point = true;
      scale = 1;
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

}  // namespace slate
