// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu.h"

#include <array>
#include <vector>

#include "common/key_texts.h"
#include "common/language.h"
#include "common/notation.h"
#include "common/record_text.h"
#include "common/spoken.h"
#include "common/utf8.h"
#include "menu/handover.h"

namespace slate {

// Rows 11, 13, ... up to 19 hold the programs, rows 20 and 21 the teacher's line; row 22 the
// choice after them.
static_assert(!MenuProgram::entries.empty() && MenuProgram::entries.size() <= 5,
              "the menu has rows for five programs and the teacher's line");

namespace {
// Both take only what scores.DAT's character set holds: any other letter beeps, as any
// key the field refuses does, and is never kept as something else.
bool name_char(char32_t c) { return record_letter(c) || c == '-' || c == '\''; }
bool label_char(char32_t c) { return record_character(c); }

// TEXT without its last character (all the bytes of it).
void drop_last_character(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

// The menu program is this suite's own: it reads keys like the worksheet printers
// (silently, no skip counts) and centres like the tutors.
const Flavour menu_flavour{
    .name = "menu",
    .title = {.corner_y = 5},
};

// How the teacher's line names the lesson of each tutor the teacher can set, in its test
// modes 3 and 4.
struct SetWork {
  const char* program;
  std::array<const char*, 2> lessons;
};
constexpr SetWork set_work[] = {
    {"longquo",
     {// TRANSLATORS: {lesson} of the teacher's line on the menu: the tutor, then the mode.
      marked("set lesson", "Long division, step by step"),
      // TRANSLATORS: {lesson} of the teacher's line on the menu: the tutor, then the mode.
      marked("set lesson", "Long division, answers only")}},
    {"pointquo",
     {// TRANSLATORS: {lesson} of the teacher's line on the menu: the tutor, then the mode.
      marked("set lesson", "Decimals, step by step"),
      // TRANSLATORS: {lesson} of the teacher's line on the menu: the tutor, then the mode.
      marked("set lesson", "Decimals, answers only")}},
    {"groupquo",
     {// TRANSLATORS: {lesson} of the teacher's line on the menu: the tutor, then the mode.
      marked("set lesson", "Division facts, on your own"),
      // TRANSLATORS: {lesson} of the teacher's line on the menu: the tutor, then the mode.
      marked("set lesson", "Division facts, speed drill")}},
};
const SetWork* set_work_of(const std::string& program) {
  for (const SetWork& w : set_work)
    if (program == w.program) return &w;
  return nullptr;
}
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
  // TRANSLATORS: field: row 6, centred, 22 cells, 1 row. The line under the suite's name, left of
  // the emblem.
  centre_text = tr("Division for children");
  center_text();
}

std::string MenuProgram::edit_line(int row, int column, std::size_t limit, bool (*allowed)(char32_t)) {
  std::string text;
  const auto cells = [&] { return static_cast<std::size_t>(text_cells(text)); };
  for (;;) {
    con.print_at(row, column, text + "_" + std::string(limit - cells(), ' '));
    wait_key();
    if (key == escape) con.end_program();
    if (key == enter) {
      // Trailing blanks would make another child of the same class in the results file.
      std::string trimmed = trim_trailing_blanks(text);
      if (!trimmed.empty()) {
        text = trimmed;
        break;
      }
      con.beep();
    } else if (key == backspace) {
      if (text.empty())
        con.beep();
      else
        drop_last_character(text);
    } else if (const char32_t c = typed_character(key); c && allowed(c) && cells() < limit) {
      text += key;
    } else {
      con.beep();
    }
  }
  con.print_at(row, column, text + std::string(limit + 1 - cells(), ' '));
  return text;
}

void MenuProgram::ask_identity() {
  // TRANSLATORS: field: row 10, column 3, 19 cells, 1 row. The name is typed after it, at column 23.
  con.print_at(10, 3, tr("What is your name?"));
  con.say(spoken_ask_name());
  // TRANSLATORS: field: row 12, column 3, 38 cells, 1 row.
  con.print_at(12, 3, tr("(up to 7 letters, then Enter)"));
  block.student_name[1] = edit_line(10, 23, max_name_length, name_char);
  con.fill_box(0, 88, 319, 103, 0);
  // TRANSLATORS: field: row 14, column 3, 19 cells, 1 row. The class is typed after it, at column 23.
  con.print_at(14, 3, tr("What is your class?"));
  con.say(spoken_ask_class());
  // TRANSLATORS: field: row 16, column 3, 38 cells, 1 row.
  con.print_at(16, 3, tr("(up to 15 characters, then Enter)"));
  block.student_label[1] = edit_line(14, 23, max_label_length, label_char);
  block.student_record[1] = 0;
  look_up_assignment();
}

void MenuProgram::look_up_assignment() {
  block.assignment = {};
  block.assignment_chosen = block.assignment_done = false;
  if (!con.find_assignment) return;
  AssignedLesson a = con.find_assignment(block.student_label[1], block.student_name[1]);
  // Only work the menu can start and name is offered.
  if (a.id != 0 && set_work_of(a.program) && (a.mode == 3 || a.mode == 4)) block.assignment = a;
}

bool MenuProgram::offers_assignment() const {
  return block.assignment.id != 0 && !block.assignment_done && !assignment_put_off;
}

void MenuProgram::show_assignment() {
  const AssignedLesson& a = block.assignment;
  const SetWork& work = *set_work_of(a.program);
  const auto problems = static_cast<unsigned long>(a.problems);
  // TRANSLATORS: field: row 20, column 1, 40 cells, 2 rows, each row filled to its last cell. The
  // work the teacher set; Enter starts it. {lesson} is a text of context "set lesson", {problems}
  // the number of problems (2 to 20).
  const char* line = tr_n("Your teacher set: {lesson}, {problems} problem. Enter starts it.",
                          "Your teacher set: {lesson}, {problems} problems. Enter starts it.", problems);
  std::string rest = fill(line, {{"lesson", trc("set lesson", work.lessons[static_cast<std::size_t>(a.mode - 3)])},
                                 {"problems", std::to_string(a.problems)}});
  // Read aloud as it stands: plain words and a count, nothing a voice reads badly.
  con.say(rest);
  // Broken after a blank or a hyphen, as a message is, but each row to its last cell: the
  // two free rows hold the whole line.
  for (int row = 20; row <= 21 && !rest.empty(); ++row) {
    std::vector<std::size_t> starts;  // where each of the first 41 cells begins
    for (std::size_t at = 0; at < rest.size() && starts.size() < 41; next_code_point(rest, at)) starts.push_back(at);
    std::size_t shown = rest.size(), next = rest.size();
    if (text_cells(rest) > 40) {
      // The last blank of the first 41 cells, or hyphen of the first 40.
      std::size_t k = starts.size();
      while (k > 0 && rest[starts[k - 1]] != ' ' && (rest[starts[k - 1]] != '-' || k > 40)) --k;
      if (k == 0) {
        shown = next = starts[40];  // one word longer than the row, which the catalogs' check refuses
      } else {
        next = starts[k - 1] + 1;
        shown = rest[starts[k - 1]] == ' ' ? starts[k - 1] : next;
      }
    }
    con.print_at(row, 1, rest.substr(0, shown));
    rest = rest.substr(next);
  }
}

void MenuProgram::show_list() {
  draw_title();
  // TRANSLATORS: field: row 9, column 3, 38 cells, 1 row. {name} is the child's name (up to 7 letters).
  con.print_at(9, 3, fill(tr("Hello, {name}!  What shall we do?"), {{"name", block.student_name[1]}}));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    con.print_at(11 + 2 * static_cast<int>(i), 5, block.menu_labels[i + 1] + ". " + tr(entries[i].title));
  }
  // The choice after the programs' numbers.
  const std::string someone_else = std::to_string(entries.size() + 1);
  // TRANSLATORS: field: row 22, column 3, 38 cells, 1 row. {choice} is the key for another child;
  // ESC is the Escape key.
  con.print_at(22, 3, fill(tr("{choice}. Someone else    ESC. Leave Slate"), {{"choice", someone_else}}));
  if (offers_assignment()) show_assignment();
  // TRANSLATORS: field: row 24, column 3, 36 cells, 1 row. {last} is the highest choice.
  con.print_at(24, 3, fill(tr("Your choice (1-{last})? "), {{"last", someone_else}}));
  con.say(spoken_hello(block.student_name[1]));
  // The key that changes the language is said only in a translated language: the menu's
  // screen in English stays as it has always been drawn.
  if (notation_changed) {
    const int row = con.cursor_row(), column = con.cursor_column();
    // TRANSLATORS: field: row 25, column 3, 38 cells, 1 row. "/" is the key that changes how the
    // programs write a division; {layout} is the way now chosen (the texts of context "layout").
    const char* text = tr("/ changes the layout: {layout}");
    con.print_at(25, 3, fill(text, {{"layout", trc("layout", notation_name(block.notation).shown)}}));
    con.set_cursor(row, column);
  } else if (current_language() != "en") {
    const int row = con.cursor_row(), column = con.cursor_column();
    // TRANSLATORS: field: row 25, column 3, 38 cells, 1 row. "+" is the key that changes the
    // language; {language} is the name of the one now in use.
    con.print_at(25, 3, fill(tr("+ changes the language: {language}"), {{"language", current_language_name()}}));
    con.set_cursor(row, column);
  }
  show_speech_key();
  for (;;) {
    wait_key();
    if (offers_assignment() && key == enter) {
      block.assignment_chosen = true;
      start_with_loading(block.assignment.program);
    }
    if (offers_assignment() && key == escape) {
      // The set work waits for another time: the list as it is without it.
      assignment_put_off = true;
      return;
    }
    if (key == escape) con.end_program();
    if (key == "+") {
      next_language();
      return;
    }
    if (key == "/") {
      change_notation();
      return;
    }
    if (key == "*" && con.speech_key_on_menu) {
      con.set_speaking(!con.speaking());
      // The line before goes (in English all of it, once reading aloud is off).
      const int row = con.cursor_row(), column = con.cursor_column();
      con.print_at(23, 3, std::string(38, ' '));
      con.set_cursor(row, column);
      show_speech_key();
      con.say(spoken_hello(block.student_name[1]));
      continue;
    }
    if (key == someone_else) {
      block.student_name[1].clear();
      block.student_label[1].clear();
      return;
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] - '1' < static_cast<int>(entries.size())) {
      con.print_text(key);
      start_with_loading(entries[static_cast<std::size_t>(key[0] - '1')].program);
    }
    con.beep();
  }
}

