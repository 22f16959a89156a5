// SPDX-License-Identifier: GPL-3.0-or-later
// Word-wrapped and centred messages, and the long-division tutors' praise.
#include <vector>

#include "common/program.h"
#include "common/spoken.h"
#include "common/utf8.h"

namespace slate {

namespace {
// Where each cell of TEXT begins, in bytes, and then the text's end: a message is wrapped
// by the cells it takes on the screen, not by its bytes.
std::vector<std::size_t> cell_starts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < text.size();) {
    starts.push_back(pos);
    next_code_point(text, pos);
  }
  starts.push_back(text.size());
  return starts;
}
}  // namespace

void Program::show_message() {
  int width = std::max(message_width, 1);
  if (text_cells(message_text) <= width && message_column == 0) {
    centre_text = message_text;
    center_text();
    return;
  }
  text_column = message_column;
  for (;;) {
    con.set_cursor(text_row, text_column);
    const std::vector<std::size_t> starts = cell_starts(message_text);
    if (static_cast<int>(starts.size()) - 1 < width) {
      con.print_text(message_text);
      message_end_row = con.cursor_row();
      message_end_column = con.cursor_column();
      single_spacing = 0;
      return;
    }
    int k = width;
    auto cell = [&](int c) { return message_text[starts[static_cast<std::size_t>(c)]]; };
    while (k >= 1 && cell(k - 1) != ' ' && cell(k - 1) != '-') --k;
    if (k < 1) {
      con.print_line("");
      // TRANSLATORS: said when a message holds a word longer than its field; the program stops.
      con.print_text(std::string("\x07") + tr("WORD TOO LONG"));
      con.halt_program();
    }
    bool blank = cell(k - 1) == ' ';
    con.print_line(message_text.substr(0, starts[static_cast<std::size_t>(blank ? k : k - 1)]));
    message_text = message_text.substr(starts[static_cast<std::size_t>(k)]);
    text_row += single_spacing == 1 ? 1 : 2;
  }
}

void Program::show_message_at(int row, int column, int width, const std::string& text, bool single_spaced) {
  text_row = row;
  message_column = column;
  message_width = width;
  message_text = text;
  single_spacing = single_spaced ? 1 : 0;
  show_message();
}

void Program::center_text() {
  text_column = flavour.screen.centre_column - text_cells(centre_text) / 2;
  con.print_at(text_row, text_column, centre_text);
  con.print_line("");
}

void Program::praise_answer() {
  if (mode >= 3) ++score;
  int i = static_cast<int>(con.random_fraction() * 4) + 1;
  const std::string& word = block.praise_words[static_cast<std::size_t>(i)];
  if (mode <= 2) {
    erase_row = work_rows + 17;
    // TRANSLATORS: field: row 17, column 3, 38 cells, 1 row. {praise} is one of the praise words.
    con.print_line_at(erase_row, 3, fill(tr("{praise}!"), {{"praise", word}}));
    con.say(spoken_praise(word));
  } else {
    // TRANSLATORS: field: row 21, column 1, 40 cells, 2 rows. {praise} is a praise word, {name} the
    // child's name.
    message_text = fill(tr("{praise}, {name}!"), {{"praise", word}, {"name", student_name}});
    con.say(spoken_praise(word, student_name));
    show_score();
  }
  play_success_tune();
}

void Program::play_success_tune() { con.play_tune(success_tune); }
void Program::play_wrong_tune() { con.play_tune(wrong_tune); }

}  // namespace slate
