// Word-wrapped and centred messages, and the long-division tutors' praise.
#include "common/program.h"

namespace slate {

void Program::show_message() {
  int width = std::max(message_width, 1);
  if (static_cast<int>(message_text.size()) <= width && message_column == 0) {
    centre_text = message_text;
    center_text();
    return;
  }
  text_column = message_column;
  for (;;) {
    con.set_cursor(text_row, text_column);
    if (static_cast<int>(message_text.size()) < width) {
      con.print_text(message_text);
      message_end_row = con.cursor_row();
      message_end_column = con.cursor_column();
      single_spacing = 0;
      return;
    }
    int k = width;
    while (k >= 1 && message_text[static_cast<std::size_t>(k - 1)] != ' ' &&
           message_text[static_cast<std::size_t>(k - 1)] != '-')
      --k;
    if (k < 1) {
      con.print_line("");
      // TRANSLATORS: said when a message holds a word longer than its field; the program stops.
      con.print_text(std::string("\x07") + tr("WORD TOO LONG"));
      con.halt_program();
    }
    bool blank = message_text[static_cast<std::size_t>(k - 1)] == ' ';
    con.print_line(message_text.substr(0, static_cast<std::size_t>(blank ? k : k - 1)));
    message_text = message_text.substr(static_cast<std::size_t>(k));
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
  text_column = flavour.screen.centre_column - static_cast<int>(centre_text.size()) / 2;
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
  } else {
    // TRANSLATORS: field: row 21, column 1, 40 cells, 2 rows. {praise} is a praise word, {name} the
    // child's name.
    message_text = fill(tr("{praise}, {name}!"), {{"praise", word}, {"name", student_name}});
    show_score();
  }
  play_success_tune();
}

void Program::play_success_tune() { con.play_tune(success_tune); }
void Program::play_wrong_tune() { con.play_tune(wrong_tune); }

}  // namespace slate
