// SPDX-License-Identifier: GPL-3.0-or-later
// The screens of the worksheet printer: opening screen, options form, confirmation.
#include "quosheet/quosheet.h"

#include "common/key_texts.h"
#include "common/spoken.h"
#include "data/data_lists.h"
#include "generated/art/sheet_title.h"
#include "generated/art/sheet_title_languages.h"
#include "generated/suite_programs.h"

namespace slate {

Quosheet::Quosheet(Console& console, HandoverBlock& handover) : Program(console, handover, quosheet_flavour) {}

const DataList& quosheet_data() {
  static LanguageLists lists;
  return in_current_language(lists, [] { return modes_and_title({}, art::sheet_title_words_in(current_language())); });
}

const DataList* Quosheet::data_list() const { return &quosheet_data(); }

void Quosheet::build_title_picture() {
  // In an array of 801 words, the top two rows empty; the same words in both worksheet printers.
  load_title_picture(801, art::sheet_title);
}

void Quosheet::main_flow() {
  for (;;) {
    show_opening();
    continue_prompt();
    if (key == escape) return_to_menu();
    WorksheetOptions options = ask_options();
    clear_rows_from(21);
    // TRANSLATORS: field: row 21, column 8, 33 cells, 1 row. Said while the worksheet prints.
    con.print_line_at(21, 8, tr("Working on Division Worksheet"));
    print_division_worksheet(options);
  }
}

void Quosheet::show_opening() {
  // TRANSLATORS: field: from row 11, column 4, 36 cells, 3 rows (double spaced).
  show_opening_messages(tr("This program makes Division Worksheets."),
                        // TRANSLATORS: field: after the first message, column 4, 36 cells, 3 rows.
                        tr("Your printer must be on to print the worksheet."));
}

// The row travels in the shared text_row, which keeps this value after the call.
void Quosheet::mark_row(int r) {
  text_row = r;
  draw_mark();
}

// Printing the "?" moves the cursor on, so it is set back for the answer to overwrite the mark.
void Quosheet::ask_at(int row, int column) {
  con.print_at(row, column, "?");
  con.set_cursor(row, column);
}

WorksheetOptions Quosheet::ask_options() {
  for (;;) {
    WorksheetOptions o;
    clear_rows_from(10);
    // TRANSLATORS: field: row 10, column 4, 37 cells, 1 row.
    con.print_line_at(10, 4, tr("How many digits:"));
    // TRANSLATORS: field: row 11, column 7, 27 cells, 1 row. The answer is typed at column 35.
    con.print_line_at(11, 7, tr("In the dividend? (3-5)"));
    mark_row(11);
    // TRANSLATORS: field: row 13, column 7, 27 cells, 1 row. The answer is typed at column 35.
    con.print_line_at(13, 7, tr("In the divisor? (1-2)"));
    mark_row(13);
    // TRANSLATORS: field: row 15, column 4, 30 cells, 1 row. The answer is typed at column 35.
    con.print_line_at(15, 4, tr("How many problems? (3-18) "));
    mark_row(15);
    // TRANSLATORS: field: row 16, column 6, 34 cells, 1 row.
    con.print_line_at(16, 6, tr("(Multiples of 3 please!)"));
    // TRANSLATORS: field: row 18, column 4, 30 cells, 2 rows. (Y/N): the keys of "yes key" and "no key".
    show_message_at(18, 4, 30, tr("Should all the problems have the same divisor?  (Y/N) "), true);
    mark_row(19);

    ask_at(11, 35);
    con.say(spoken_dividend_digits(3, 5));
    low_key = "3";
    high_key = "5";
    read_answer_digit();
    con.print_line(key);
    o.dividend_digits = digit_value;

    ask_at(13, 35);
    con.say(spoken_divisor_digits(1, 2));
    low_key = "1";
    high_key = "2";
    read_answer_digit();
    con.print_line(key);
    o.divisor_digits = digit_value;

    o.problem_count = read_problem_count();

    ask_at(19, 35);
    con.say(spoken_same_divisor());
    ask_yes_no();
    o.same_divisor = key == "y";

    // TRANSLATORS: field: row 21, column 4, 30 cells, 1 row. (Y/N): the keys of "yes key" and "no key".
    con.print_line_at(21, 4, tr("Is this correct? (Y/N) "));
    mark_row(21);
    ask_at(21, 35);
    con.say(spoken_is_this_right());
    ask_yes_no();
    if (key == "y") return o;
  }
}

int Quosheet::read_problem_count() {
  int count = 0;
  for (;;) {
    ask_at(15, 34);
    con.say(spoken_sheet_problem_count(3, 18));
    read_digit();
    if (digit_value == 2) continue;  // never a count of its own: wait for a new first digit
    con.print_text(key);
    count = digit_value;
    if (digit_value <= 1) {
      read_digit();
      con.print_text(key);
      count = count * 10 + digit_value;
    }
    break;
  }
  int rows = count / 3;
  if (count > rows * 3) {
    rows += 1;
    count = 3 * rows;
    con.beep();
    pause_for(0.5);
    con.set_cursor(15, 33);
    con.print_number(count);
    con.print_line();
  }
  return 3 * rows;
}

}  // namespace slate