void MenuProgram::show_speech_key() {
  // Like the language's key, the line stands in English only once reading aloud is on: the
  // menu's screen in English, reading aloud off, stays as it has always been drawn.
  if (!con.speech_key_on_menu || (current_language() == "en" && !con.speaking())) return;
  const int row = con.cursor_row(), column = con.cursor_column();
  // TRANSLATORS: field: row 23, column 3, 38 cells, 1 row. "*" is the key that switches reading
  // aloud on and off; the line says it is on now.
  const char* on = tr("* reads aloud: on");
  // TRANSLATORS: field: row 23, column 3, 38 cells, 1 row. "*" is the key that switches reading
  // aloud on and off; the line says it is off now.
  const char* off = tr("* reads aloud: off");
  con.print_at(23, 3, con.speaking() ? on : off);
  con.set_cursor(row, column);
}

void MenuProgram::start_with_loading(const std::string& program) {
  // The longer titles would run past column 40.
  if (current_language() != "en" || notation_changed) con.print_at(25, 3, std::string(38, ' '));
  // TRANSLATORS: field: row 25, column 3, 38 cells, 1 row. Said while a program starts.
  con.print_at(25, 3, tr("Loading..."));
  con.start_program(program);
}

std::string MenuProgram::current_language_name() {
  for (const Catalog* c : languages())
    if (c->code == current_language()) return std::string(c->name);
  return current_language();
}

void MenuProgram::next_language() {
  const auto& all = languages();
  std::size_t i = 0;
  while (i < all.size() && all[i]->code != current_language()) ++i;
  const Catalog& next = *all[(i + 1) % all.size()];
  set_language(next);
  // The texts the menu hands over are in the language they were filled in.
  fill_handover(block);
  // A window remembers the choice for the next run.
  // (English, when the language's texts could not be had.)
  con.event(EventKind::language, current_language());
  notation_changed = false;
}

void MenuProgram::change_notation() {
  block.notation = next_notation(block.notation);
  notation_changed = true;
  // The window and the page remember it, and a later change of language no longer changes it.
  con.event(EventKind::notation, notation_name(block.notation).name);
}

void MenuProgram::main_flow() {
  for (;;) {
    // Work set with no free choice after it is all its child does here: the next child's turn.
    if (block.assignment_done && !block.assignment.free_after) {
      block.student_name[1].clear();
      block.student_label[1].clear();
    }
    if (block.student_name[1].empty()) {
      draw_title();
      ask_identity();
    }
    show_list();
  }
}

}  // namespace slate
