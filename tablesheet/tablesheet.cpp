// SPDX-License-Identifier: GPL-3.0-or-later
// The facts tables, the shuffle, and the screens: opening screen, menu, confirmation.
#include "tablesheet/tablesheet.h"

#include <algorithm>
#include <cmath>

#include "common/key_texts.h"
#include "common/spoken.h"
#include "data/data_lists.h"
#include "generated/art/sheet_title.h"
#include "generated/art/sheet_title_languages.h"
#include "generated/suite_programs.h"

namespace slate {

namespace {
std::string bare(int v) { return std::to_string(v); }
}  // namespace

Tablesheet::Tablesheet(Console& console, HandoverBlock& handover) : Program(console, handover, tablesheet_flavour) {}

const DataList& tablesheet_data() {
  static LanguageLists lists;
  return in_current_language(lists, [] {
    DataList l;
    l.label("menu");
    for (const char* m : {// TRANSLATORS: field: rows 14-16, column 16, 25 cells, 1 row each. A choice, after
                          // its number and ". ".
                          tr("Multiplication Facts"),
                          // TRANSLATORS: field: rows 14-16, column 16, 25 cells, 1 row each. A choice.
                          tr("Division Facts"),
                          // TRANSLATORS: field: rows 14-16, column 16, 25 cells, 1 row each. A choice.
                          tr("Exit Program")})
      l.add(std::string(m));
    l.label("multiplication");
    for (int a = 0; a <= 9; ++a)
      for (int b = 0; b <= 9; ++b) {
        l.add(a);
        l.add(b);
      }
    l.label("division");
    for (int a = 1; a <= 9; ++a)
      for (int b = 1; b <= 9; ++b) {
        l.add(a);
        l.add(b);
      }
    l.label("title");
    add_title_words(l, art::sheet_title_words_in(current_language()));
    return l;
  });
}

const DataList* Tablesheet::data_list() const { return &tablesheet_data(); }

void Tablesheet::build_title_picture() {
  // In an array of 801 words, the top two rows empty; the same words in both worksheet printers.
  load_title_picture(801, art::sheet_title);
}

void Tablesheet::build_tables() {
  con.restore_data("menu");
  for (int i = 1; i <= 3; ++i) facts_menu_items[static_cast<std::size_t>(i)] = con.read_string();
  con.restore_data("multiplication");
  for (int i = 1; i <= 100; ++i) {
    MultiplicationFact& f = multiplication_facts[static_cast<std::size_t>(i)];
    f.top = static_cast<int>(con.read_number());
    f.bottom = static_cast<int>(con.read_number());
    f.product = f.top * f.bottom;
  }
  con.restore_data("division");
  for (int i = 1; i <= 81; ++i) {
    DivisionFact& f = division_facts[static_cast<std::size_t>(i)];
    f.divisor = static_cast<int>(con.read_number());
    f.quotient = static_cast<int>(con.read_number());
    f.dividend = f.divisor * f.quotient;
    f.bare_divisor = bare(f.divisor);
    f.bare_quotient = bare(f.quotient);
    f.bare_dividend = bare(f.dividend);
  }
}

void Tablesheet::make_shuffle(int n) {
  n = std::clamp(n, 1, 100);
  for (int k = 1; k <= n; ++k) {
    shuffle_taken[static_cast<std::size_t>(k)] = false;
    shuffle_order[static_cast<std::size_t>(k)] = 0;
  }
  for (int k = 1; k <= n; ++k) {
    int r;
    do r = static_cast<int>(std::floor(con.random_fraction() * n)) + 1;
    while (shuffle_taken[static_cast<std::size_t>(r)]);
    shuffle_taken[static_cast<std::size_t>(r)] = true;
    shuffle_order[static_cast<std::size_t>(k)] = r;
  }
}

// The program has no restart, so its set-up runs once: the title picture in start_up,
// the tables here, before the first screen.
void Tablesheet::main_flow() {
  build_tables();
  for (;;) {
    show_opening();
    continue_prompt();  // space and Escape alike go on to the menu
    int choice = read_menu_choice();
    if (choice == 3) {
      text_row = 18;  // "Loading Menu..." goes on the row of the choice prompt
      return_to_menu();
    }
    clear_rows_from(11);
    worksheet_run(choice);
  }
}

void Tablesheet::show_opening() {
  // TRANSLATORS: field: from row 11, column 4, 36 cells, 5 rows (double spaced).
  show_opening_messages(tr("This program makes Worksheets for the Basic Multiplication and Division Facts."),
                        // TRANSLATORS: field: after the first message, column 4, 36 cells, 3 rows.
                        tr("Your printer must be on to use this program."));
}

int Tablesheet::read_menu_choice() {
  clear_rows_from(11);
  // TRANSLATORS: field: row 12, column 10, 30 cells, 1 row.
  con.print_line_at(12, 10, tr("Which do you want:"));
  for (int i = 1; i <= 3; ++i) {
    con.print_line_at(
        13 + i, 13,
        block.menu_labels[static_cast<std::size_t>(i)] + ". " + facts_menu_items[static_cast<std::size_t>(i)]);
  }
  // TRANSLATORS: field: row 18, column 10, 29 cells, 1 row. The key typed follows it.
  con.print_at(18, 10, tr("Your choice (1-3) "));
  low_key = "1";
  high_key = "3";
  con.say(spoken_choose());
  read_digit();
  con.print_line(key);
  return digit_value;
}

void Tablesheet::worksheet_run(int choice) {
  clear_rows_from(12);
  show_message_at(12, 4, 36,
                  // TRANSLATORS: field: row 12, column 4, 36 cells, 3 rows.
                  choice == 1 ? tr("The Multiplication Facts Worksheet will have 72 problems on it.")
                              // TRANSLATORS: field: row 12, column 4, 36 cells, 3 rows.
                              : tr("The Division Facts Worksheet will have 63 problems on it."),
                  true);
  // TRANSLATORS: field: row 16, column 4, 36 cells, 3 rows.
  show_message_at(16, 4, 36, tr("If this is not what you want, press <ESC> to restart the program."), true);
  con.say(spoken_sheet_size(choice == 1 ? 72 : 63));
  continue_prompt();
  if (key == escape) return;  // nothing is printed
  if (choice == 1)
    print_multiplication_worksheet();
  else
    print_division_facts_worksheet();
}

}  // namespace slate
