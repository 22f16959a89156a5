// The programs' built-in data lists: mode names, the numbers of their title pictures (the
// words each program loads, packed at build time from the .art files beside this one) and
// the facts tables.
#pragma once
#include "common/data_list.h"

namespace slate {

// ". Demonstration" ... then the 779 and the 171 title-picture words.
const DataList& longquo_data();
// The 738 title-picture words 1-738 (the first is the height, 38).
const DataList& pointquo_data();
// The four mode names, then the 500 and the 157 title-picture words.
const DataList& groupquo_data();
// The 647 title-picture words 56-702, shared with tablesheet.
const DataList& quosheet_data();
// Lists "menu" (three texts), "multiplication" (100 pairs a, b), "division" (81 pairs),
// then "title" (the same 647 words as quosheet).
const DataList& tablesheet_data();

}  // namespace slate
