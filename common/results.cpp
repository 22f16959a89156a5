// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a tutor lesson: the summary, the child's results in scores.DAT and the
// closing menu.
#include <cmath>
#include <functional>
#include <iostream>

#include "common/key_texts.h"
#include "common/program.h"
#include "common/spoken.h"

namespace slate {

namespace {
// Holds the console by reference, so the callback must not outlive it. The file search calls it
// between blocks, not before the first.
std::function<void()> keep_alive_of(Console& con) {
  return [&con] { con.keep_alive(); };
}
}  // namespace

void Program::end_lesson() {
  clear_rows_from(flavour.results.clear_row);
  text_row = 10;
  if (mode == 3 || mode == 4) {
    int done = std::max(problems_done, 1);
    int percentage = static_cast<int>(std::floor(static_cast<double>(score) / done * 100 + 0.5));
    // TRANSLATORS: field: row 10, column 5, 34 cells, 6 rows. The lesson's summary. {right},
    // {problems} and {percent} come with a blank in front ("You got 4 right in 5 problems"); {name}
    // is the child's name. The plural follows {problems} (a lesson left before its first problem
    // counts as one, as it always has).
    const char* summary = tr_n("You got{right} right in{problems} problem, {name}.  That's{percent}%.",
                               "You got{right} right in{problems} problems, {name}.  That's{percent}%.",
                               static_cast<unsigned long>(std::max(problems_done, 1)));
    show_message_at(text_row, 5, 34,
                    fill(summary, {{"right", number_text(score)},
                                   {"problems", number_text(problems_done)},
                                   {"name", student_name},
                                   {"percent", number_text(percentage)}}),
                    true);
    con.say(spoken_lesson_summary(score, problems_done, student_name, percentage));
    text_row += 2;
    record_results(flavour.results.slot, mode == 3 ? 1 : 2, problems_done, score);
    problems_done = 0;
    mode = 0;
  }
  problem_log.take();  // a lesson of the teaching modes notes none; nothing outlasts the lesson
  score = 0;
  closing_menu();
}

void Program::record_results(int program_slot, int exercise_slot, int problems, int right) {
  RecordOutcome out = record_result(results_file_name, student_label, student_name, program_slot, exercise_slot,
                                    problems, right, keep_alive_of(con));
  student_record_number = out.record_number;
  lesson_results = out.results;
  report_results_error(out.error);
  if (con.on_lesson_recorded)
    con.on_lesson_recorded({results_file_name, student_label, student_name, program_slot, exercise_slot, problems,
                            right, con.current_date(), con.seconds_since_midnight(), problem_log.take(),
                            assigned_lesson.id});
  // The menu offers the child this work no more; a restart plays a lesson of free choice,
  // unless the assignment leaves none.
  if (assigned_lesson.id != 0) block.assignment_done = true;
  assigned_lesson = {};
}

// A child without a record gets an empty one, so write_results then has a number to write to.
void Program::read_results() {
  RecordOutcome out = look_up_results(results_file_name, student_label, student_name, keep_alive_of(con));
  student_record_number = out.record_number;
  lesson_results = out.results;
  report_results_error(out.error);
}

// Replaces the whole record by number without searching, so lesson_results must already hold the
// counts of the other slots too.
void Program::write_results() {
  report_results_error(
      write_results_record(results_file_name, student_record_number, student_label, student_name, lesson_results));
}

void Program::report_results_error(const std::string& error) {
  // The results are all this suite keeps: a failure to keep them is said, not hidden.
  if (error.empty()) return;
  std::cerr << "slate: results not saved: " << error << "\n";
  int row = con.cursor_row(), column = con.cursor_column();
  // TRANSLATORS: field: row 25, column 1, 40 cells, 1 row.
  con.print_at(25, 1, tr("Results not saved: cannot write file."));
  con.set_cursor(row, column);
}

void Program::closing_menu() {
  // TRANSLATORS: field: row 12, column 5, 36 cells, 1 row. The closing menu's question.
  con.print_at(text_row, 5, tr("What do you want to do? "));
  text_row += 2;
  for (int i = 1; i <= 4; ++i) {
    con.print_line_at(
        text_row, 8,
        block.menu_labels[static_cast<std::size_t>(i)] + ". " + block.closing_choices[static_cast<std::size_t>(i)]);
    ++text_row;
  }
  ++text_row;
  problems_done = score = restart_pending = mode = 0;
  // TRANSLATORS: field: row 19, column 5, 34 cells, 1 row. The key typed follows it.
  con.print_at(text_row, 5, tr("Your choice? (1-4) "));
  read_choice();
  // Escape or Enter can end the choice too; only a key the font can show is echoed.
  con.print_line(typed_character(key) ? key : "");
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
