/*
 * Fills the settings table with one constant row for each of three tutors, two worksheet printers
 * and the menu. The shared routines read these fields at run time and branch on them, as
 * read_digit does with the keys group. A field left out of a row takes its default from flavour.h,
 * so changing a default there changes each row that omits it. Designators must keep the order in
 * which flavour.h declares the fields, or the row does not compile.
 */
#include "common/flavour.h"

namespace slate {

// Range reads go through read_answer_digit, which already beeps at a non-digit; range_beeps adds
// the beep for a digit outside the bounds.
const Flavour pointquo_flavour{
    .name = "pointquo",
    .keys = {.digit_esc_resets_work = true,
             .digit_esc_enter_return = true,
             .digit_point_in_mode_4 = true,
             .digit_skip_count_key = true,
             .range_via_answer_digit = true,
             .range_beeps = true},
    .prompt = {.clear_y = 170,
               .mode = PutMode::replace,
               .tune = Tune::prompt_tune_outside_test_modes,
               .keys = PromptKeys::poll_silently,
               .esc_ends_lesson = true,
               .after_fill_top = 171},
    .start_up = {.tutor = true, .restart_skips_seed = true},
    .title = {.corner_y = 5, .x = 94, .y = 10},
    .results = {.slot = 3, .clear_row = 9},
};

// With the floor at pixel row 48, clear_rows_from leaves text rows 1-6 alone (6 x 8 = 48).
const Flavour longquo_flavour{
    .name = "longquo",
    .keys = {.digit_esc_resets_work = true, .digit_esc_enter_return = true, .digit_skip_count_key = true},
    .screen = {.clear_floor_y = 48, .clear_bottom_y = 199},
    .prompt = {.clear_y = 165, .tune = Tune::success_in_teaching_modes, .after_clear_row = 22},
    .start_up = {.tutor = true, .restart_skips_seed = true, .mode_names_from_data = true},
    // the title picture is drawn by the main screen
    .title = {.corner_mode = PutMode::xor_},
    .results = {.slot = 2, .clear_row = 8},
};

// The floor of 56 keeps text rows 1-7; row 8, where end_lesson starts clearing, begins at pixel
// row 7 x 8 = 56.
const Flavour groupquo_flavour{
    .name = "groupquo",
    .keys = {.digit_esc_enter_return = true,
             .digit_backspace_request = true,
             .range_via_answer_digit = true,
             .range_beeps = true,
             .choice_via_answer_digit = true,
             .choice_beeps = true},
    .screen = {.clear_floor_y = 56, .initial_pause_seconds = 0},
    .prompt = {.x = 46, .tune = Tune::success_in_teaching_modes, .tune_pause_seconds = 0.1},
    .start_up = {.tutor = true, .mode_names_from_data = true},
    .title = {.corner_x = 250, .x = 10, .y = 8, .mode = PutMode::replace},
    .results = {.slot = 1, .clear_row = 8},
};

// The worksheet printers' title screen.
constexpr Flavour::Title worksheet_title{
    .corner_x = 20, .corner_y = 10, .corner_mode = PutMode::xor_, .x = 90, .y = 25, .clear_row = 11};

// The fixed pause overrides pause_seconds. A centred text of 10 characters starts at column 25 - 5
// = 20.
const Flavour quosheet_flavour{
    .name = "quosheet",
    .keys = {.space_or_esc_beeps = true, .digit_others_beep = true, .answer_bounds_form = true},
    .screen = {.centre_column = 25, .fixed_pause_seconds = 0.5},
    .prompt = {.x = 40, .y = 177},
    .title = worksheet_title,
    .menu = {.column = 4, .text_ends_line = false, .cursor_home = false},
};

// digit_bounds_form makes read_digit loop before its later checks, so the other digit_ fields
// would have no effect here.
const Flavour tablesheet_flavour{
    .name = "tablesheet",
    .keys = {.digit_bounds_form = true},
    .screen = {.centre_column = 25},
    .prompt = {.fill_top = 180,
               .fill_bottom = 195,
               .x = 40,
               .y = 177,
               .keys = PromptKeys::poll_silently,
               .after_fill_top = 177},
    .title = worksheet_title,
    .menu = {.program = "Menu", .row_offset = 0, .cursor_home = false},
};

// The menu program is this suite's own: it reads keys like the worksheet printers
// (silently, no skip counts) and centres like the tutors.
const Flavour menu_flavour{
    .name = "menu",
    .title = {.corner_y = 5},
};

}  // namespace slate
