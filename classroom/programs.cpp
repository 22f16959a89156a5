// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's results slots, as the programs' own Flavour rows give them, and the columns
// the teacher reads for them.
#include "classroom/class_table.h"
#include "generated/suite_programs.h"

namespace slate::classroom {

const ResultsSlots& suite_results_slots() {
  static const ResultsSlots slots = results_slots(suite_flavours);
  return slots;
}

std::string program_for_slot(int program_slot) {
  const ResultsSlot* s = find_results_slot(suite_results_slots(), program_slot);
  return s ? s->program : "";
}

const std::vector<ClassColumn>& class_columns() {
  static const std::vector<ClassColumn> columns = [] {
    std::vector<ClassColumn> out;
    for (const ResultsSlot& s : suite_results_slots())
      for (int exercise = 1; exercise <= 2; ++exercise)
        out.push_back(
            {s.program, exercise + 2, s.title, s.mode_titles[static_cast<std::size_t>(exercise - 1)], s.slot});
    return out;
  }();
  return columns;
}

int most_problems_for_slot(int program_slot) {
  const ResultsSlot* s = find_results_slot(suite_results_slots(), program_slot);
  return s ? s->most_problems : 0;
}

int slot_for_program(const std::string& program) {
  for (int slot = 1; !program_for_slot(slot).empty(); ++slot)
    if (program_for_slot(slot) == program) return slot;
  return 0;
}

}  // namespace slate::classroom
