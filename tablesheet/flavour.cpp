// SPDX-License-Identifier: GPL-3.0-or-later
// How the facts worksheet printer differs in the common routines.
#include "data/data_lists.h"
#include "generated/suite_programs.h"

namespace slate {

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

}  // namespace slate
