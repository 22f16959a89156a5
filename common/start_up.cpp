// SPDX-License-Identifier: GPL-3.0-or-later
// A program's life: start_up, the title screen, restart without the once-only set-up, and
// the way back to the menu program.
#include "common/program.h"

namespace slate {

Program::Program(Console& console, HandoverBlock& handover, const Flavour& flavour)
    : con(console), block(handover), flavour(flavour) {
  pause_seconds = flavour.screen.initial_pause_seconds;
}

void Program::run() {
  con.load_data(data_list());
  restart_pending = 0;
  for (;;) {
    try {
      start_up();
      take_assignment();
      main_flow();
      return;
    } catch (const RestartProgram&) {
      // the closing menu chose to start again: set-up once more, with restart_pending set
    }
  }
}

// Without the tutor flag, every pass seeds and builds the title picture. A tutor's restart stops
// early, at one of two places chosen by restart_skips_seed: before everything, so the random
// sequence runs on, or after reading the student again and seeding anew.
void Program::start_up() {
  if (!flavour.start_up.tutor) {
    con.hide_key_labels();
    con.seed_random(con.seconds_since_midnight());
    build_title_picture();
    return;
  }
  if (restart_pending == 1 && flavour.start_up.restart_skips_seed) return;
  if (flavour.start_up.restart_skips_seed) {
    con.hide_key_labels();
    con.seed_random(con.seconds_since_midnight());
  }
  student_name = block.student_name[1];
  student_label = block.student_label[1];
  student_record_number = block.student_record[1];
  if (!flavour.start_up.restart_skips_seed) {
    con.hide_key_labels();
    con.seed_random(con.seconds_since_midnight());
    if (restart_pending == 1) return;
  }
  // The names are read from the current place in the data, so this must come before
  // load_title_picture moves it to "title".
  if (flavour.start_up.mode_names_from_data)
    for (int i = 1; i <= 4; ++i) mode_names[static_cast<std::size_t>(i)] = con.read_string();
  else
    mode_names = block.mode_names;
  if (flavour.screen.initial_pause_seconds > 0) pause_seconds = 2;
}

void Program::take_assignment() {
  assigned_lesson = {};
  assigned_answers.clear();
  const AssignedLesson& a = block.assignment;
  if (!flavour.start_up.tutor || a.id == 0 || a.program != flavour.name) return;
  if (!block.assignment_chosen && !(block.assignment_done && !a.free_after)) return;
  block.assignment_chosen = false;
  assigned_lesson = a;
  assigned_answers = assignment_answers(a);
}

// The two header words are written first, so a range that covers them replaces them; words in no
// range stay 0. `words` must be at least 2 and reach past every range, because a number cut off at
// the end would be read into the next range instead.
void Program::load_title_picture(std::size_t words, const PictureWords& picture) {
  title_picture.assign(words, 0);
  title_picture[0] = static_cast<std::uint16_t>(picture.width * 2);
  title_picture[1] = static_cast<std::uint16_t>(picture.height);
  con.restore_data("title");
  for (const WordRange& r : picture.ranges)
    for (int w = r.first; w <= r.last && w < static_cast<int>(words); ++w)
      title_picture[static_cast<std::size_t>(w)] = static_cast<std::uint16_t>(con.read_number());
}

void Program::show_title() {
  if (flavour.start_up.tutor && restart_pending == 0) build_title_picture();
  con.clear_screen();
  con.put_picture(flavour.title.corner_x, flavour.title.corner_y, block.corner_picture, flavour.title.corner_mode);
  if (flavour.title.x >= 0) con.put_picture(flavour.title.x, flavour.title.y, title_picture, flavour.title.mode);
  if (flavour.title.clear_row > 0) {
    clear_rows_from(flavour.title.clear_row);
  }
}

void Program::show_opening_messages(const std::string& first, const std::string& second) {
  show_title();
  show_message_at(11, 4, 36, first, false);
  // Placed from the row where the first message ended, so the order of the two calls matters.
  show_message_at(message_end_row + 3, 4, 36, second, false);
}

void Program::restart_program() {
  clear_rows_from(8);
  restart_pending = 1;
  throw RestartProgram{};
}

void Program::return_to_menu() {
  con.set_cursor(text_row + flavour.menu.row_offset, flavour.menu.column);
  // TRANSLATORS: field: row 21, column 5, 36 cells, 1 row. Said while the menu starts.
  const char* loading = tr("Loading Menu...");
  if (flavour.menu.text_ends_line)
    con.print_line(loading);
  else
    con.print_text(loading);
  if (flavour.menu.cursor_home) con.set_cursor(1, 1);
  con.start_program(flavour.menu.program);
}

}  // namespace slate
