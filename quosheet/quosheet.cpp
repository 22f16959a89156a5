#include "quosheet/quosheet.h"

#include "data/data_lists.h"

namespace slate {

Quosheet::Quosheet(Console& console, HandoverBlock& handover) : Program(console, handover, quosheet_flavour) {}

const DataList* Quosheet::data_list() const { return &quosheet_data(); }

void Quosheet::main_flow() {
  show_title();
  continue_prompt();
  return_to_menu();
}

}  // namespace slate
