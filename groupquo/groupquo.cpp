#include "groupquo/groupquo.h"

#include "data/data_lists.h"

namespace slate {

Groupquo::Groupquo(Console& console, HandoverBlock& handover) : Program(console, handover, groupquo_flavour) {}

const DataList* Groupquo::data_list() const { return &groupquo_data(); }

void Groupquo::main_flow() {
  show_title();
  continue_prompt();
  return_to_menu();
}

}  // namespace slate
