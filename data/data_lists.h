// The programs' built-in data lists: mode names, the numbers of their title pictures (the
// words each program loads, packed at build time from the .art files beside this one;
// generated/NAME_title.h says which) and the facts tables.
#pragma once
#include "common/data_list.h"

namespace slate {

// ". Demonstration" ... then the title-picture words (longquo_title).
const DataList& longquo_data();
// The title-picture words (pointquo_title), from the height word on.
const DataList& pointquo_data();
// The four mode names, then the title-picture words (groupquo_title).
const DataList& groupquo_data();
// The title-picture words (sheet_title), shared with tablesheet.
const DataList& quosheet_data();
// Lists "menu" (three texts), "multiplication" (100 pairs a, b), "division" (81 pairs),
// then "title" (the same words as quosheet).
const DataList& tablesheet_data();

}  // namespace slate
