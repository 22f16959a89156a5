// SPDX-License-Identifier: GPL-3.0-or-later
// How long division with decimals differs in the common routines, and the results slot it
// keeps.
#include "common/language.h"
#include "generated/suite_programs.h"

namespace slate {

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
    .results = {.slot = 3,
                .clear_row = 9,
                // TRANSLATORS: the tutor over its columns on the teacher's page and in `slate results`.
                .title = marked("tutor", "With decimals"),
                // TRANSLATORS: a test mode's column on the teacher's page and in `slate results`.
                .mode_titles = {marked("mode", "Step by step"), marked("mode", "Answers only")},
                .most_problems = 10},
};

}  // namespace slate
