// SPDX-License-Identifier: GPL-3.0-or-later
// Where the programs differ in a common routine, the difference is a field of this one
// table: each program describes itself in one row of it, NAME_flavour in its own folder's
// flavour.cpp, which generated/suite_programs.h declares for the whole suite.
// The fields are grouped by the routines that read them; each has the value most programs
// share, so a row names only what its program does differently.
#pragma once
#include <array>
#include <string>

#include "common/console.h"

namespace slate {

enum class Tune { none, success_in_teaching_modes, prompt_tune_outside_test_modes };
enum class PromptKeys { wait_space_or_esc, poll_silently };

struct Flavour {
  const char* name = "";  // the program's name in the registry

  // wait_space_or_esc, read_digit, read_answer_digit, read_digit_in_range, read_choice.
  struct Keys {
    bool space_or_esc_beeps = false;       // wait_space_or_esc beeps at other keys
    bool digit_esc_resets_work = false;    // read_digit: Escape in modes 3-4 runs reset_work_area
    bool digit_esc_enter_return = false;   // read_digit: Escape, or Enter that may end a number, returns
    bool digit_point_in_mode_4 = false;    // read_digit: "." returns in mode 4
    bool digit_skip_count_key = false;     // read_digit: C or c (while skip counts are allowed) returns "15"
    bool digit_backspace_request = false;  // read_digit: Backspace returns "15"
    bool digit_others_beep = false;        // read_digit: other keys beep
    bool digit_bounds_form = false;        // read_digit: only keys from low_key to high_key, silently
    bool answer_bounds_form = false;       // read_answer_digit: only keys from low_key to high_key
    bool range_via_answer_digit = false;   // read_digit_in_range reads with read_answer_digit (else read_digit)
    bool range_beeps = false;              // read_digit_in_range beeps at a key outside the bounds
    bool choice_via_answer_digit = false;  // read_choice reads with read_answer_digit (else read_digit)
    bool choice_beeps = false;             // read_choice beeps at a key outside 1-4
  } keys{};

  // center_text, clear_rows_from, clear_from_pixel_row, pause.
  struct Screen {
    int centre_column = 20;            // center_text: this column minus half the length
    int clear_floor_y = 0;             // clear_rows_from never erases above this pixel row
    int clear_bottom_y = 200;          // clear_from_pixel_row erases down to this pixel row
    double fixed_pause_seconds = 0;    // every pause lasts this long (0: pause_seconds decides)
    double initial_pause_seconds = 2;  // pause_seconds when the program starts
  } screen{};

  // continue_prompt.
  struct Prompt {
    int clear_y = -1;                     // first pixel row erased before the picture (-1: none)
    int fill_top = -1, fill_bottom = -1;  // fill_box(0, top, 319, bottom, 0) first (-1: none)
    int x = 41, y = 171;                  // where the prompt picture goes
    PutMode mode = PutMode::xor_;
    Tune tune = Tune::none;
    double tune_pause_seconds = 0;  // pause after the tune (0: none)
    PromptKeys keys = PromptKeys::wait_space_or_esc;
    bool esc_ends_lesson = false;  // Escape leaves the activity for the closing menu at once
    int after_fill_top = -1;       // fill_box(0, top, 319, 199, 0) after the key (-1: none)
    int after_clear_row = 0;       // clear_rows_from this row after the key (0: none)
  } prompt{};

  // start_up.
  struct StartUp {
    bool tutor = false;                 // takes the child's identity, has restart and results
    bool restart_skips_seed = false;    // a restart skips the whole set-up (else only after the seed)
    bool mode_names_from_data = false;  // mode names come from the program's data list
  } start_up{};

  // show_title.
  struct Title {
    int corner_x = 5, corner_y = 0;  // where the corner picture goes
    PutMode corner_mode = PutMode::replace;
    int x = -1, y = -1;  // where the title picture goes (-1: it doesn't)
    PutMode mode = PutMode::xor_;
    int clear_row = 0;  // then clears from this row (0: no)
  } title{};

  // return_to_menu.
  struct Menu {
    const char* program = "menu";    // what it starts ("menu", or "Menu")
    int row_offset = 2, column = 5;  // "Loading Menu..." at text_row + offset, this column
    bool text_ends_line = true;
    bool cursor_home = true;  // then the cursor to row 1, column 1
  } menu{};

  // end_lesson, and the class's results (common/results_slots.h).
  struct Results {
    int slot = 0;       // program slot in scores.DAT (0: none)
    int clear_row = 0;  // end_lesson clears from this row
    // What the teacher's views call the program's results and its two test modes, 3 and 4
    // (nullptr: the program's name, "Mode 3" and "Mode 4").
    const char* title = nullptr;
    std::array<const char*, 2> mode_titles{nullptr, nullptr};
    // The most problems a test lesson of it asks for: the class server refuses a recording of
    // more (99: what the record's two digits hold).
    int most_problems = 99;
  } results{};
};

}  // namespace slate
