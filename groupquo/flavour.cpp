// SPDX-License-Identifier: GPL-3.0-or-later
// How the division facts differ in the common routines, and the results slot they keep.
#include "common/language.h"
#include "generated/suite_programs.h"

namespace slate {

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
    .results = {.slot = 1,
                .clear_row = 8,
                // TRANSLATORS: the tutor over its columns on the teacher's page and in `slate results`.
                .title = marked("tutor", "Division facts"),
                // TRANSLATORS: a test mode's column on the teacher's page and in `slate results`.
                .mode_titles = {marked("mode", "Do it yourself"), marked("mode", "Speed Drill")},
                .most_problems = 20},
};

}  // namespace slate
