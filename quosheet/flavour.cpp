// SPDX-License-Identifier: GPL-3.0-or-later
// How the long-division worksheet printer differs in the common routines.
#include "data/data_lists.h"
#include "generated/suite_programs.h"

namespace slate {

const Flavour quosheet_flavour{
    .name = "quosheet",
    .keys = {.space_or_esc_beeps = true, .digit_others_beep = true, .answer_bounds_form = true},
    .screen = {.centre_column = 25, .fixed_pause_seconds = 0.5},
    .prompt = {.x = 40, .y = 177},
    .title = worksheet_title,
    .menu = {.column = 4, .text_ends_line = false, .cursor_home = false},
};

}  // namespace slate
