#include "menu/menu.h"

#include <cctype>

namespace slate {

const std::array<MenuProgram::Entry, 5> MenuProgram::entries{{
    {"longquo", "Long division"},
    {"pointquo", "Long division with decimals"},
    {"groupquo", "Division facts and Speed Drill"},
    {"quosheet", "Print long-division worksheets"},
    {"tablesheet", "Print facts worksheets"},
}};

namespace {
bool name_char(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '\''; }
bool label_char(char c) { return c >= 32 && c < 127; }
}  // namespace

MenuProgram::MenuProgram(Console& console, HandoverBlock& handover) : Program(console, handover, menu_flavour) {}

void MenuProgram::draw_title() {
  con.clear_screen();
  con.put_picture(250, 5, block.corner_picture, PutMode::replace);
  text_row = 3;
  centre_text = "S L A T E";
  center_text();
  draw_frame();
  text_row = 6;
  centre_text = "Division for children";
  center_text();
}

std::string MenuProgram::edit_line(int row, int column, std::size_t limit, bool (*allowed)(char)) {
  std::string text;
  for (;;) {
    con.set_cursor(row, column);
    con.print_text(text + "_" + std::string(limit - text.size(), ' '));
    wait_key();
    if (key == "\x1b") con.end_program();
    if (key == "\r") {
      // Trailing blanks would make another child of the same class in the results file.
      std::string trimmed = trim_trailing_blanks(text);
      if (!trimmed.empty()) {
        text = trimmed;
        break;
      }
      con.beep();
    } else if (key == "\b") {
      if (text.empty()) con.beep();
      else text.pop_back();
    } else if (key.size() == 1 && allowed(key[0]) && text.size() < limit) {
      text += key;
    } else {
      con.beep();
    }
  }
  con.set_cursor(row, column);
  con.print_text(text + std::string(limit + 1 - text.size(), ' '));
  return text;
}

void MenuProgram::ask_identity() {
  con.set_cursor(10, 3);
  con.print_text("What is your name?");
  con.set_cursor(12, 3);
  con.print_text("(up to 7 letters, then Enter)");
  block.student_name[1] = edit_line(10, 23, max_name_length, name_char);
  con.fill_box(0, 88, 319, 103, 0);
  con.set_cursor(14, 3);
  con.print_text("What is your class?");
  con.set_cursor(16, 3);
  con.print_text("(up to 15 characters, then Enter)");
  block.student_label[1] = edit_line(14, 23, max_label_length, label_char);
  block.student_record[1] = 0;
}

void MenuProgram::show_list() {
  draw_title();
  con.set_cursor(9, 3);
  con.print_text("Hello, " + block.student_name[1] + "!  What shall we do?");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    con.set_cursor(11 + 2 * static_cast<int>(i), 5);
    con.print_text(block.menu_labels[i + 1] + ". " + entries[i].title);
  }
  con.set_cursor(22, 3);
  con.print_text("6. Someone else    ESC. Leave Slate");
  con.set_cursor(24, 3);
  con.print_text("Your choice (1-6)? ");
  for (;;) {
    wait_key();
    if (key == "\x1b") con.end_program();
    if (key == "6") {
      block.student_name[1].clear();
      block.student_label[1].clear();
      return;
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '5') {
      con.print_text(key);
      const Entry& e = entries[static_cast<std::size_t>(key[0] - '1')];
      con.set_cursor(25, 3);
      con.print_text("Loading...");  // the longer titles would run past column 40
      con.start_program(e.program);
    }
    con.beep();
  }
}

void MenuProgram::main_flow() {
  for (;;) {
    if (block.student_name[1].empty()) {
      draw_title();
      ask_identity();
    }
    show_list();
  }
}

}  // namespace slate
