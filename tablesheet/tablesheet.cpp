#include "tablesheet/tablesheet.h"

#include "data/data_lists.h"

namespace slate {

Tablesheet::Tablesheet(Console& console, HandoverBlock& handover) : Program(console, handover, tablesheet_flavour) {}

const DataList* Tablesheet::data_list() const { return &tablesheet_data(); }

void Tablesheet::main_flow() {
  show_title();
  continue_prompt();
  return_to_menu();
}

}  // namespace slate
