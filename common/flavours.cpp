#include "common/flavour.h"

namespace slate {

// clang-format off
//                                   pointquo  longquo   groupquo  quosheet  tablesheet menu
const Flavour pointquo_flavour{
    "pointquo", "menu",
    /*space_or_esc_beeps*/ false, /*digit_esc_resets_work*/ true, /*digit_esc_enter_return*/ true,
    /*digit_point_in_mode_4*/ true, /*digit_skip_count_key*/ true, /*digit_backspace_request*/ false,
    /*digit_others_beep*/ false, /*digit_bounds_form*/ false, /*answer_bounds_form*/ false,
    /*range_via_answer_digit*/ true, /*range_beeps*/ true, /*choice_via_answer_digit*/ false, /*choice_beeps*/ false,
    /*centre_column*/ 20, /*clear_floor_y*/ 0, /*clear_bottom_y*/ 200, /*fixed_pause*/ 0, /*initial_pause*/ 2,
    /*prompt_clear_y*/ 170, -1, -1, /*prompt at*/ 41, 171, PutMode::replace, Tune::prompt_tune_outside_test_modes, 0,
    PromptKeys::poll_silently, /*esc_ends_lesson*/ true, /*after_fill*/ 171, /*after_clear_row*/ 0,
    /*tutor*/ true, /*restart_skips_seed*/ true, /*mode_names_from_data*/ false,
    /*corner*/ 5, 5, PutMode::replace, /*title*/ 94, 10, PutMode::xor_, /*title_clear_row*/ 0,
    /*menu text*/ 2, 5, true, true, /*results_slot*/ 3, /*lesson_clear_row*/ 9};

const Flavour longquo_flavour{
    "longquo", "menu",
    false, true, true,
    false, true, false,
    false, false, false,
    false, false, false, false,
    20, 48, 199, 0, 2,
    165, -1, -1, 41, 171, PutMode::xor_, Tune::success_in_teaching_modes, 0,
    PromptKeys::wait_space_or_esc, false, -1, 22,
    true, true, true,
    5, 0, PutMode::xor_, /*title: drawn by the main screen*/ -1, -1, PutMode::xor_, 0,
    2, 5, true, true, 2, 8};

const Flavour groupquo_flavour{
    "groupquo", "menu",
    false, false, true,
    false, false, true,
    false, false, false,
    true, true, true, true,
    20, 56, 200, 0, 0,
    -1, -1, -1, 46, 171, PutMode::xor_, Tune::success_in_teaching_modes, 0.1,
    PromptKeys::wait_space_or_esc, false, -1, 0,
    true, false, true,
    250, 0, PutMode::replace, 10, 8, PutMode::replace, 0,
    2, 5, true, true, 1, 8};

const Flavour quosheet_flavour{
    "quosheet", "menu",
    true, false, false,
    false, false, false,
    true, false, true,
    false, false, false, false,
    25, 0, 200, 0.5, 2,
    -1, -1, -1, 40, 177, PutMode::xor_, Tune::none, 0,
    PromptKeys::wait_space_or_esc, false, -1, 0,
    false, false, false,
    20, 10, PutMode::xor_, 90, 25, PutMode::xor_, 11,
    2, 4, false, false, 0, 0};

const Flavour tablesheet_flavour{
    "tablesheet", "Menu",
    false, false, false,
    false, false, false,
    false, true, false,
    false, false, false, false,
    25, 0, 200, 0, 2,
    -1, 180, 195, 40, 177, PutMode::xor_, Tune::none, 0,
    PromptKeys::poll_silently, false, 177, 0,
    false, false, false,
    20, 10, PutMode::xor_, 90, 25, PutMode::xor_, 11,
    0, 5, true, false, 0, 0};

// The menu program is this suite's own: it reads keys like the worksheet printers
// (silently, no skip counts) and centres like the tutors.
const Flavour menu_flavour{
    "menu", "menu",
    false, false, false,
    false, false, false,
    false, false, false,
    false, false, false, false,
    20, 0, 200, 0, 2,
    -1, -1, -1, 41, 171, PutMode::xor_, Tune::none, 0,
    PromptKeys::wait_space_or_esc, false, -1, 0,
    false, false, false,
    5, 5, PutMode::replace, -1, -1, PutMode::xor_, 0,
    2, 5, true, true, 0, 0};
// clang-format on

}  // namespace slate
