// Where the programs differ in a common routine, the difference is a field of this one
// table: a reader sees every program's variant of a routine in one row of flavours.cpp.
#pragma once
#include <string>

#include "common/console.h"

namespace slate {

enum class Tune { none, success_in_teaching_modes, prompt_tune_outside_test_modes };
enum class PromptKeys { wait_space_or_esc, poll_silently };

struct Flavour {
  const char* name;          // the program's name in the registry
  const char* menu_program;  // what return_to_menu starts ("menu", or "Menu")

  // Keyboard routines.
  bool space_or_esc_beeps;        // wait_space_or_esc beeps at other keys
  bool digit_esc_resets_work;     // read_digit: Escape in modes 3-4 runs reset_work_area
  bool digit_esc_enter_return;    // read_digit: Escape, or Enter that may end a number, returns
  bool digit_point_in_mode_4;     // read_digit: "." returns in mode 4
  bool digit_skip_count_key;      // read_digit: C or c (while skip counts are allowed) returns "15"
  bool digit_backspace_request;   // read_digit: Backspace returns "15"
  bool digit_others_beep;         // read_digit: other keys beep
  bool digit_bounds_form;         // read_digit: only keys from low_key to high_key, silently
  bool answer_bounds_form;        // read_answer_digit: only keys from low_key to high_key
  bool range_via_answer_digit;    // read_digit_in_range reads with read_answer_digit (else read_digit)
  bool range_beeps;               // read_digit_in_range beeps at a key outside the bounds
  bool choice_via_answer_digit;   // read_choice reads with read_answer_digit (else read_digit)
  bool choice_beeps;              // read_choice beeps at a key outside 1-4

  // Messages and screen.
  int centre_column;              // center_text: this column minus half the length
  int clear_floor_y;              // clear_rows_from never erases above this pixel row
  int clear_bottom_y;             // clear_from_pixel_row erases down to this pixel row
  double fixed_pause_seconds;     // every pause lasts this long (0: pause_seconds decides)
  double initial_pause_seconds;   // pause_seconds when the program starts

  // continue_prompt.
  int prompt_clear_y;             // first pixel row erased before the picture (-1: none)
  int prompt_fill_top, prompt_fill_bottom;  // fill_box(0, top, 319, bottom, 0) first (-1: none)
  int prompt_x, prompt_y;
  PutMode prompt_mode;
  Tune prompt_tune;
  double prompt_tune_pause;       // pause after the tune (0: none)
  PromptKeys prompt_keys;
  bool prompt_esc_ends_lesson;    // Escape leaves the activity for the closing menu at once
  int prompt_after_fill_top;      // fill_box(0, top, 319, 199, 0) after the key (-1: none)
  int prompt_after_clear_row;     // clear_rows_from this row after the key (0: none)

  // start_up, show_title, return_to_menu, end_lesson.
  bool tutor;                     // takes the child's identity, has restart and results
  bool restart_skips_seed;        // a restart skips the whole set-up (else only after the seed)
  bool mode_names_from_data;      // mode names come from the program's data list
  int corner_x, corner_y;
  PutMode corner_mode;
  int title_x, title_y;           // where show_title puts the title picture (-1: it doesn't)
  PutMode title_mode;
  int title_clear_row;            // show_title then clears from this row (0: no)
  int menu_row_offset, menu_column;  // "Loading Menu..." at text_row + offset, this column
  bool menu_text_ends_line;
  bool menu_cursor_home;          // then the cursor to row 1, column 1
  int results_slot;               // program slot in scores.DAT (0: none)
  int lesson_clear_row;           // end_lesson clears from this row
};

extern const Flavour pointquo_flavour, longquo_flavour, groupquo_flavour, quosheet_flavour,
    tablesheet_flavour, menu_flavour;

}  // namespace slate
