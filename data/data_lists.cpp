// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/data_lists.h"

namespace slate {

void add_title_words(DataList& list, const std::vector<std::uint16_t>& words) {
  for (std::uint16_t w : words) list.add(static_cast<double>(w));
}

std::string worksheet_name_line(const std::string& date) {
  // TRANSLATORS: field: printed page, wide type, 40 columns, 1 line. The child writes a name on
  // the underline; {date} is the day the sheet was printed.
  return fill(tr("Name_______________    ({date})"), {{"date", date}});
}

DataList modes_and_title(std::initializer_list<const char*> mode_names, const std::vector<std::uint16_t>& title_words) {
  DataList list;
  if (mode_names.size() > 0) {
    list.label("modes");
    for (const char* m : mode_names) list.add(std::string(". ") + m);
  }
  list.label("title");
  add_title_words(list, title_words);
  return list;
}

// Programs run on one thread of their own (the run loop), so the lists need no lock.
const DataList& in_current_language(LanguageLists& lists, DataList (*make)()) {
  for (const auto& [language, list] : lists)
    if (language == current_language()) return list;
  return lists.emplace_front(current_language(), make()).second;
}

}  // namespace slate
