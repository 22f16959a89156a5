// SPDX-License-Identifier: GPL-3.0-or-later
// How long division differs in the common routines, and the results slot it keeps.
#include "common/language.h"
#include "generated/suite_programs.h"

namespace slate {

const Flavour longquo_flavour{
    .name = "longquo",
    .keys = {.digit_esc_resets_work = true, .digit_esc_enter_return = true, .digit_skip_count_key = true},
    .screen = {.clear_floor_y = 48, .clear_bottom_y = 199},
    .prompt = {.clear_y = 165, .tune = Tune::success_in_teaching_modes, .after_clear_row = 22},
    .start_up = {.tutor = true, .restart_skips_seed = true, .mode_names_from_data = true},
    // the title picture is drawn by the main screen
    .title = {.corner_mode = PutMode::xor_},
    .results = {.slot = 2,
                .clear_row = 8,
                // TRANSLATORS: the tutor over its columns on the teacher's page and in `slate results`.
                .title = marked("tutor", "Long division"),
                // TRANSLATORS: a test mode's column on the teacher's page and in `slate results`.
                .mode_titles = {marked("mode", "Step by step"), marked("mode", "Answers only")},
                .most_problems = 10},
};

}  // namespace slate
