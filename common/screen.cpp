// SPDX-License-Identifier: GPL-3.0-or-later
// Screen furniture shared by the programs: frames, clearing, pauses, the score box and
// the prompts at the bottom of the screen.
#include <cmath>

#include "common/key_texts.h"
#include "common/program.h"
#include "common/spoken.h"
#include "common/utf8.h"

namespace slate {

void Program::draw_frame() {
  int t = (text_row - 1) * 8, l = (text_column - 1) * 8;
  int n = text_cells(centre_text);
  for (int i = 1; i <= 3; ++i) con.draw_box(l - 8 + i, t - 3 - i, l + 8 * n + 4 - i, t + 8 + i, i);
}

// Row 8 starts at pixel 56. The flavour's floor wins when it is lower on the screen, so what
// stands above it survives a small clear_row.
void Program::clear_rows_from() {
  int y = clear_row * 8 - 8;
  if (y < flavour.screen.clear_floor_y) y = flavour.screen.clear_floor_y;
  clear_from_pixel_row(y);
}

void Program::clear_rows_from(int row) {
  clear_row = row;
  clear_rows_from();
}

void Program::clear_from_pixel_row(int y) { con.fill_box(0, y, 320, flavour.screen.clear_bottom_y, 0); }

void Program::clear_text_row() {
  int r = erase_row;
  con.fill_box(0, 8 * r - 8, 190, 8 * r, 0);
}

// Groupquo overrides this with its own area and no pause.
void Program::clear_message_area() {
  con.fill_box(0, 60, 319, 75, 0);
  if (mode < 3) pause_for(0.75);
}

void Program::draw_mark() {
  int r = text_row;
  con.fill_box(256, 8 * r, 288, 8 * r + 1, 2);
}

// Uses up pause_seconds: the length holds for one pause and goes back to 2 at the end. A fixed
// length in the flavour wins even over one given to pause_for.
void Program::pause() {
  if (flavour.screen.fixed_pause_seconds > 0) pause_seconds = flavour.screen.fixed_pause_seconds;
  double length = pause_seconds;
  // Measured on the clock. The clock goes back to 0 at midnight: a reading below the last
  // one means the day turned, and the time before it still counts.
  double last = con.seconds_since_midnight();
  // The target must be a time of day too: 2 seconds from 86399 end at 1, not at 86401.
  double end = last + length;
  con.pause_until(end >= 86400 ? end - 86400 : end);
  double waited = 0;
  // Adds up the time that has really passed, so a pause_until that comes back early does not
  // shorten the pause. From 86399.5 to 0.5 the step is -86399, which becomes 1.
  while (waited < length) {
    double now = con.seconds_since_midnight();
    double step = now - last;
    if (step < 0) step += 86400;
    waited += step;
    last = now;
  }
  pause_seconds = 2;
}

void Program::pause_for(double seconds) {
  pause_seconds = seconds;
  pause();
}

void Program::short_pause() { pause_for(0.1); }
void Program::half_pause() { pause_for(0.5); }

void Program::draw_score_box() {
  con.draw_box(248, 6, 305, 38, 3);
  // TRANSLATORS: field: row 2, column 33, 5 cells, 1 row. The heading of the score box, inside its frame.
  const std::string heading = tr("SCORE");
  con.print_line_at(2, 33, heading);
  // These two fill the holes of the English letters; in another word they would land
  // anywhere in its letters.
  if (heading == "SCORE") {
    con.paint_area(283, 10, 2, 3);
    con.paint_area(275, 11, 2, 3);
  }
  con.paint_area(292, 20, 2, 3);
  con.fill_box(253, 17, 300, 33, 0);
  show_score();
}

void Program::show_score() { con.print_line_at(4, 33, format_using("####", score)); }

void Program::bottom_prompt(const std::string& text) {
  clear_from_pixel_row(170);
  text_row = 23;
  centre_text = text;
  center_text();
  draw_frame();
}

void Program::restart_prompt() {
  // TRANSLATORS: field: row 23, centred, 40 cells, 1 row.
  bottom_prompt(tr("Press <ESC> to start again."));
  con.say(spoken_restart_prompt());
}

void Program::skip_count_prompt() {
  // TRANSLATORS: field: row 23, centred, 40 cells, 1 row. C is the key that asks for the table of multiples.
  bottom_prompt(tr("Press 'C' for a skip count."));
}

void Program::continue_prompt() {
  if (flavour.prompt.clear_y >= 0) clear_from_pixel_row(flavour.prompt.clear_y);
  if (flavour.prompt.fill_top >= 0) con.fill_box(0, flavour.prompt.fill_top, 319, flavour.prompt.fill_bottom, 0);
  con.put_picture(flavour.prompt.x, flavour.prompt.y, block.prompt_picture, flavour.prompt.mode);
  con.say(spoken_go_on());
  bool tune = false;
  if (flavour.prompt.tune == Tune::success_in_teaching_modes && mode < 3) {
    play_success_tune();
    tune = true;
  } else if (flavour.prompt.tune == Tune::prompt_tune_outside_test_modes && mode != 3 && mode != 4) {
    con.play_tune("mb L30 n35n40n45");
    tune = true;
  }
  if (tune && flavour.prompt.tune_pause_seconds > 0) pause_for(flavour.prompt.tune_pause_seconds);
  if (flavour.prompt.keys == PromptKeys::wait_space_or_esc) {
    wait_space_or_esc();
  } else {
    for (;;) {
      key = con.poll_key();
      if (key == " ") break;
      if (key == escape) {
        if (flavour.prompt.esc_ends_lesson) throw LessonEscape{};
        break;
      }
      if (key.empty()) con.wait_key();
    }
  }
  if (flavour.prompt.after_fill_top >= 0) con.fill_box(0, flavour.prompt.after_fill_top, 319, 199, 0);
  if (flavour.prompt.after_clear_row > 0) {
    clear_rows_from(flavour.prompt.after_clear_row);
  }
}

}  // namespace slate
