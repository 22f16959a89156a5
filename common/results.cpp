// The end of a tutor lesson: the summary, the child's results in scores.DAT and the
// closing menu.
#include <cmath>
#include <iostream>

#include "common/program.h"

namespace slate {

namespace {
std::string fit(const std::string& s, std::size_t n) {
  std::string t = s.substr(0, n);
  t.resize(n, ' ');
  return t;
}
std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// A count as the results file holds it: leading blanks skipped, then digits up to the
// first other character; no digit reads 0 (a sign is not a digit: "-5" reads 0).
int stored_count(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  int v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
  return v;
}
}  // namespace

void Program::end_lesson() {
  clear_row = fl.lesson_clear_row;
  clear_rows_from();
  text_row = 10;
  if (mode == 3 || mode == 4) {
    int done = std::max(problems_done, 1);
    int percentage = static_cast<int>(std::floor(static_cast<double>(score) / done * 100 + 0.5));
    show_message_at(text_row, 5, 34,
                    "You got" + number_text(score) + " right in" + number_text(problems_done) + " problem" +
                        (problems_done > 1 ? "s" : "") + ", " + student_name + ".  That's" +
                        number_text(percentage) + "%.",
                    true);
    text_row += 2;
    record_results(fl.results_slot, mode == 3 ? 1 : 2, problems_done, score);
    problems_done = 0;
    mode = 0;
  }
  score = 0;
  closing_menu();
}

void Program::record_results(int program_slot, int exercise_slot, int problems, int right) {
  // One lock over the look-up and the write: two programs recording at the same moment
  // take turns, and neither loses the other's record.
  RecordFileLock lock(results_file_name);
  read_results();
  if (program_slot >= 1 && program_slot <= 4 && exercise_slot >= 1 && exercise_slot <= 2)
    lesson_results[static_cast<std::size_t>(program_slot)][static_cast<std::size_t>(exercise_slot)] = {problems, right};
  write_results();
  // The results are all this suite keeps: a failure to keep them is said, not hidden.
  std::string error = con.take_file_error();
  if (!error.empty()) {
    std::cerr << "slate: results not saved: " << error << "\n";
    int row = con.cursor_row(), column = con.cursor_column();
    con.print_at(25, 1, "Results not saved: cannot write file.");
    con.set_cursor(row, column);
  }
}

void Program::read_results() {
  con.open_record_file(1, results_file_name, results_record_length);
  student_record_number = 1;
  std::string record;
  for (;;) {
    if (static_cast<long>(student_record_number - 1) * results_record_length >= con.file_length(1)) {
      // a new child: appended after the last whole or partial record
      long records = con.file_length(1) / results_record_length;
      record = fit(student_label, 15) + fit(student_name, 7) + std::string(32, '0');
      student_record_number = static_cast<int>(records) + 1;
      con.write_record(1, student_record_number, record);
      break;
    }
    record = con.read_record(1, student_record_number);
    if (trim_right(record.substr(0, 15)) == student_label && trim_right(record.substr(15, 7)) == student_name) break;
    ++student_record_number;
  }
  std::string digits = fit(record.size() > 22 ? record.substr(22) : "", 32);
  con.close_file(1);
  for (int p = 1; p <= 4; ++p)
    for (int e = 1; e <= 2; ++e) {
      std::size_t pos = static_cast<std::size_t>(8 * (p - 1) + 4 * (e - 1));
      auto& pair = lesson_results[static_cast<std::size_t>(p)][static_cast<std::size_t>(e)];
      pair[0] = stored_count(digits.substr(pos, 2));
      pair[1] = stored_count(digits.substr(pos + 2, 2));
    }
}

void Program::write_results() {
  con.open_record_file(1, results_file_name, results_record_length);
  std::string digits;
  for (int p = 1; p <= 4; ++p)
    for (int e = 1; e <= 2; ++e)
      for (int v : lesson_results[static_cast<std::size_t>(p)][static_cast<std::size_t>(e)]) {
        int a = std::abs(v);
        digits += static_cast<char>('0' + (a / 10) % 10);
        digits += static_cast<char>('0' + a % 10);
      }
  con.write_record(1, student_record_number, fit(student_label, 15) + fit(student_name, 7) + digits);
  con.close_file(1);
}

void Program::closing_menu() {
  con.print_at(text_row, 5, "What do you want to do? ");
  text_row += 2;
  for (int i = 1; i <= 4; ++i) {
    con.print_line_at(text_row, 8,
                      block.menu_labels[static_cast<std::size_t>(i)] + ". " + block.closing_choices[static_cast<std::size_t>(i)]);
    ++text_row;
  }
  ++text_row;
  problems_done = score = restart_pending = mode = 0;
  con.print_at(text_row, 5, "Your choice? (1-4) ");
  read_choice();
  // Escape or Enter can end the choice too; only a key the font can show is echoed.
  con.print_line(key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 ? key : "");
  switch (static_cast<int>(text_value(key))) {
    case 2:
      return_to_menu();
    case 3:
      block.student_name[1].clear();
      return_to_menu();
    case 4:
      con.end_program();
    default:
      restart_program();
  }
}

}  // namespace slate
